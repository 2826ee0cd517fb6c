#include "prepare/DiscBrush.h"

#include <cstdint>

namespace rirezod {

TNestNodeSimpleArr BuildDiscBrush(Word minDistance) {
  // Squares in 64 bits: r² of a Word does not fit an Integer.
  const std::int64_t r = minDistance;
  TNestNodeSimpleArr brush;
  for (std::int64_t dx = -r; dx <= r; ++dx) {
    for (std::int64_t dy = -r; dy <= r; ++dy) {
      if (dx * dx + dy * dy <= r * r) {
        brush.push_back({static_cast<Integer>(dx), static_cast<Integer>(dy)});
      }
    }
  }
  return brush;
}

}  // namespace rirezod
