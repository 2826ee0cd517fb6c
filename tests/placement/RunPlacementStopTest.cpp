// "Stop", "Stop sort" and internal errors during the placement stage.
#include <gtest/gtest.h>

#include <stdexcept>

#include "placement/PlacementFixtures.h"
#include "placement/RunPlacement.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

using test::GrowingSquares;
using test::PlacedShapes;

TEST(RunPlacement, StopWithoutSortOutKeepsTheShapesPlacedSoFar) {
  // Ten shapes: the attempt shows 5 % before the second, 10 % before the
  // third, 15 % before the fourth. "Stop" pressed there ends the run after the
  // fourth shape, which was in progress.
  TNestEngineState state = test::PlacementState(GrowingSquares(10, 10), 1000, 1000);
  test::TRecordingHost host;
  host.stopAtProgressChange = 3;
  RunPlacement(state, host);
  EXPECT_FALSE(state.NestError);
  EXPECT_EQ(PlacedShapes(state), (std::vector<int>{7, 8, 9, 10}));
  EXPECT_TRUE(host.placedShapes.empty());  // the final pass ended at once
  EXPECT_EQ(host.progress, (std::vector<int>{5, 10, 15, 0}));
}

/// A host on which "Stop" is pressed once the bar reaches half way.
class TStopAtHalfHost : public test::TRecordingHost {
 public:
  void ProgressChanged(int position) override {
    TRecordingHost::ProgressChanged(position);
    if (position >= 50) stopPressed = true;
  }
};

TEST(RunPlacement, StopWithSortOutDropsTheGroupInProgressAndKeepsEarlierGroups) {
  // Two sort-out groups of five; the second starts at 50 %.
  TNestEngineState state = test::PlacementState(GrowingSquares(10, 10), 1000, 1000);
  state.NestParams.SortOut = true;
  state.NestParams.GroupSize = 5;
  state.NestParams.SortOutCount = 3;
  state.Random.seed(11);
  TStopAtHalfHost host;
  RunPlacement(state, host);
  EXPECT_FALSE(state.NestError);
  EXPECT_EQ(PlacedShapes(state), (std::vector<int>{6, 7, 8, 9, 10}));
  EXPECT_EQ(host.placedShapes.size(), 5U);
  EXPECT_EQ(state.NestBlocks.Count, 1);
}

TEST(RunPlacement, StopDuringTheFinalPassOfASortOutGroupKeepsTheSheetsOfItsPlacedShapes) {
  // Four squares, each filling a sheet of its own. "Stop" comes as the final
  // pass starts (50 %): it stamps one shape, the others stay placed as the
  // kept attempt left them, and their sheets exist.
  TNestEngineState state = test::PlacementState(GrowingSquares(4, 60), 100, 100);
  state.NestParams.SortOut = true;
  state.NestParams.SortOutCount = 1;
  state.Random.seed(2);
  TStopAtHalfHost host;
  RunPlacement(state, host);
  EXPECT_FALSE(state.NestError);
  EXPECT_EQ(host.placedShapes.size(), 1U);
  ASSERT_EQ(PlacedShapes(state).size(), 4U);
  EXPECT_EQ(state.NestBlocks.Count, 4);
}

/// A host that presses "Stop sort" once the bar reaches a position, and counts
/// how often the run asks for "Stop".
class TStopSortHost : public test::TRecordingHost {
 public:
  TStopSortHost(TNestEngineState& state, int atPosition) : state_(state), atPosition_(atPosition) {}
  void ProgressChanged(int position) override {
    TRecordingHost::ProgressChanged(position);
    if (atPosition_ > 0 && position >= atPosition_ && !pressed_) {
      StopSort(state_);
      pressed_ = true;
    }
  }
  bool StopRequested() override {
    ++stopPolls;
    return false;
  }
  int stopPolls = 0;

 private:
  TNestEngineState& state_;
  int atPosition_;
  bool pressed_ = false;
};

TEST(RunPlacement, StopSortEndsTheAttemptsAfterTheOneInProgress) {
  // Three equal squares, ten attempts: "Stop" is asked before each shape of
  // each attempt, before each shape of the final pass and once after the
  // colour group, so the polls count the attempts. Attempt t shows
  // 5·(t − 1) % before its first shape and 1 or 3 % more before the others.
  struct Case {
    const char* name;
    int pressAt;
    int expectedAttempts;
  };
  const Case cases[] = {
      {"never pressed", 0, 10},
      {"pressed in the first attempt: one more follows", 1, 2},
      {"pressed in the third attempt", 10, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state =
        test::PlacementState({test::PreparedRectangle(10, 10), test::PreparedRectangle(10, 10),
                              test::PreparedRectangle(10, 10)},
                             500, 500);
    state.NestParams.SortOut = true;
    state.Random.seed(5);
    TStopSortHost host(state, c.pressAt);
    RunPlacement(state, host);
    EXPECT_EQ(host.stopPolls, 3 * c.expectedAttempts + 3 + 1);
    EXPECT_EQ(PlacedShapes(state).size(), 3U);
  }
}

TEST(RunPlacement, AShapeReachingPastItsRectangleStaysInsideTheSheet) {
  // Shape 2 claims a rectangle of 2 × 2 cells but spans 10 × 10: the search's
  // columns and rows put parts of it past the sheet's edges, where the sheet
  // counts as walled. Its CPS decide whether the quick test or the node test
  // meets the wall first.
  for (bool cpsAtCentre : {false, true}) {
    SCOPED_TRACE(cpsAtCentre ? "node test" : "quick test");
    std::vector<TNestOneRec> shapes = {test::PreparedRectangle(40, 40),
                                       test::PreparedRectangle(10, 10)};
    shapes[1].AnglesSRR.Item[1].Rect = {-1, 1, -1, 1};
    if (cpsAtCentre)
      for (int k = 5; k <= 8; ++k) shapes[1].CPS[k] = TNestNode{};
    TNestEngineState state = test::PlacementState(shapes, 500, 500);
    test::TRecordingHost host;
    RunPlacement(state, host);
    EXPECT_FALSE(state.NestError) << "stage " << state.NestErrorStage;
    ASSERT_EQ(PlacedShapes(state), (std::vector<int>{1, 2}));
    const TNestOneRec& shape = state.NestShapes.Shape[2];
    const TBooleanMatrix& sheet = state.NestBlocks.Item[shape.Place.sheetNo].m;
    for (const TNestNode& node : shape.Sbp[1].Node) {
      EXPECT_TRUE(sheet.Contains(shape.Place.x + node.x, shape.Place.y + node.y))
          << "node " << node.x << ", " << node.y << " at " << shape.Place.x << ", "
          << shape.Place.y;
    }
  }
}

TEST(RunPlacement, AnErrorOfTheHostDuringAShownShapeEndsTheRunAsAnInternalError) {
  class TFailingHost : public test::TRecordingHost {
   public:
    void ShapePlaced(int) override { throw std::runtime_error("drawing failed"); }
  };
  TNestEngineState state = test::PlacementState(GrowingSquares(3, 10), 500, 500);
  TFailingHost host;
  RunPlacement(state, host);
  EXPECT_TRUE(state.NestError);
  EXPECT_EQ(PlacedShapes(state).size(), 3U);
}

}  // namespace
}  // namespace rirezod
