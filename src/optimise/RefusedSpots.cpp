/*
 * Keeps refused positions in a bounded list, oldest dropped first, and scans it for lookups.
 */
#include "optimise/RefusedSpots.h"

#include <algorithm>
#include <cstdlib>

namespace rirezod {

void TRefusedSpots::Add(int item, const TItemPosition& at) {
  // Without this, the erase below would run on an empty vector.
  if (capacity_ == 0) return;
  if (spots_.size() == capacity_) spots_.erase(spots_.begin());
  spots_.push_back({item, at});
}

bool TRefusedSpots::Near(int item, const TItemPosition& at) const {
  return std::any_of(spots_.begin(), spots_.end(), [&](const TSpot& spot) {
    // A spot at (10, 5) matches X 9 to 11 and Y 4 to 6.
    return spot.Item == item && spot.At.Rotation == at.Rotation && std::abs(spot.At.X - at.X) <= 1 &&
           std::abs(spot.At.Y - at.Y) <= 1;
  });
}

}  // namespace rirezod
