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

}  // namespace rirezod
