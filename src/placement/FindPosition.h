// The position search of one shape: bottom-left on a grid of SearchStep cells,
// every sheet that accepts shapes, every candidate rotation, the lowest top
// edge winning, then refined cell by cell.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

struct TPreparedShape;

/// Where a search starts: a sheet and the lowest row a shape's bottom may use.
struct TStartPosition {
  int sheet = 1;
  Integer row = 1;
};

/// Where the search of `shape` starts: sheet 1, row 1, unless it has a
/// look-alike class (LooksLike ≥ 1) with placed members; then the highest
/// sheet among them and, on that sheet, the highest VeryMinY.
[[nodiscard]] TStartPosition StartPosition(const TNestEngineState& state, int shape);

/// Searches a place for `shape` and, on success, writes its Place (x, y, a,
/// AngC, placed, sheetNo, VeryMinY), compacts it and raises `usedLength` to the
/// shape's top row counted over the sheets before it. Clears Place.placed
/// first; a shape that fits nowhere keeps its other Place fields. Adds at most
/// one sheet (none in container mode, nor when `mayAddSheet` is false); the
/// sheet stays even when the shape does not fit on it. Leaves the nodes
/// rotated to the accepted rotation when found. Cells outside a sheet count as
/// occupied. With `prepared` (what a look-ahead prepared for this shape), the
/// search takes its test cells from there instead of building them.
[[nodiscard]] bool FindPosition(TNestEngineState& state, int shape, Integer& usedLength,
                                bool mayAddSheet = true, TPreparedShape* prepared = nullptr);

}  // namespace rirezod
