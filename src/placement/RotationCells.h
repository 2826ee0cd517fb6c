// The cells a shape's search tests, for each of its candidate rotations:
// they depend only on the shape, never on the sheets.
#pragma once

#include <functional>
#include <vector>

#include "model/NestTypesAndVars.h"
#include "placement/ColumnSearch.h"

namespace rirezod {

/// The test cells (TestCells) and the interior raster's test cells
/// (InteriorTestCells) of every rotation of a shape, 1-based.
struct TRotationCells {
  std::vector<std::vector<TCellOffset>> cells;
  std::vector<std::vector<TCellOffset>> interiorCells;
};

/// The interior raster's test cells of the shape turned by an angle (radians).
using TInteriorCellsAt = std::function<std::vector<TCellOffset>(Double angle)>;

/// Turns `rec` to each of its rotations in order and builds, for each, its
/// test cells and then `interiorAt` its angle, into `out`. Leaves `rec` turned
/// to its last rotation. When something throws, `rec` is left turned to the
/// rotation being built, which is the last one with an entry in
/// out.interiorCells (none when that holds no entries beyond index 0).
void BuildRotationCells(TNestOneRec& rec, const TInteriorCellsAt& interiorAt, TRotationCells& out);

/// The rotation `rec` was left turned to when BuildRotationCells stopped with
/// `built` filled so far (0: none).
[[nodiscard]] int RotationBeingBuilt(const TRotationCells& built);

}  // namespace rirezod
