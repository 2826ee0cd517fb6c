// The search of one column, 64 candidate rows at a time: a candidate fits
// when none of the cells that the position tests read is occupied, so the
// lowest fitting row of a column is the lowest bit left after clearing, cell
// by cell, the rows where that cell is occupied.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// A cell relative to the shape's centre.
struct TCellOffset {
  Integer dx = 0;
  Integer dy = 0;
};

/// Every cell that QuickTest, NodeTest and EdgeTest read for `rec` at its
/// current rotation with its centre on (0, 0), each once, the quick test's
/// cells first. A candidate fits exactly when all of them are free.
[[nodiscard]] std::vector<TCellOffset> TestCells(const TNestOneRec& rec);

/// A test cell as the rows of a column search see it: for the candidate rows
/// ys, ys + stride, … its cells lie in column x + dx, plane `plane`, from
/// plane bit q on (see TBooleanMatrix::PlaneWindow); `word` + x is the word of
/// that plane in column x + dx (see TBooleanMatrix::PlaneWord).
struct TPlaneCell {
  Integer dx = 0;
  int plane = 0;
  int q = 0;
  std::ptrdiff_t word = 0;
};

/// The test cells of a search whose candidate rows are ys + k·stride on one
/// raster, and the span of their columns and plane bits: the reads of a
/// group of rows whose cells all lie inside the raster need no checks.
struct TPlaneCells {
  std::vector<TPlaneCell> cells;
  Integer leftmost = 0;
  Integer rightmost = 0;
  int lowestQ = 0;
  int highestQ = 0;
};

/// Fills `into` with the test cells `cells` of a search whose candidate rows
/// are ys + k·stride on `raster`, reusing its storage: a search builds them
/// for every rotation.
void BuildPlaneCells(std::span<const TCellOffset> cells, Integer ys, const TBooleanMatrix& raster,
                     TPlaneCells& into);

/// A further test of a search: the candidate rows where one of the cells
/// `Cells` of `Raster` (laid out like the sheet's raster) is set are refused
/// too, cells outside it refusing nothing. Without a raster it refuses nothing.
struct TInteriorTest {
  const TBooleanMatrix* Raster = nullptr;
  TPlaneCells Cells;
};

/// The lowest candidate row ys + k·m.Stride() at or above `from` (itself a
/// candidate row) and below `limit` where the shape with its centre in column
/// x meets no occupied cell and `interior` refuses nothing; `limit` when there
/// is none. Cells of `m` outside the sheet count as occupied. After a refused
/// group of rows, the cell that refused it moves to the front of `cells`,
/// since it is likely to refuse the next group as well; the order of `cells`
/// never changes the result.
[[nodiscard]] Integer FirstFreeRow(const TBooleanMatrix& m, TPlaneCells& cells,
                                   Integer x, Integer ys, Integer from, Integer limit,
                                   const TInteriorTest& interior = {});

}  // namespace rirezod
