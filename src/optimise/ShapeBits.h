// A shape at one rotation as two rasters of bits in one frame, row after row:
// the cells its position tests read (its body) and its stamp, grown by the
// minimum distance and filled as the sheets hold it. A shape placed after
// another passes the raster test against it exactly where its body meets
// none of the other's stamp, so the cells where it does meet measure how far
// a layout is from one the engine accepts.
#pragma once

#include <cstdint>
#include <vector>

#include "model/NestTypesAndVars.h"
#include "placement/StampShape.h"

namespace rirezod {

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
};

/// The bits of shape `shape` at rotation `rotation` (1-based). Turns the
/// shape's nodes to that rotation and leaves them there. Its engine stamp
/// (grown and filled) goes to `stamp`, for stamping the shape there later.
[[nodiscard]] TShapeBits BuildShapeBits(TNestEngineState& state, int shape, int rotation, TShapeStamp& stamp);

/// The cells of b's body that lie on a's stamp, with a's centre on cell
/// (ax, ay) and b's on (bx, by): 0 exactly when b, placed after a, passes the
/// raster test against it.
[[nodiscard]] int BitsOverlap(const TShapeBits& a, Integer ax, Integer ay, const TShapeBits& b, Integer bx,
                              Integer by);

}  // namespace rirezod
