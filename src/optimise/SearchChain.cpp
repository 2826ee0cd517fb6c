#include "optimise/SearchChain.h"

#include "placement/PlacementOrder.h"

#include <algorithm>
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

/// How much shorter each new strip is than the best layout, as a part of its
/// length: a little at first. A strip filled within QuickStripSteps steps
/// doubles it for the next one (up to LargestShrink); a strip on which the
/// left-over area has not fallen for RelaxSteps steps halves it and starts
/// again from the best layout, down to a millimetre.
constexpr double FirstShrink = 0.004;
constexpr double LargestShrink = 0.05;
constexpr std::uint64_t QuickStripSteps = 5;
constexpr int RelaxSteps = 100;

Integer ShrinkStep(Integer length, double ratio) {
  return std::max<Integer>(1, static_cast<Integer>(static_cast<double>(length) * ratio));
}

constexpr double NoCost = std::numeric_limits<double>::infinity();

}  // namespace

std::uint64_t ChainSeed(std::uint64_t seed, int chain) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(chain + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

TSearchChain::TSearchChain(const TNestEngineState& state, const TLayoutCandidate& start,
                           Word sheetHeight, std::uint64_t seed, std::optional<Integer> shrinkFrom)
    : state_(state), evaluator_(state, start, sheetHeight), random_(seed), current_(start),
      currentCost_(NoCost), best_(start) {
  shrinkRatio_ = FirstShrink;
  if (shrinkFrom) ShrinkStrip(*shrinkFrom);
}

std::pair<TLayoutCandidate, int> TSearchChain::Neighbour() {
  if (evaluateCurrent_) return {current_, 0};
  if (shrinking_ && stalled_ >= RelaxSteps && ShrinkStep(stripBase_, shrinkRatio_) > 1) {
    shrinkRatio_ /= 2;
    ShrinkStrip(stripBase_);
    return {current_, 0};
  }
  if (stalled_ < StallSteps) {
    TLayoutCandidate neighbour = current_;
    int firstChanged = 0;
    if (!leftOver_.empty() && UniformIndex(random_, 2) == 1) {
      // A shape left over gets an earlier place or another rotation.
      const int shape = leftOver_[UniformIndex(random_, static_cast<int>(leftOver_.size())) - 1];
      const auto at = std::find(neighbour.Sequence.begin(), neighbour.Sequence.end(), shape);
      firstChanged = MoveShapeEarlier(neighbour, state_, static_cast<int>(at - neighbour.Sequence.begin()),
                                      random_);
    } else {
      firstChanged = MutateCandidate(neighbour, state_, random_);
    }
    return {std::move(neighbour), firstChanged};
  }
  TLayoutCandidate kicked = KickStart();
  for (int k = 0; k < KickMoves; ++k) (void)MutateCandidate(kicked, state_, random_);
  // The kicked layout is taken whatever it costs; the evaluator's saved
  // states belong to the current candidate, not to the best.
  currentCost_ = NoCost;
  stalled_ = 0;
  return {std::move(kicked), 0};
}

double TSearchChain::Cost(const TLayoutScore& score) const {
  return shrinking_ ? score.LeftOverArea : LayoutCost(score);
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
  evaluateCurrent_ = false;
  ++stalled_;
  if (score && Cost(*score) <= currentCost_) Take(std::move(neighbour), *score);
  ++steps_;
  return true;
}

void TSearchChain::Take(TLayoutCandidate&& candidate, const TLayoutScore& score) {
  evaluator_.Accept();
  current_ = std::move(candidate);
  const double cost = Cost(score);
  if (cost < currentCost_) stalled_ = 0;
  currentCost_ = cost;
  if (!shrinking_) {
    if (!bestScore_ || score < *bestScore_) Remember(current_, score);
    return;
  }
  if (cost < anchorCost_) {
    anchor_ = current_;
    anchorCost_ = cost;
  }
  leftOver_.clear();
  const std::vector<TNestPlacedShape> places = evaluator_.Places();
  for (const int shape : current_.Sequence) {
    if (!places[shape].placed) leftOver_.push_back(shape);
  }
  if (!leftOver_.empty()) return;
  // Everything fits on the strip: a layout shorter than any before.
  Remember(current_, score);
  if (steps_ - stripSince_ <= QuickStripSteps) shrinkRatio_ = std::min(2 * shrinkRatio_, LargestShrink);
  ShrinkStrip(score.UsedLength);
}

std::optional<Integer> TSearchChain::StripLength() const {
  if (!shrinking_) return std::nullopt;
  return stripBase_ - ShrinkStep(stripBase_, shrinkRatio_);
}

void TSearchChain::ShrinkStrip(Integer belowLength) {
  shrinking_ = true;
  stripBase_ = belowLength;
  stripSince_ = steps_;
  evaluator_.KeepToStrip(*StripLength());
  evaluateCurrent_ = true;
  currentCost_ = NoCost;
  anchor_ = current_;
  anchorCost_ = NoCost;
  stalled_ = 0;
}

void TSearchChain::Remember(const TLayoutCandidate& candidate, const TLayoutScore& score) {
  // Copied first, kept by moves that cannot fail: a chain that runs out of
  // memory here still holds a whole layout.
  TLayoutCandidate bestCandidate = candidate;
  std::vector<TNestPlacedShape> places = evaluator_.Places();
  best_ = std::move(bestCandidate);
  bestPlaces_ = std::move(places);
  bestScore_ = score;
}

}  // namespace rirezod
