/*
 * Checks that BuildDiscBrush lists the integer offsets within a radius, rim included, sorted by x
 * and then y. Small radii are compared in full, a larger one by its size and a few chosen offsets.
 */
#include "prepare/DiscBrush.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace rirezod {
namespace {

// Pairs in a vector compare in sequence, so the order is tested along with the contents.
std::vector<std::pair<Integer, Integer>> Offsets(const TNestNodeSimpleArr& brush) {
  std::vector<std::pair<Integer, Integer>> offsets;
  for (const TNestNodeSimple& offset : brush) offsets.emplace_back(offset.x, offset.y);
  return offsets;
}

TEST(BuildDiscBrush, OrdersTheDiscByDxThenDy) {
  using Offsets_ = std::vector<std::pair<Integer, Integer>>;
  EXPECT_EQ(Offsets(BuildDiscBrush(0)), (Offsets_{{0, 0}}));
  EXPECT_EQ(Offsets(BuildDiscBrush(1)), (Offsets_{{-1, 0}, {0, -1}, {0, 0}, {0, 1}, {1, 0}}));
  EXPECT_EQ(Offsets(BuildDiscBrush(2)),
            (Offsets_{{-2, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1}, {0, 0}, {0, 1},
                      {0, 2}, {1, -1}, {1, 0}, {1, 1}, {2, 0}}));
}

TEST(BuildDiscBrush, IncludesTheRimOfALargeDisc) {
  // 3² + 4² = 5²: the rim counts; 4² + 4² > 5² does not.
  const auto offsets = Offsets(BuildDiscBrush(5));
  // Columns of 11 at x = 0, 9 at ±1, ±2 and ±3, 7 at ±4 and 1 at ±5 make 81.
  EXPECT_EQ(offsets.size(), 81u);
  const auto has = [&offsets](Integer x, Integer y) {
    return std::find(offsets.begin(), offsets.end(), std::make_pair(x, y)) != offsets.end();
  };
  EXPECT_TRUE(has(3, 4));
  EXPECT_TRUE(has(-5, 0));
  EXPECT_FALSE(has(4, 4));
}

}  // namespace
}  // namespace rirezod
