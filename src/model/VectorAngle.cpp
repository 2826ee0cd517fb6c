#include "model/VectorAngle.h"

#include <cmath>
#include <numbers>

namespace rirezod {

Double VectorAngle(Integer x1, Integer y1, Integer x2, Integer y2) {
  // Differences in 64 bits: node offsets may span the whole Integer range.
  const double dx = static_cast<double>(static_cast<long long>(x2) - x1);
  const double dy = static_cast<double>(static_cast<long long>(y2) - y1);
  constexpr double pi = std::numbers::pi;
  if (dx == 0) return dy > 0 ? pi / 2 : -pi / 2;
  if (dy == 0) return dx > 0 ? 0.0 : pi;
  if (dy > 0) return dx > 0 ? std::atan(dy / dx) : pi - std::atan(std::fabs(dy / dx));
  return dx > 0 ? -std::atan(std::fabs(dy / dx)) : std::atan(std::fabs(dy / dx)) - pi;
}

}  // namespace rirezod
