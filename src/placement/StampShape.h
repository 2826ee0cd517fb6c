// Stamping a placed shape into its sheet's raster, grown by the minimum distance.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Rasterises placed shape `shape` into sheet Place.sheetNo around its centre
/// cell (Place.x, Place.y). `fill` fills the interior by the even-odd rule (the
/// holes stay free; with `grow` too, a bridge joins each subpath's second node
/// to the next one's); `grow` widens the outline by a band of MinDistance
/// cells (DiscBrush at every node, EdgeBrush along every edge). Only sheet
/// columns and rows 1 and up, below MediaWidth and MediaHeight, are written,
/// and cells only become occupied. Does nothing when the shape is not placed.
/// Precondition: the nodes are rotated to Place.a; a node outside the rotation's
/// rectangle makes the growth throw std::out_of_range.
void StampShape(TNestEngineState& state, int shape, bool grow, bool fill);

/// The local raster of one stamp: the shape's rectangle at its rotation with
/// a margin of 2·D on every side, which holds the growth. It depends on the
/// shape's rotation only, not on where the shape lies.
struct TShapeStamp {
  Integer Left = 0;  ///< the cell of column 0 and row 0 relative to the centre
  Integer Bottom = 0;
  TBooleanMatrix Cells;
  /// The occupied cells of Cells, as runs along its rows.
  std::vector<TBooleanMatrix::TRowRun> Runs;
};

/// StampShape's local raster for shape `shape` at rotation Place.AngC.
/// Precondition: the nodes are rotated to Place.a.
[[nodiscard]] TShapeStamp BuildShapeStamp(TNestEngineState& state, int shape, bool grow, bool fill);

/// Copies `stamp`, built for placed shape `shape` at its rotation, into its
/// sheet as StampShape does. Does nothing when the shape is not placed.
void CopyShapeStamp(TNestEngineState& state, int shape, const TShapeStamp& stamp);

}  // namespace rirezod
