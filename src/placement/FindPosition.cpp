#include "placement/FindPosition.h"

#include <algorithm>
#include <cstdlib>

#include "placement/AddSheet.h"
#include "placement/Compact.h"
#include "placement/OutlineCheck.h"
#include "placement/PositionTests.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

/// What one search carries from candidate to candidate.
struct TSearch {
  int shape = 0;
  int sheet = 0;
  TStartPosition start;
  /// The row a candidate's top edge must stay below; falls with each accepted position.
  Integer topLimit = 0;
  /// AlignPercent, never below 0.
  Integer align = 0;
};

/// The align rule: a candidate reaching further right than the accepted
/// position must lie lower by AlignPercent of the accepted top extent plus a Step.
bool LowEnoughToGoRight(const TNestEngineState& state, const TSearch& search, Integer x, Integer y,
                        const TNestRectInt& rect) {
  const TNestOneRec& rec = state.NestShapes.Shape[search.shape];
  const TNestRectInt& accepted = rec.AnglesSRR.Item[rec.Place.AngC].Rect;
  if (x + rect.Right <= rec.Place.x + accepted.Right) return true;
  const double lift = static_cast<double>(accepted.Top * (100 + search.align)) / 100;
  return search.topLimit >= y + lift + state.NestParams.SearchStep;
}

void Accept(TNestEngineState& state, TSearch& search, int rotation, Integer x, Integer y) {
  TNestOneRec& rec = state.NestShapes.Shape[search.shape];
  const TNestAngleOneRect& angle = rec.AnglesSRR.Item[rotation];
  TNestPlacedShape& place = rec.Place;
  place.x = x;
  place.y = y;
  place.AngC = rotation;
  place.a = angle.Value;
  search.topLimit = y + angle.Rect.Top;
  const Integer bottom = y + angle.Rect.Bottom;
  place.VeryMinY = place.placed ? std::min(place.VeryMinY, bottom) : bottom;
  place.placed = true;
  place.sheetNo = search.sheet;
}

/// Walks one column upwards from `ys` while below `ye`; returns the row
/// accepted, or `ye` when none is. Rows known to be blocked are skipped in
/// Steps along the column of the blocking cell.
Integer SearchColumn(TNestEngineState& state, TSearch& search, int rotation, Integer x, Integer ys,
                     Integer ye) {
  const TNestOneRec& rec = state.NestShapes.Shape[search.shape];
  const TNestRectInt& rect = rec.AnglesSRR.Item[rotation].Rect;
  const TBooleanMatrix& m = state.NestBlocks.Item[search.sheet].m;
  const Integer step = state.NestParams.SearchStep;
  TBlockingCell block;
  for (Integer y = ys; y < ye; y += step) {
    bool ok = QuickTest(state, search.shape, x, y, search.sheet, block);
    if (ok && rec.Place.placed) ok = LowEnoughToGoRight(state, search, x, y, rect);
    if (ok && NodeTest(state, search.shape, x, y, search.sheet, block) &&
        EdgeTest(state, search.shape, x, y, search.sheet, block) &&
        OutlineFits(state, search.shape, rec.AnglesSRR.Item[rotation].Value, x, y, search.sheet)) {
      Accept(state, search, rotation, x, y);
      return y;
    }
    if (block.x < 0) continue;
    // Pass over the rows that the occupied cells straight above the blocking
    // cell, a Step apart, rule out: each one counts while the row below it lies
    // below ye.
    y += step * m.OccupiedRunUp(block.x, block.y + step, step, ye + step - 1);
  }
  return ye;
}

/// Tries one rotation over every column of the sheet.
void SearchRotation(TNestEngineState& state, TSearch& search, int rotation) {
  TNestOneRec& rec = state.NestShapes.Shape[search.shape];
  const TNestAngleOneRect& angle = rec.AnglesSRR.Item[rotation];
  RotateShape(rec, angle.Value);
  const TNestRectInt& rect = angle.Rect;
  const TNestParams& params = state.NestParams;
  const Integer step = params.SearchStep;
  const Integer xs = 1 + std::abs(rect.Left);
  const Integer xe = params.MediaWidth - 1 - rect.Right;
  const Integer ys =
      (search.sheet == search.start.sheet ? search.start.row : 1) + std::abs(rect.Bottom);
  Integer ye = search.topLimit - rect.Top;
  if (xs > xe) return;
  // Near the right end the columns are visited one by one, so the last one is always tried.
  for (Integer x = xs; x <= xe; x += x < xe - 2 * step ? step : 1) {
    ye = SearchColumn(state, search, rotation, x, ys, ye);
  }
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

bool FindPosition(TNestEngineState& state, int shape, Integer& usedLength) {
  TNestOneRec& rec = state.NestShapes.Shape.at(shape);
  rec.Place.placed = false;
  const TNestParams& params = state.NestParams;
  TSearch search{shape, 0, StartPosition(state, shape), params.MediaHeight - 1,
                 std::max(params.AlignPercent, 0)};
  const int lastSheet = state.NestBlocks.Count + (params.ContainerMode ? 0 : 1);
  for (int i = search.start.sheet; i <= lastSheet && !rec.Place.placed; ++i) {
    if (state.NestBlocks.Count < i) AddSheet(state);
    if (!state.NestBlocks.Item[i].EnableToPlace) continue;
    search.sheet = i;
    for (int j = 1; j <= rec.AnglesSRR.Count; ++j) SearchRotation(state, search, j);
  }
  if (!rec.Place.placed) return false;
  Compact(state, shape);
  const Integer top = rec.AnglesSRR.Item[rec.Place.AngC].Rect.Top;
  usedLength =
      std::max(usedLength, (rec.Place.sheetNo - 1) * params.MediaHeight + rec.Place.y + top);
  return true;
}

}  // namespace rirezod
