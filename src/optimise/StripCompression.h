// A search that shrinks the strip and moves the objects until they no longer
// overlap: each step moves every overlapping object to the spot, among a few
// dozen sampled and refined ones, where it overlaps the others least by the
// pairs' weights, and raises the weights of the pairs that still overlap.
// When no pair overlaps any more, the engine places the layout itself, with
// its own tests, at exactly those positions; a layout it accepts becomes the
// best one, and the strip shrinks again from there. Where the overlaps
// persist, one-cell pushes of whole rows of objects try to clear the last
// jams (see PushApart) before the search starts again from the best layout
// with a smaller shrink. Positions are whole cells and rotations those each
// object may take, so the engine's rules hold for every layout kept.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "optimise/LayoutCandidate.h"
#include "optimise/LayoutScore.h"
#include "optimise/LayoutSearch.h"
#include "optimise/OverlapLayout.h"
#include "optimise/RefusedSpots.h"

namespace rirezod {

class TStripCompression final : public TLayoutSearch {
 public:
  /// A search from the layout the run left in `state` (one sheet, every
  /// shape of `start` placed, no container), seeded by `seed`.
  TStripCompression(const TNestEngineState& state, const TLayoutCandidate& start, std::uint64_t seed);

  /// One pass over the overlapping objects. False, with nothing changed,
  /// when `stop` is set or there is no strip left to compress.
  bool Step(const std::atomic<bool>& stop) override;

  [[nodiscard]] std::uint64_t Steps() const override { return steps_; }
  [[nodiscard]] const std::optional<TLayoutScore>& BestScore() const override { return bestScore_; }
  /// The shapes of the best layout in the order the engine placed them.
  [[nodiscard]] const TLayoutCandidate& BestCandidate() const override { return best_; }
  [[nodiscard]] const std::vector<TNestPlacedShape>& BestPlaces() const override { return bestPlaces_; }
  /// The length of the strip the objects are being moved onto, mm; none
  /// once no object can go shorter.
  [[nodiscard]] std::optional<Integer> StripLength() const { return strip_; }

 private:
  /// The cells a rotation's centre may take on the current strip.
  struct TRange {
    Integer Left = 0, Right = 0, Bottom = 0, Top = 0;
    [[nodiscard]] bool Empty() const { return Left > Right || Bottom > Top; }
    [[nodiscard]] bool Holds(Integer x, Integer y) const { return x >= Left && x <= Right && y >= Bottom && y <= Top; }
  };
  [[nodiscard]] TRange Range(int item, int rotation) const;
  const TShapeBits& Bits(int item, int rotation);
  /// Moves `item` where it overlaps least; `mayStay` lets it keep its place.
  void MoveItem(int item, bool mayStay);
  /// The best spot `item` reaches from `at` by steps of whole cells,
  /// halved while none helps, and at single cells by turns to the
  /// neighbouring rotations as well; `cost` is its weighted overlap there.
  [[nodiscard]] TItemPosition Refine(int item, TItemPosition at, double& cost);
  /// Moves `at` a step along an axis, where that overlaps less.
  bool MoveTowardLess(int item, Integer step, TItemPosition& at, double& cost);
  /// Turns `at` to the rotation before or after its own on the same cell,
  /// where that overlaps less. The candidates lie at equal steps over a
  /// full turn, so these are the nearest angles.
  bool TurnTowardLess(int item, TItemPosition& at, double& cost);
  /// Takes `next` for `at` when it overlaps less than `cost`.
  bool TryPosition(int item, const TItemPosition& next, TItemPosition& at, double& cost);
  /// A strip shorter than `length` by the shrink ratio; the objects that
  /// reach past it move onto it. When some object fits on it at no rotation,
  /// the search has nothing left to do and there is no strip.
  void ShrinkFrom(Integer length);
  /// How much shorter than `length` the next strip is, mm.
  [[nodiscard]] Integer ShrinkBy(Integer length) const;
  /// Places the objects where they lie with the engine's own tests, in
  /// order; when it accepts them all, they are the best layout. Otherwise
  /// the object it refused.
  std::optional<int> PlaceWithEngine();
  /// Whether `item` may lie at `at`: on the strip, and not on a spot
  /// refused there.
  [[nodiscard]] bool MayLie(int item, const TItemPosition& at) const;
  void GiveUpStrip();
  /// The used length of the best layout, mm.
  [[nodiscard]] Integer BestLength() const { return bestScore_->UsedLength; }

  TNestEngineState work_;
  std::vector<int> shapes_;  ///< by item
  Word mediaHeight_ = 0;
  std::mt19937_64 random_;
  std::vector<std::vector<std::optional<TShapeBits>>> bits_;  ///< by item and rotation
  std::vector<std::vector<std::optional<TShapeStamp>>> stamps_;
  std::optional<TOverlapLayout> layout_;
  std::optional<Integer> strip_;
  double shrinkRatio_ = 0;
  std::uint64_t stripSince_ = 0;
  /// The least total overlap of the current strip and where it was reached.
  std::int64_t leastOverlap_ = 0;
  std::vector<TItemPosition> leastPositions_;
  int passesWithoutGain_ = 0;
  int strikes_ = 0;
  int refusals_ = 0;
  /// Where the true outlines refused objects since the last layout accepted.
  TRefusedSpots refusedSpots_;
  std::uint64_t steps_ = 0;
  std::vector<TItemPosition> bestPositions_;
  TLayoutCandidate best_;
  std::optional<TLayoutScore> bestScore_;
  std::vector<TNestPlacedShape> bestPlaces_;
};

}  // namespace rirezod
