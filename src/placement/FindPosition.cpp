#include "placement/FindPosition.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "placement/AddSheet.h"
#include "placement/ColumnSearch.h"
#include "placement/Compact.h"
#include "placement/OutlineCheck.h"
#include "placement/PositionTests.h"
#include "placement/ShapeLookAhead.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

/// A column the search visited: enough to walk it again candidate by candidate.
struct TVisitedColumn {
  int sheet = 0;
  int rotation = 0;
  Integer x = 0;
  Integer ys = 0;
  Integer ye = 0;
};

/// What one search carries from candidate to candidate.
struct TSearch {
  int shape = 0;
  int sheet = 0;
  TStartPosition start;
  /// The row a candidate's top edge must stay below; falls with each accepted position.
  Integer topLimit = 0;
  /// AlignPercent, never below 0.
  Integer align = 0;
  /// The test cells and interior test cells of each rotation, built when the
  /// first sheet is searched.
  TRotationCells rotations;
  /// The test cells of the rotation being searched, for its start row.
  TPlaneCells planeCells;
  /// The interior raster's test of the rotation and sheet being searched.
  TInteriorTest interior;
  /// The last column with a candidate row, if any.
  std::optional<TVisitedColumn> lastColumn;
  /// The align rule's limit for the columns reaching further right, once
  /// found for the rotation being searched and its current top limit.
  std::optional<Integer> alignLimit;
};

/// How far above a candidate row the top limit must lie for the align rule
/// to let it reach further right: AlignPercent of the accepted top extent
/// more than that extent, plus a Step.
double AlignLift(const TNestEngineState& state, const TSearch& search) {
  const TNestOneRec& rec = state.NestShapes.Shape[search.shape];
  const TNestRectInt& accepted = rec.AnglesSRR.Item[rec.Place.AngC].Rect;
  return static_cast<double>(accepted.Top * (100 + search.align)) / 100;
}

/// The align rule for a candidate reaching further right than the accepted
/// position: it must lie lower by AlignPercent of the accepted top extent
/// plus a Step.
bool LowEnoughToGoRight(const TNestEngineState& state, const TSearch& search, Integer y) {
  return search.topLimit >= y + AlignLift(state, search) + state.NestParams.SearchStep;
}

/// The first candidate row from `ys` up that the align rule refuses to a
/// candidate reaching further right than the accepted position, or `ye` when
/// it refuses none below `ye`. The rule only ever refuses a row together with
/// every row above it.
Integer FirstRowTooHigh(const TNestEngineState& state, const TSearch& search, Integer ys, Integer ye) {
  const Integer step = state.NestParams.SearchStep;
  const Integer rows = (ye - ys + step - 1) / step;
  const auto holds = [&](Integer k) { return LowEnoughToGoRight(state, search, ys + k * step); };
  if (rows == 0 || holds(rows - 1)) return std::min(ye, ys + rows * step);
  // The candidate rows are ys + k·step; the rule holds for k below the
  // boundary and fails from it on. The boundary is estimated from the rule
  // solved for k, then moved row by row until the rule itself confirms it.
  const double room = static_cast<double>(search.topLimit - step - ys) - AlignLift(state, search);
  const double estimate = std::floor(room / static_cast<double>(step)) + 1;
  Integer first = static_cast<Integer>(std::clamp(estimate, 0.0, static_cast<double>(rows)));
  while (first > 0 && !holds(first - 1)) --first;
  while (first < rows && holds(first)) ++first;
  return std::min(ye, ys + first * step);
}

/// The first candidate row of column x from `ys` up that the align rule
/// refuses, or `ye` when it refuses none below `ye`. Only a candidate
/// reaching further right than the accepted position is held back, and the
/// rows it may take do not depend on its column: they are found once for
/// the columns searched between two accepted positions.
Integer AlignLimit(const TNestEngineState& state, TSearch& search, const TNestRectInt& rect, Integer x,
                   Integer ys, Integer ye) {
  const TNestOneRec& rec = state.NestShapes.Shape[search.shape];
  if (!rec.Place.placed) return ye;
  const TNestRectInt& accepted = rec.AnglesSRR.Item[rec.Place.AngC].Rect;
  if (x + rect.Right <= rec.Place.x + accepted.Right) return ye;
  if (!search.alignLimit) search.alignLimit = FirstRowTooHigh(state, search, ys, ye);
  return *search.alignLimit;
}

