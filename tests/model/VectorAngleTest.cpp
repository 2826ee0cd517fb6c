/*
 * Checks that VectorAngle gives the direction from the first point to the second in radians, above
 * -pi and up to pi: (-3, 4) gives pi - atan(4/3), about 2.21. Two equal points give -pi/2, the
 * same as straight down.
 */
#include "model/VectorAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace rirezod {
namespace {

struct VectorAngleCase {
  const char* name;
  Integer dx, dy;
  double expected;
};

TEST(VectorAngle, EveryQuadrantAndAxis) {
  constexpr double pi = std::numbers::pi;
  const VectorAngleCase cases[] = {
      {"zero vector", 0, 0, -pi / 2},   {"up", 0, 5, pi / 2},
      {"down", 0, -5, -pi / 2},         {"right", 5, 0, 0},
      {"left", -5, 0, pi},              {"first quadrant", 3, 4, std::atan(4.0 / 3.0)},
      {"second", -3, 4, pi - std::atan(4.0 / 3.0)},
      {"fourth", 3, -4, -std::atan(4.0 / 3.0)},
      {"third", -3, -4, std::atan(4.0 / 3.0) - pi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VectorAngle(0, 0, c.dx, c.dy), c.expected);
    EXPECT_EQ(VectorAngle(7, -2, 7 + c.dx, -2 + c.dy), c.expected);  // only the difference counts
  }
}

}  // namespace
}  // namespace rirezod
