#include "optimise/SearchChain.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <new>

namespace rirezod {
namespace {

/// Steps back that a candidate is compared with. Short: a search of a few
/// thousand steps must still settle.
constexpr std::size_t HistoryLength = 20;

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
      currentCost_(std::numeric_limits<double>::infinity()),
      history_(HistoryLength, std::numeric_limits<double>::infinity()), best_(start) {}

double TSearchChain::AcceptanceLimit() const {
  return std::max(currentCost_, history_[steps_ % HistoryLength]);
}

bool TSearchChain::Step(const std::atomic<bool>& stop) {
  TLayoutCandidate neighbour = current_;
  const int firstChanged = steps_ == 0 ? 0 : MutateCandidate(neighbour, state_, random_);
  std::optional<TLayoutScore> score;
  try {
    score = evaluator_.Evaluate(neighbour, firstChanged, {AcceptanceLimit(), &stop});
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // The engine refused this candidate (a shape that cannot be stamped
    // where it was found): it is simply not taken.
    score.reset();
  }
  if (!score && stop.load()) return false;
  if (score && LayoutCost(*score) <= AcceptanceLimit()) {
    evaluator_.Accept();
    current_ = std::move(neighbour);
    currentCost_ = LayoutCost(*score);
    if (!bestScore_ || *score < *bestScore_) Remember(current_, *score);
  }
  history_[steps_ % HistoryLength] = currentCost_;
  ++steps_;
  return true;
}

void TSearchChain::Remember(const TLayoutCandidate& candidate, const TLayoutScore& score) {
  best_ = candidate;
  bestScore_ = score;
  bestPlaces_ = evaluator_.Places();
}

}  // namespace rirezod