/// Where a candidate is finally accepted: the position becomes the shape's
/// Place and lowers the top limit.
void Accept(TNestEngineState& state, TSearch& search, int rotation, Integer x, Integer y) {
  TNestOneRec& rec = state.NestShapes.Shape[search.shape];
  const TNestAngleOneRect& angle = rec.AnglesSRR.Item[rotation];
  TNestPlacedShape& place = rec.Place;
  place.x = x;
  place.y = y;
  place.AngC = rotation;
  place.a = angle.Value;
  search.topLimit = y + angle.Rect.Top;
  search.alignLimit.reset();
  const Integer bottom = y + angle.Rect.Bottom;
  place.VeryMinY = place.placed ? std::min(place.VeryMinY, bottom) : bottom;
  place.placed = true;
  place.sheetNo = search.sheet;
}

/// Searches one column from `ys` up while below `ye`; returns the row
/// accepted, or `ye` when none is. The candidate rows are ys + k·Step; the
/// lowest one where every test cell is free and the align rule holds wins.
Integer SearchColumn(TNestEngineState& state, TSearch& search, int rotation, Integer x, Integer ys,
                     Integer ye) {
  if (ys >= ye) return ye;
  search.lastColumn = TVisitedColumn{search.sheet, rotation, x, ys, ye};
  const TNestRectInt& rect = state.NestShapes.Shape[search.shape].AnglesSRR.Item[rotation].Rect;
  const TBooleanMatrix& m = state.NestBlocks.Item[search.sheet].m;
  const Integer limit = AlignLimit(state, search, rect, x, ys, ye);
  const Integer step = m.Stride();
  const Double angle = state.NestShapes.Shape[search.shape].AnglesSRR.Item[rotation].Value;
  // A row the true outlines refuse counts as refused by a test there: the
  // search goes on with the next candidate row. The interior raster refuses
  // only rows the outlines refuse.
  for (Integer from = ys;; from += step) {
    const Integer y = FirstFreeRow(m, search.planeCells, x, ys, from, limit, search.interior);
    if (y >= limit) return ye;
    if (OutlineFits(state, search.shape, angle, x, y, search.sheet)) {
      Accept(state, search, rotation, x, y);
      return y;
    }
    from = y;
  }
}

/// The interior raster's test of `rotation` on the sheet being searched,
/// whose candidate rows are ys + k·Step; the interior raster is laid out
/// like the sheet's.
TInteriorTest InteriorTest(const TNestEngineState& state, const TSearch& search, int rotation,
                           Integer ys) {
  const std::vector<TCellOffset>& cells = search.rotations.interiorCells[rotation];
  const TBooleanMatrix* raster = InteriorRaster(state, search.sheet);
  if (cells.empty() || raster == nullptr) return {};
  assert(raster->Stride() == state.NestBlocks.Item[search.sheet].m.Stride());
  TInteriorTest test{raster, {}};
  BuildPlaneCells(cells, ys, *raster, test.Cells);
  return test;
}

/// Tries one rotation over every column of the sheet.
void SearchRotation(TNestEngineState& state, TSearch& search, int rotation) {
  const TNestOneRec& rec = state.NestShapes.Shape[search.shape];
  const TNestRectInt& rect = rec.AnglesSRR.Item[rotation].Rect;
  const TNestParams& params = state.NestParams;
  const Integer step = params.SearchStep;
  const Integer xs = 1 + std::abs(rect.Left);
  const Integer xe = params.MediaWidth - 1 - rect.Right;
  const Integer ys =
      (search.sheet == search.start.sheet ? search.start.row : 1) + std::abs(rect.Bottom);
  Integer ye = search.topLimit - rect.Top;
  if (xs > xe) return;
  BuildPlaneCells(search.rotations.cells[rotation], ys, state.NestBlocks.Item[search.sheet].m, search.planeCells);
  search.alignLimit.reset();
  search.interior = InteriorTest(state, search, rotation, ys);
  // Near the right end the columns are visited one by one, so the last one is always tried.
  for (Integer x = xs; x <= xe; x += x < xe - 2 * step ? step : 1) {
    ye = SearchColumn(state, search, rotation, x, ys, ye);
  }
}

