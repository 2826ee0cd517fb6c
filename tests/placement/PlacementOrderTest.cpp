/*
 * Checks how shapes are sorted by size, linked to similar earlier ones, cut into groups and
 * shuffled within a group. Sorting and look-alikes need real dimensions and use prepared shapes;
 * grouping and shuffling work on bare shape numbers in a state without shapes. Orders carry a 0 in
 * slot 0, so their positions count from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "placement/PlacementFixtures.h"
#include "placement/PlacementOrder.h"

namespace rirezod {
namespace {

std::vector<TNestOneRec> Rectangles(const std::vector<std::pair<int, int>>& sizes) {
  std::vector<TNestOneRec> shapes;
  for (const auto& [w, h] : sizes) shapes.push_back(test::PreparedRectangle(w, h));
  return shapes;
}

TEST(SortBySize, OrdersByWidthPlusHeightLargestFirstKeepingTies) {
  // Sizes (w + h): 20, 60, 40, 60, 40, and a shape without rotations (0).
  std::vector<TNestOneRec> shapes =
      Rectangles({{10, 10}, {30, 30}, {20, 20}, {50, 10}, {30, 10}, {80, 80}});
  // Vector index 5 is shape 6. Its 80 + 80 would put it first, so its last place shows that the
  // missing rotations decide.
  shapes[5].AnglesSRR.Count = 0;
  TNestEngineState state = test::PlacementState(shapes, 100, 100);
  TOrder order = {0, 1, 2, 3, 4, 5, 6};
  SortBySize(state, order);
  EXPECT_EQ(order, (TOrder{0, 2, 4, 3, 5, 1, 6}));
}

TEST(MarkLookalikes, PointsEachShapeToTheFirstEarlierShapeOfNearlyTheSameSize) {
  // A, B, C alike; D differs in height by more than 10 %; E is C's size
  // within 10 %; F keeps the value it had.
  std::vector<TNestOneRec> shapes =
      Rectangles({{100, 50}, {100, 50}, {104, 52}, {100, 58}, {100, 50}, {20, 20}});
  // With only six shapes, 9 cannot be a computed link, so finding it afterwards shows that the
  // field was left alone.
  shapes[5].LooksLike = 9;
  TNestEngineState state = test::PlacementState(shapes, 1000, 1000);
  MarkLookalikes(state, {0, 1, 2, 3, 4, 5, 6});
  // Slot 0 is filler. Shape 4's height of 58 is over 10 % away from both 50 and 52, so it matches
  // none before it; shape 5 also resembles 2 and 3 but must name 1.
  const int expected[] = {0, 0, 1, 1, 0, 1, 9};
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(state.NestShapes.Shape[i].LooksLike, expected[i]) << "shape " << i;
}

TEST(MarkLookalikes, ComparesTheFilledAreaToo) {
  // The same box, but the second is a ring with half its area cut out.
  std::vector<TNestOneRec> shapes = {
      test::PreparedRectangle(40, 40),
      test::PreparedShape({test::RectanglePolygon(40, 40), test::RectanglePolygon(28, 28)})};
  // The hole takes 28 × 28 = 784 of 1600, leaving 816, while both boxes stay 40 × 40.
  TNestEngineState state = test::PlacementState(shapes, 100, 100);
  MarkLookalikes(state, {0, 1, 2});
  EXPECT_EQ(state.NestShapes.Shape[2].LooksLike, 0);
}

TEST(BuildGenOrder, SplitsAnOrderIntoGroupsOfGroupSizeInOrder) {
  struct Case {
    int shapes, groupSize;
    std::vector<int> expectedCounts;
  };
  for (const Case& c :
       {Case{45, 20, {20, 20, 5}}, Case{40, 20, {20, 20}}, Case{3, 20, {3}}, Case{0, 20, {}}}) {
    TNestEngineState state = test::PlacementState({}, 100, 100);
    state.NestParams.GroupSize = static_cast<Word>(c.groupSize);
    TOrder order(1, 0);
    // Numbers from 101 up differ from the positions, so storing a position instead of the shape
    // number would show.
    for (int k = 1; k <= c.shapes; ++k) order.push_back(100 + k);
    BuildGenOrder(state, order);
    ASSERT_EQ(state.NestGenOrder.Count, static_cast<int>(c.expectedCounts.size())) << c.shapes;
    // Runs on across the groups, so a shape lost or repeated at a border fails: with 45 shapes the
    // third group must hold 141 to 145.
    int next = 101;
    for (int g = 1; g <= state.NestGenOrder.Count; ++g) {
      const TGenSingleOrder& group = state.NestGenOrder.Item[g];
      ASSERT_EQ(group.ShapeCount, c.expectedCounts[g - 1]);
      for (int k = 1; k <= group.ShapeCount; ++k) EXPECT_EQ(group.shape[k].ShN, next++);
    }
  }
}

std::vector<int> GroupShapes(const TNestEngineState& state, int g) {
  std::vector<int> shapes;
  for (int k = 1; k <= state.NestGenOrder.Item[g].ShapeCount; ++k)
    shapes.push_back(state.NestGenOrder.Item[g].shape[k].ShN);
  return shapes;
}

TNestEngineState StateWithGroup(int n, std::uint64_t seed) {
  TNestEngineState state = test::PlacementState({}, 100, 100);
  // Keeps up to 100 shapes in a single group, which the tests then address as group 1.
  state.NestParams.GroupSize = 100;
  TOrder order(1, 0);
  for (int k = 1; k <= n; ++k) order.push_back(k);
  BuildGenOrder(state, order);
  state.Random.seed(seed);
  return state;
}

TEST(ShuffleGroup, LeavesGroupsOfOneOrTwoAsTheyAre) {
  for (int n : {1, 2}) {
    TNestEngineState state = StateWithGroup(n, 42);
    for (int i = 0; i < 20; ++i) ShuffleGroup(state, 1);
    EXPECT_EQ(GroupShapes(state, 1), GroupShapes(StateWithGroup(n, 42), 1));
  }
}

TEST(ShuffleGroup, PermutesTheGroupTheSameWayForTheSameSeed) {
  TNestEngineState first = StateWithGroup(10, 7);
  TNestEngineState second = StateWithGroup(10, 7);
  TNestEngineState other = StateWithGroup(10, 8);
  ShuffleGroup(first, 1);
  ShuffleGroup(second, 1);
  ShuffleGroup(other, 1);
  std::vector<int> shuffled = GroupShapes(first, 1);
  EXPECT_EQ(shuffled, GroupShapes(second, 1));
  // Two seeds could in principle give the same permutation; this holds for the seeds chosen, so a
  // change in how random numbers are drawn may call for others.
  EXPECT_NE(shuffled, GroupShapes(other, 1));
  EXPECT_NE(shuffled, GroupShapes(StateWithGroup(10, 7), 1));
  // Sorting destroys the shuffled order, so it comes after the comparisons that need it.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, GroupShapes(StateWithGroup(10, 7), 1));
}

TEST(ShuffleGroup, GivesEveryOrderOfThreeShapes) {
  TNestEngineState state = StateWithGroup(3, 1);
  std::vector<std::vector<int>> seen;
  for (int i = 0; i < 600; ++i) {
    ShuffleGroup(state, 1);
    if (std::find(seen.begin(), seen.end(), GroupShapes(state, 1)) == seen.end())
      seen.push_back(GroupShapes(state, 1));
  }
  // Three shapes have 3! = 6 orders. Each shuffle starts from the previous result, and the fixed
  // seed makes the 600 rounds repeatable.
  EXPECT_EQ(seen.size(), 6U);
}

}  // namespace
}  // namespace rirezod
