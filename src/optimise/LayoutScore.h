// How good a layout is: the objects it leaves out first, then the media it
// uses, then how low its objects lie.
#pragma once

#include <compare>

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// The measures of one layout; lower is better in each.
struct TLayoutScore {
  /// Objects that take part and found no place.
  int Unplaced = 0;
  /// The measure the sort-out minimises: the largest (sheetNo − 1) ·
  /// MediaHeight + y + top of a placed shape, mm.
  Integer UsedLength = 0;
  /// The mean top row of the placed shapes (over all sheets as in
  /// UsedLength), weighted by their filled area, mm. Two layouts of the same
  /// length often differ only here: the lower one leaves more room above.
  double MeanTop = 0;
  /// The filled area of the objects that found no place, mm²: what a search
  /// on a strip too short for all of them minimises.
  double LeftOverArea = 0;

  friend auto operator<=>(const TLayoutScore&, const TLayoutScore&) = default;
};

/// What the search weighs when it accepts a layout: the left-out objects
/// dominate, then the length, with the mean top as a small pull towards
/// layouts whose objects lie low.
[[nodiscard]] double LayoutCost(const TLayoutScore& score);

/// The least cost of any layout that already leaves out `unplaced` objects
/// and reaches `usedLength`.
[[nodiscard]] double CostBound(int unplaced, Integer usedLength);

/// The weight of a shape in the measures above: its filled area, mm²; an
/// empty shape still weighs a little.
[[nodiscard]] double ShapeWeight(const TNestOneRec& rec);

/// The score of the layout that `state` holds now, over the shapes that take part.
[[nodiscard]] TLayoutScore ScoreLayout(const TNestEngineState& state);

}  // namespace rirezod
