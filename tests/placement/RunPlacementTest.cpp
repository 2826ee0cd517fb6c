/*
 * Runs the placement stage on small drawings of squares and rectangles and checks which shapes are
 * placed, where, in what order and with what progress. A case builds an engine state, sets the
 * sort-out options and a random seed where attempts are shuffled, and runs it against a recording
 * host. The results are then read from the state and from what the host recorded. Two helpers
 * rebuild the sheets from the final places and measure the used length, so a sorted run can be
 * judged against a plain one. Shapes, sheets and groups are numbered from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "placement/AddSheet.h"
#include "placement/NestGenGroup.h"
#include "placement/PlacementFixtures.h"
#include "placement/PlacementOrder.h"
#include "placement/RunPlacement.h"
#include "placement/StampShape.h"
#include "prepare/RotateShape.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

using test::GrowingSquares;
using test::PlacedRect;
using test::PlacedShapes;

TEST(RunPlacement, WithoutSortOutPlacesOneGroupInOneAttemptAndShowsEachShape) {
  TNestEngineState state = test::PlacementState(GrowingSquares(45, 10), 1000, 1000);
  test::TRecordingHost host;
  RunPlacement(state, host);
  EXPECT_FALSE(state.NestError);
  // The run itself writes these two parameters: without sort-out the group takes in all 45 shapes
  // and gets a single attempt.
  EXPECT_EQ(state.NestParams.GroupSize, 45);
  EXPECT_EQ(state.NestParams.SortOutCount, 1);
  ASSERT_EQ(state.NestGenOrder.Count, 1);
  EXPECT_EQ(PlacedShapes(state).size(), 45U);
  // Largest first, each shown once, in that order.
  std::vector<int> largestFirst;
  for (int k = 45; k >= 1; --k) largestFirst.push_back(k);
  EXPECT_EQ(host.placedShapes, largestFirst);
  EXPECT_EQ(host.progress.back(), 0);
  EXPECT_EQ(state.ProgressPosition, 0);
}

TEST(RunPlacement, ReportsProgressThroughTheAttemptAndTheFinalPass) {
  // Four shapes, one colour, no sort-out: the attempt fills the first half of
  // the bar, the final pass the second; the bar ends at 0.
  TNestEngineState state =
      test::PlacementState({test::PreparedRectangle(10, 10), test::PreparedRectangle(30, 30),
                            test::PreparedRectangle(20, 20), test::PreparedRectangle(40, 40)},
                           500, 500);
  test::TRecordingHost host;
  RunPlacement(state, host);
  // Two passes over four shapes make eight steps of 12.5 %, cut to whole numbers: 12.5 shows as
  // 12, 37.5 as 37. The starting 0 is no change and so is not reported, and the bar goes from 87
  // straight back to 0 without showing 100.
  EXPECT_EQ(host.progress, (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 0}));
  EXPECT_EQ(host.placedShapes, (std::vector<int>{4, 2, 3, 1}));
}

TEST(RunPlacement, ShapesThatTakeNoPartStayUnplaced) {
  std::vector<TNestOneRec> shapes = GrowingSquares(4, 10);
  // The vector counts from 0 and the state from 1, so indices 1 and 2 here are shapes 2 and 3,
  // which leaves 1 and 4 to be placed.
  shapes[1].UserAttr &= ~UserAttrNest;
  shapes[2] = test::PreparedRectangle(10, 10, 0);  // no candidate rotation
  TNestEngineState state = test::PlacementState(shapes, 500, 500);
  test::TRecordingHost host;
  RunPlacement(state, host);
  EXPECT_FALSE(state.NestError);
  EXPECT_EQ(PlacedShapes(state), (std::vector<int>{1, 4}));
}

TEST(RunPlacement, SortOutSplitsTheColourGroupLargestFirst) {
  TNestEngineState state = test::PlacementState(GrowingSquares(45, 6), 1000, 1000);
  state.NestParams.SortOut = true;
  state.NestParams.SortOutCount = 2;
  state.Random.seed(3);
  test::TRecordingHost host;
  RunPlacement(state, host);
  ASSERT_EQ(state.NestGenOrder.Count, 3);
  // Entry 0 is a filler, as groups count from 1. The 45 shapes fill two groups of 20 and leave 5
  // for the third.
  const int expectedCounts[] = {0, 20, 20, 5};
  std::set<int> firstGroup;
  for (int g = 1; g <= 3; ++g) {
    const TGenSingleOrder& group = state.NestGenOrder.Item[g];
    EXPECT_EQ(group.ShapeCount, expectedCounts[g]);
    if (g == 1)
      for (int k = 1; k <= group.ShapeCount; ++k) firstGroup.insert(group.shape[k].ShN);
  }
  // Sizes grow with the shape number, so the 20 largest are 26 to 45. Sets are compared because
  // sort-out may reorder shapes within a group; only the membership is fixed.
  std::set<int> largest;
  for (int i = 26; i <= 45; ++i) largest.insert(i);
  EXPECT_EQ(firstGroup, largest);
  EXPECT_EQ(PlacedShapes(state).size(), 45U);
  EXPECT_EQ(state.NestParams.GroupSize, 20);
}

/// Stamps every placed shape of `state` on fresh sheets: the rasters a run
/// must end with when no losing attempt left a trace.
TBlock RestampedSheets(TNestEngineState state) {
  // The state comes by value, so the caller's sheets survive the clearing below. The count has to
  // be read before that clearing, and each shape has to be turned to its final angle before it is
  // stamped, since a later attempt may have left its nodes at another rotation.
  const int sheets = state.NestBlocks.Count;
  state.NestBlocks = {};
  for (int i = 1; i <= sheets; ++i) AddSheet(state);
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    TNestOneRec& shape = state.NestShapes.Shape[i];
    if (!shape.Place.placed) continue;
    RotateShape(shape, shape.Place.a);
    StampShape(state, i, true, true);
  }
  return state.NestBlocks;
}

// Measures the length as if the sheets were stacked: with a media height of 1000, a shape whose
// top is at row 40 of sheet 2 counts as 1040. The result is 0 when nothing is placed.
Integer UsedLength(const TNestEngineState& state) {
  Integer used = 0;
  for (int i : PlacedShapes(state)) {
    const TNestOneRec& shape = state.NestShapes.Shape[i];
    used = std::max(
        used, (shape.Place.sheetNo - 1) * state.NestParams.MediaHeight + PlacedRect(shape).Top);
  }
  return used;
}

// Ten rectangles of mixed proportions with four candidate rotations each, so that both the order
// and the rotation can change the used length.
std::vector<TNestOneRec> MixedRectangles() {
  std::vector<TNestOneRec> shapes;
  const int sizes[][2] = {{60, 20}, {20, 50}, {44, 44}, {70, 12}, {30, 30},
                          {16, 64}, {24, 36}, {50, 26}, {36, 10}, {12, 12}};
  for (const auto& size : sizes) shapes.push_back(test::PreparedRectangle(size[0], size[1], 4));
  return shapes;
}

TEST(RunPlacement, SortOutKeepsTheBestAttemptAndNothingOfTheOthers) {
  TNestEngineState plain = test::PlacementState(MixedRectangles(), 150, 1000);
  test::TRecordingHost host;
  RunPlacement(plain, host);

  // Several seeds give different shuffles, and the guarantees below must hold whichever attempt
  // wins. Ten shapes fit into one sort-out group, which is why the plain order can serve as the
  // first attempt of the whole run.
  for (std::uint64_t seed : {1U, 2U, 3U}) {
    SCOPED_TRACE(seed);
    TNestEngineState sorted = test::PlacementState(MixedRectangles(), 150, 1000);
    sorted.NestParams.SortOut = true;
    sorted.Random.seed(seed);
    RunPlacement(sorted, host);
    ASSERT_FALSE(sorted.NestError);
    EXPECT_EQ(PlacedShapes(sorted).size(), 10U);
    // Its first attempt is the plain run's order, so it can only do better.
    EXPECT_LE(UsedLength(sorted), UsedLength(plain));
    // A cell left occupied by a discarded attempt, or one missing from the kept attempt, shows up
    // as a difference between these rasters.
    const TBlock restamped = RestampedSheets(sorted);
    ASSERT_EQ(restamped.Count, sorted.NestBlocks.Count);
    for (int i = 1; i <= restamped.Count; ++i)
      EXPECT_EQ(restamped.Item[i].m, sorted.NestBlocks.Item[i].m);

    // The same seed must give the same places again, so the result may depend on nothing but the
    // drawing, the parameters and the random state.
    TNestEngineState again = test::PlacementState(MixedRectangles(), 150, 1000);
    again.NestParams.SortOut = true;
    again.Random.seed(seed);
    RunPlacement(again, host);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(again.NestShapes.Shape[i].Place.x, sorted.NestShapes.Shape[i].Place.x);
      EXPECT_EQ(again.NestShapes.Shape[i].Place.y, sorted.NestShapes.Shape[i].Place.y);
      EXPECT_EQ(again.NestShapes.Shape[i].Place.AngC, sorted.NestShapes.Shape[i].Place.AngC);
    }
  }
}

TEST(RunPlacement, ALaterAttemptWinsATie) {
  // Three equal squares use the same length in any order: the second and last
  // attempt, in the order of the first shuffle, is kept.
  auto equalSquares = [] {
    TNestEngineState state =
        test::PlacementState({test::PreparedRectangle(10, 10), test::PreparedRectangle(10, 10),
                              test::PreparedRectangle(10, 10)},
                             500, 500);
    state.NestParams.SortOut = true;
    state.NestParams.SortOutCount = 2;
    state.Random.seed(9);
    return state;
  };
  // Repeats the run's first shuffle outside the run, from the same seed and the same starting
  // order. This works only while the run draws no other random number before that shuffle.
  TNestEngineState shuffled = equalSquares();
  BuildGenOrder(shuffled, {0, 1, 2, 3});
  ShuffleGroup(shuffled, 1);
  const TGenSingleOrder& secondOrder = shuffled.NestGenOrder.Item[1];
  // If the shuffle left shape 1 in front, the positions checked below might not tell the second
  // attempt from the first.
  ASSERT_NE(secondOrder.shape[1].ShN, 1);

  TNestEngineState state = equalSquares();
  test::TRecordingHost host;
  RunPlacement(state, host);
  // The k-th shape of the shuffled order must be the k-th from the left, with centres at 6, 22 and
  // 38. A centre at 6 puts the left edge on column 1, and the pitch of 16 is the width of 10 plus
  // 6.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(state.NestShapes.Shape[secondOrder.shape[k].ShN].Place.x, 6 + 16 * (k - 1))
        << "position " << k;
  }
}

TEST(PlaceAttempt, StopsAsSoonAsTheUsedLengthPassesTheBest) {
  struct Case {
    Integer best;
    std::vector<int> expectedPlaced;
    Integer expectedLength;
  };
  // Three 10 × 10 squares side by side along the bottom: each reaches row 11.
  for (const Case& c : {Case{10, {1}, 11}, Case{11, {1, 2, 3}, 11}}) {
    // A best of 10 is passed by the first square, so the attempt ends with one shape placed and
    // still returns 11. With a best of 11 the length only equals it, the callback keeps returning
    // true and all three are placed; this is what lets a tying attempt finish.
    TNestEngineState state =
        test::PlacementState({test::PreparedRectangle(10, 10), test::PreparedRectangle(10, 10),
                              test::PreparedRectangle(10, 10)},
                             500, 500);
    // PlaceAttempt is called directly here, so the order and the first sheet have to be set up by
    // hand.
    BuildGenOrder(state, {0, 1, 2, 3});
    AddSheet(state);
    test::TRecordingHost host;
    EXPECT_EQ(PlaceAttempt(state, host, {1, 1, 1, 1}, 1, [&](Integer used) { return used <= c.best; }),
              c.expectedLength);
    EXPECT_EQ(PlacedShapes(state), c.expectedPlaced);
  }
}

}  // namespace
}  // namespace rirezod
