// One local search over candidates: late acceptance hill climbing (Burke and
// Bykov) on the layout's cost, with moves over the order and the rotations.
// A chain depends only on its seed and the number of its steps, so chains
// run on any thread in any interleaving give the same result.
#pragma once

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
  /// first) and accepts it or not. False, with nothing changed, when `stop`
  /// ended the evaluation.
  bool Step(const std::atomic<bool>& stop);

  /// Steps done, not counting one that `stop` ended.
  [[nodiscard]] std::uint64_t Steps() const { return steps_; }
  /// The best layout found, if any step finished.
  [[nodiscard]] const std::optional<TLayoutScore>& BestScore() const { return bestScore_; }
  [[nodiscard]] const TLayoutCandidate& BestCandidate() const { return best_; }
  /// Each shape's Place in the best layout, by shape index.
  [[nodiscard]] const std::vector<TNestPlacedShape>& BestPlaces() const { return bestPlaces_; }

 private:
  [[nodiscard]] double AcceptanceLimit() const;
  void Remember(const TLayoutCandidate& candidate, const TLayoutScore& score);

  const TNestEngineState& state_;
  TLayoutEvaluator evaluator_;
  std::mt19937_64 random_;
  TLayoutCandidate current_;
  double currentCost_ = 0;
  /// The costs of the current candidate some steps ago, a ring.
  std::vector<double> history_;
  std::uint64_t steps_ = 0;
  TLayoutCandidate best_;
  std::optional<TLayoutScore> bestScore_;
  std::vector<TNestPlacedShape> bestPlaces_;
};

/// The seed of chain `chain` of a search seeded by `seed`: far apart for
/// neighbouring chains (SplitMix64).
[[nodiscard]] std::uint64_t ChainSeed(std::uint64_t seed, int chain);

}  // namespace rirezod
