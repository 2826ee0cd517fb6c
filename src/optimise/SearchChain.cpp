#include "optimise/SearchChain.h"

#include <exception>
#include <limits>
#include <new>
#include <utility>

namespace rirezod {
namespace {

/// After this many steps without a cheaper candidate the chain starts again
/// from its best layout changed by KickMoves random moves at once. Measured
/// on the ESICUP instances, a climb that only takes steps of equal or lower
/// cost and kicks like this found shorter layouts in budgets of seconds
/// than late acceptance with a longer memory.
constexpr int StallSteps = 300;
constexpr int KickMoves = 4;

constexpr double NoCost = std::numeric_limits<double>::infinity();

}  // namespace

std::uint64_t ChainSeed(std::uint64_t seed, int chain) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(chain + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

TSearchChain::TSearchChain(const TNestEngineState& state, const TLayoutCandidate& start,
                           Word sheetHeight, std::uint64_t seed)
    : state_(state), evaluator_(state, start, sheetHeight), random_(seed), current_(start),
      currentCost_(NoCost), best_(start) {}

std::pair<TLayoutCandidate, int> TSearchChain::Neighbour() {
  if (steps_ == 0) return {current_, 0};
  if (stalled_ < StallSteps) {
    TLayoutCandidate neighbour = current_;
    const int firstChanged = MutateCandidate(neighbour, state_, random_);
    return {std::move(neighbour), firstChanged};
  }
  TLayoutCandidate kicked = best_;
  for (int k = 0; k < KickMoves; ++k) (void)MutateCandidate(kicked, state_, random_);
  // The kicked layout is taken whatever it costs; the evaluator's saved
  // states belong to the current candidate, not to the best.
  currentCost_ = NoCost;
  stalled_ = 0;
  return {std::move(kicked), 0};
}

bool TSearchChain::Step(const std::atomic<bool>& stop) {
  auto [neighbour, firstChanged] = Neighbour();
  std::optional<TLayoutScore> score;
  try {
    score = evaluator_.Evaluate(neighbour, firstChanged, {currentCost_, &stop});
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // The engine refused this candidate (a shape that cannot be stamped
    // where it was found): it is simply not taken.
    score.reset();
  }
  if (!score && stop.load()) return false;
  ++stalled_;
  if (score && LayoutCost(*score) <= currentCost_) {
    evaluator_.Accept();
    current_ = std::move(neighbour);
    if (LayoutCost(*score) < currentCost_) stalled_ = 0;
    currentCost_ = LayoutCost(*score);
    if (!bestScore_ || *score < *bestScore_) Remember(current_, *score);
  }
  ++steps_;
  return true;
}

void TSearchChain::Remember(const TLayoutCandidate& candidate, const TLayoutScore& score) {
  best_ = candidate;
  bestScore_ = score;
  bestPlaces_ = evaluator_.Places();
}

}  // namespace rirezod
