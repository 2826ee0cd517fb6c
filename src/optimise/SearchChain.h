// One local search over candidates: a hill climb on the layout's cost that
// also takes sideways steps, with moves over the order and the rotations,
// restarted from its best layout with a kick of several moves when it
// stalls (iterated local search). A chain may instead shrink the strip: it
// places every candidate on a strip somewhat shorter than its best layout,
// climbs on the area of the objects left over (a measure that moves where
// the used length stays flat for long), and shrinks the strip again each
// time nothing is left over. A chain depends only on its seed and the number
// of its steps, so chains run on any thread in any interleaving give the
// same result.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "optimise/LayoutEvaluator.h"
#include "optimise/LayoutSearch.h"

namespace rirezod {

class TSearchChain final : public TLayoutSearch {
 public:
  /// A chain from `start`, its own random generator seeded by `seed`. The
  /// first step evaluates `start` itself. With `shrinkFrom` the chain
  /// shrinks the strip, starting below that used length, mm (no container,
  /// the layout on one sheet of `state`'s media).
  TSearchChain(const TNestEngineState& state, const TLayoutCandidate& start, Word sheetHeight,
               std::uint64_t seed, std::optional<Integer> shrinkFrom = std::nullopt);

  /// Evaluates one neighbour of the current candidate (the start itself at
  /// first) and accepts it when it costs no more. False, with nothing
  /// accepted, when `stop` ended the evaluation.
  bool Step(const std::atomic<bool>& stop) override;

  /// Steps done, not counting one that `stop` ended.
  [[nodiscard]] std::uint64_t Steps() const override { return steps_; }
  /// The best layout found, if any step finished.
  [[nodiscard]] const std::optional<TLayoutScore>& BestScore() const override { return bestScore_; }
  [[nodiscard]] const TLayoutCandidate& BestCandidate() const override { return best_; }
  /// Each shape's Place in the best layout, by shape index.
  [[nodiscard]] const std::vector<TNestPlacedShape>& BestPlaces() const override { return bestPlaces_; }
  /// The candidate the climb stands on.
  [[nodiscard]] const TLayoutCandidate& CurrentCandidate() const { return current_; }
  /// The candidate the next kick starts from.
  [[nodiscard]] const TLayoutCandidate& KickStart() const { return shrinking_ ? anchor_ : best_; }
  /// The length of the strip the candidates are placed on, mm, while the
  /// chain shrinks the strip.
  [[nodiscard]] std::optional<Integer> StripLength() const;

 private:
  /// The next candidate to evaluate and the first position where it differs
  /// from the one the evaluator holds.
  [[nodiscard]] std::pair<TLayoutCandidate, int> Neighbour();
  /// What the climb minimises.
  [[nodiscard]] double Cost(const TLayoutScore& score) const;
  void Take(TLayoutCandidate&& candidate, const TLayoutScore& score);
  void Remember(const TLayoutCandidate& candidate, const TLayoutScore& score);
  /// A strip shorter than the best layout, from the current candidate on.
  void ShrinkStrip(Integer belowLength);

  const TNestEngineState& state_;
  TLayoutEvaluator evaluator_;
  std::mt19937_64 random_;
  TLayoutCandidate current_;
  double currentCost_ = 0;
  /// The next step evaluates the current candidate itself (at the start,
  /// and on each new strip).
  bool evaluateCurrent_ = true;
  /// Whether the chain shrinks the strip, and the shapes its current
  /// candidate leaves over.
  bool shrinking_ = false;
  std::vector<int> leftOver_;
  /// The length the strip was shrunk from (the best layout's), mm; the part
  /// of it the next strip is shorter by; the step the strip was made at.
  Integer stripBase_ = 0;
  double shrinkRatio_ = 0;
  std::uint64_t stripSince_ = 0;
  /// The candidate kicks start from: the best layout, or on a strip the one
  /// that leaves the least area over.
  TLayoutCandidate anchor_;
  double anchorCost_ = 0;
  std::uint64_t steps_ = 0;
  /// Steps since the current candidate last got cheaper.
  int stalled_ = 0;
  TLayoutCandidate best_;
  std::optional<TLayoutScore> bestScore_;
  std::vector<TNestPlacedShape> bestPlaces_;
};

/// The seed of chain `chain` of a search seeded by `seed`: far apart for
/// neighbouring chains (SplitMix64).
[[nodiscard]] std::uint64_t ChainSeed(std::uint64_t seed, int chain);

}  // namespace rirezod
