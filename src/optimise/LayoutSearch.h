// What the optimiser asks of each of its searches: steps that depend only on
// the search's seed and their number, and the best layout found so far.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "optimise/LayoutCandidate.h"
#include "optimise/LayoutScore.h"

namespace rirezod {

class TLayoutSearch {
 public:
  TLayoutSearch() = default;
  virtual ~TLayoutSearch() = default;
  TLayoutSearch(const TLayoutSearch&) = delete;
  TLayoutSearch& operator=(const TLayoutSearch&) = delete;

  /// One step. False, with nothing accepted, when `stop` ended it or the
  /// search has nothing left to try.
  virtual bool Step(const std::atomic<bool>& stop) = 0;
  /// Steps done, not counting one that returned false.
  [[nodiscard]] virtual std::uint64_t Steps() const = 0;
  /// The best layout found, if any step finished.
  [[nodiscard]] virtual const std::optional<TLayoutScore>& BestScore() const = 0;
  /// Its shapes in the order to stamp them.
  [[nodiscard]] virtual const TLayoutCandidate& BestCandidate() const = 0;
  /// Each shape's Place in it, by shape index.
  [[nodiscard]] virtual const std::vector<TNestPlacedShape>& BestPlaces() const = 0;
};

}  // namespace rirezod
