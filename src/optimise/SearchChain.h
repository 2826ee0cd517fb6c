// One local search over candidates: a hill climb on the layout's cost that
// also takes sideways steps, with moves over the order and the rotations,
// restarted from its best layout with a kick of several moves when it
// stalls (iterated local search). A chain depends only on its seed and the
// number of its steps, so chains run on any thread in any interleaving give
// the same result.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "optimise/LayoutEvaluator.h"

namespace rirezod {

class TSearchChain {
 public:
  /// A chain from `start`, its own random generator seeded by `seed`. The
  /// first step evaluates `start` itself.
  TSearchChain(const TNestEngineState& state, const TLayoutCandidate& start, Word sheetHeight,
               std::uint64_t seed);

  /// Evaluates one neighbour of the current candidate (the start itself at
  /// first) and accepts it when it costs no more. False, with nothing
  /// accepted, when `stop` ended the evaluation.
  bool Step(const std::atomic<bool>& stop);

  /// Steps done, not counting one that `stop` ended.
  [[nodiscard]] std::uint64_t Steps() const { return steps_; }
  /// The best layout found, if any step finished.
  [[nodiscard]] const std::optional<TLayoutScore>& BestScore() const { return bestScore_; }
  [[nodiscard]] const TLayoutCandidate& BestCandidate() const { return best_; }
  /// Each shape's Place in the best layout, by shape index.
  [[nodiscard]] const std::vector<TNestPlacedShape>& BestPlaces() const { return bestPlaces_; }

 private:
  /// The next candidate to evaluate and the first position where it differs
  /// from the one the evaluator holds.
  [[nodiscard]] std::pair<TLayoutCandidate, int> Neighbour();
  void Remember(const TLayoutCandidate& candidate, const TLayoutScore& score);

  const TNestEngineState& state_;
  TLayoutEvaluator evaluator_;
  std::mt19937_64 random_;
  TLayoutCandidate current_;
  double currentCost_ = 0;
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