/// The test cells of every rotation, from `prepared` when given; leaves the
/// shape turned to its last rotation, as searching a sheet does.
void BuildTestCells(TNestEngineState& state, TSearch& search, TPreparedShape* prepared) {
  if (prepared != nullptr) {
    search.rotations = UsePreparedShape(state, search.shape, std::move(*prepared));
    return;
  }
  const auto interiorAt = [&](Double angle) { return InteriorTestCells(state, search.shape, angle); };
  BuildRotationCells(state.NestShapes.Shape[search.shape], interiorAt, search.rotations);
}

/// Walks a column where no candidate fits the slow way, candidate by
/// candidate with the three tests, so that NestErrorStage ends as the code of
/// the last test such a walk enters. Rows known to be blocked are skipped in
/// Steps along the column of the blocking cell, as the tests report it.
void WalkRefusedColumn(TNestEngineState& state, const TSearch& search, const TVisitedColumn& column) {
  TNestOneRec& rec = state.NestShapes.Shape[search.shape];
  RotateShape(rec, rec.AnglesSRR.Item[column.rotation].Value);
  const TBooleanMatrix& m = state.NestBlocks.Item[column.sheet].m;
  const Integer step = state.NestParams.SearchStep;
  TBlockingCell block;
  for (Integer y = column.ys; y < column.ye; y += step) {
    [[maybe_unused]] const bool fits = PositionFits(state, search.shape, column.x, y, column.sheet, block);
    assert(!fits);
    if (block.x < 0) continue;
    // Each occupied cell straight above the blocking cell, a Step apart, rules
    // out the next row, as long as the row below it lies below ye.
    y += step * m.OccupiedRunUp(block.x, block.y + step, column.ye + step - 1);
  }
  RotateShape(rec, rec.AnglesSRR.Item[rec.AnglesSRR.Count].Value);
}

}  // namespace

TStartPosition StartPosition(const TNestEngineState& state, int shape) {
  TStartPosition start;
  const Integer looksLike = state.NestShapes.Shape[shape].LooksLike;
  if (looksLike < 1) return start;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& other = state.NestShapes.Shape[i];
    if (i == shape || !other.Place.placed || other.LooksLike != looksLike) continue;
    if (other.Place.sheetNo > start.sheet) {
      start = {other.Place.sheetNo, other.Place.VeryMinY};
    } else if (other.Place.sheetNo == start.sheet) {
      start.row = std::max(start.row, other.Place.VeryMinY);
    }
  }
  return start;
}

bool FindPosition(TNestEngineState& state, int shape, Integer& usedLength, bool mayAddSheet,
                  TPreparedShape* prepared) {
  TNestOneRec& rec = state.NestShapes.Shape.at(shape);
  rec.Place.placed = false;
  const TNestParams& params = state.NestParams;
  TSearch search{shape, 0, StartPosition(state, shape), params.MediaHeight - 1,
                 std::max(params.AlignPercent, 0), {}, {}, {}, {}, {}};
  const int lastSheet = state.NestBlocks.Count + (params.ContainerMode || !mayAddSheet ? 0 : 1);
  for (int i = search.start.sheet; i <= lastSheet && !rec.Place.placed; ++i) {
    if (state.NestBlocks.Count < i) AddSheet(state);
    if (!state.NestBlocks.Item[i].EnableToPlace) continue;
    search.sheet = i;
    if (search.rotations.cells.empty()) BuildTestCells(state, search, prepared);
    for (int j = 1; j <= rec.AnglesSRR.Count; ++j) SearchRotation(state, search, j);
  }
  if (!rec.Place.placed) {
    if (search.lastColumn) WalkRefusedColumn(state, search, *search.lastColumn);
    return false;
  }
  Compact(state, shape);
  const Integer top = rec.AnglesSRR.Item[rec.Place.AngC].Rect.Top;
  usedLength =
      std::max(usedLength, (rec.Place.sheetNo - 1) * params.MediaHeight + rec.Place.y + top);
  return true;
}

}  // namespace rirezod
