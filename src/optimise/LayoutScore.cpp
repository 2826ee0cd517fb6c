#include "optimise/LayoutScore.h"

#include <algorithm>

#include "placement/NestGenGroup.h"

namespace rirezod {
namespace {

/// One object left out outweighs any length a sheet can have.
constexpr double UnplacedCost = 1e9;
/// The weight of the mean top: small enough that length stays the main aim,
/// large enough to tell apart the layouts of one length.
constexpr double MeanTopWeight = 0.1;

}  // namespace

double CostBound(int unplaced, Integer usedLength) { return unplaced * UnplacedCost + usedLength; }

double LayoutCost(const TLayoutScore& score) {
  return CostBound(score.Unplaced, score.UsedLength) + MeanTopWeight * score.MeanTop;
}

double ShapeWeight(const TNestOneRec& rec) { return std::max(rec.Original.Scale, 0.0) + 1; }

TLayoutScore ScoreLayout(const TNestEngineState& state) {
  TLayoutScore score;
  double areaTimesTop = 0;
  double areaSum = 0;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    if (!TakesPart(state, i)) continue;
    const TNestOneRec& rec = state.NestShapes.Shape[i];
    if (!rec.Place.placed) {
      ++score.Unplaced;
      score.LeftOverArea += ShapeWeight(rec);
      continue;
    }
    const Integer top = (rec.Place.sheetNo - 1) * state.NestParams.MediaHeight + rec.Place.y +
                        rec.AnglesSRR.Item[rec.Place.AngC].Rect.Top;
    score.UsedLength = std::max(score.UsedLength, top);
    const double area = ShapeWeight(rec);
    areaTimesTop += area * top;
    areaSum += area;
  }
  score.MeanTop = areaSum > 0 ? areaTimesTop / areaSum : 0;
  return score;
}

}  // namespace rirezod
