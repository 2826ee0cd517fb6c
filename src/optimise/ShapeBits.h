// A shape at one rotation as two rasters of bits in one frame, row after row:
// the cells its position tests read (its body) and its stamp, grown by the
// minimum distance and filled as the sheets hold it. A shape placed after
// another passes the raster test against it exactly where its body meets
// none of the other's stamp, so the cells where it does meet measure how far
// a layout is from one the engine accepts. That test reads only the later
// shape's outline, so it also passes a large shape laid over a small one;
// the check on the true outlines refuses that, and the overlap counts it.
#pragma once

#include <cstdint>
#include <vector>

#include "model/NestTypesAndVars.h"
#include "placement/StampShape.h"

namespace rirezod {

/// Cells of a frame: columns Left..Right − 1, rows Bottom..Top − 1.
struct TCellBox {
  Integer Left = 0;
  Integer Bottom = 0;
  Integer Right = 0;
  Integer Top = 0;
  [[nodiscard]] bool Empty() const { return Left >= Right || Bottom >= Top; }
  /// This box moved by (dx, dy).
  [[nodiscard]] TCellBox Moved(Integer dx, Integer dy) const { return {Left + dx, Bottom + dy, Right + dx, Top + dy}; }
  /// The cells both boxes hold.
  [[nodiscard]] TCellBox Meet(const TCellBox& other) const;
};

struct TShapeBits {
  /// The cell of column 0 and row 0 relative to the shape's centre.
  Integer Left = 0;
  Integer Bottom = 0;
  int Width = 0;
  int Height = 0;
  /// Words per row; the bits past Width stay clear.
  int Words = 0;
  std::vector<std::uint64_t> Body;
  std::vector<std::uint64_t> Stamp;
  /// The smallest boxes of the frame that hold every cell of each.
  TCellBox BodyBox;
  TCellBox StampBox;
  /// The first cell of the body in the frame (column −1 when it has none):
  /// a body with no cell on another's stamp lies inside it where this does.
  Integer ProbeColumn = -1;
  Integer ProbeRow = -1;
};

/// The bits of shape `shape` at rotation `rotation` (1-based). Turns the
/// shape's nodes and its Place (AngC, a) to that rotation and leaves them
/// so. Its engine stamp (grown and filled) goes to `stamp`, for stamping the
/// shape there later.
[[nodiscard]] TShapeBits BuildShapeBits(TNestEngineState& state, int shape, int rotation, TShapeStamp& stamp);

/// The cells of the sheet that the stamp of `bits` covers at most with its
/// centre on cell (x, y).
[[nodiscard]] TCellBox StampBoxAt(const TShapeBits& bits, Integer x, Integer y);

/// The cells of b's body that lie on a's stamp, with a's centre on cell
/// (ax, ay) and b's on (bx, by): 0 exactly when b, placed after a, passes the
/// raster test against it.
[[nodiscard]] int BitsOverlap(const TShapeBits& a, Integer ax, Integer ay, const TShapeBits& b, Integer bx,
                              Integer by);

/// The cells by which `later`, placed after `earlier`, fails the engine's
/// tests against it, with the centres on cells (ex, ey) and (lx, ly): those
/// of its body on the earlier's stamp; where there are none but it holds the
/// earlier inside its own filled area, which the raster test does not see
/// and the check on the true outlines refuses, those of the earlier's body
/// on its stamp. 0 exactly when the later passes the raster test and holds
/// nothing inside its filled area or on a bridge to one of its holes.
[[nodiscard]] int PlacedAfterOverlap(const TShapeBits& earlier, Integer ex, Integer ey, const TShapeBits& later,
                                     Integer lx, Integer ly);

}  // namespace rirezod
