/*
 * Checks how BuildColorOrder splits shapes into colour groups for each ByColor mode from 0 to 3.
 * ShapesColoured makes equal rectangles that differ in colour only, and Groups turns the result
 * into plain values that can be compared whole, checking the array sizes on the way.
 */
#include "prepare/ColorOrder.h"

#include <gtest/gtest.h>

#include <vector>

#include "PrepareTestShapes.h"

namespace rirezod {
namespace {

constexpr Integer Red = 0x0000FF;
constexpr Integer Blue = 0xFF0000;

TNestRecords ShapesColoured(const std::vector<Integer>& colors) {
  std::vector<TNestOneRec> shapes;
  for (Integer color : colors) {
    TNestOneRec shape = test::RectangleShape(10, 10);
    shape.Original.Color = color;
    shapes.push_back(shape);
  }
  return test::StateWith(shapes).NestShapes;
}

struct Group {
  Integer color;
  std::vector<Integer> shapes;  // 1-based, element 0 unused
  bool operator==(const Group&) const = default;
};

std::vector<Group> Groups(const TColorOrder& order) {
  std::vector<Group> groups;
  // The engine's arrays count from 1, so each must be one longer than its count.
  EXPECT_EQ(order.Item.size(), static_cast<std::size_t>(order.Count) + 1);
  for (Integer g = 1; g <= order.Count; ++g) {
    const TColorSingleOrder& item = order.Item[g];
    EXPECT_EQ(item.shape.size(), static_cast<std::size_t>(item.ShapeCount) + 1);
    // Leaving out element 0 keeps just the shape numbers: {1, 3} stands for the first and third
    // shapes.
    groups.push_back({item.color, {item.shape.begin() + 1, item.shape.end()}});
  }
  return groups;
}

TEST(BuildColorOrder, GroupsByColourInOrderOfFirstOccurrence) {
  struct Case {
    const char* name;
    Word byColor;
    std::vector<Group> expected;
  };
  const Case cases[] = {
      {"No: one group of colour 0", 0, {{0, {1, 2, 3}}}},
      {"On different sheets", 1, {{Red, {1, 3}}, {Blue, {2}}}},
      {"On one sheet groups alike", 2, {{Red, {1, 3}}, {Blue, {2}}}},
      {"On one sheet without mix groups alike", 3, {{Red, {1, 3}}, {Blue, {2}}}},
  };
  const TNestRecords shapes = ShapesColoured({Red, Blue, Red});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Groups(BuildColorOrder(shapes, c.byColor)), c.expected);
  }
}

// Mode 0 still yields its single group, though empty, while grouping by colour yields no group at
// all.
TEST(BuildColorOrder, NoShapes) {
  EXPECT_EQ(Groups(BuildColorOrder(ShapesColoured({}), 0)), (std::vector<Group>{{0, {}}}));
  EXPECT_TRUE(Groups(BuildColorOrder(ShapesColoured({}), 1)).empty());
}

}  // namespace
}  // namespace rirezod
