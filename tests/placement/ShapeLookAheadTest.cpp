// The look-ahead of the plain run: a second thread prepares the next shapes'
// test cells while the run searches, and the run must end exactly as it does
// on one thread, whatever happens on the way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "placement/OutlineCheck.h"
#include "placement/PlacementFixtures.h"
#include "placement/RotationCells.h"
#include "placement/RunPlacement.h"
#include "placement/ShapeLookAhead.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

using test::PreparedRectangle;
using test::PreparedShape;

/// An L of 60 × 40 whose top-right quarter is cut away.
test::TPolygon LShape() { return {{-30, -20}, {-30, 20}, {0, 20}, {0, 0}, {30, 0}, {30, -20}, {-30, -20}}; }

/// A right triangle with legs of `size`.
test::TPolygon Triangle(int size) { return {{-size / 2, -size / 2}, {-size / 2, size / 2}, {size / 2, -size / 2}, {-size / 2, -size / 2}}; }

/// The shape of MixedShapes that fits nowhere, and the one left out.
constexpr int TooWide = 19;
constexpr int LeftOut = 20;

/// Shapes of every kind the search meets: free rotations of irregular shapes,
/// rectangles with few rotations, one wider than the sheet at every rotation
/// (it fits nowhere) and one whose "Nest" flag is off.
std::vector<TNestOneRec> MixedShapes() {
  std::vector<TNestOneRec> shapes;
  for (int k = 0; k < 6; ++k) {
    shapes.push_back(PreparedShape({LShape()}, 24));
    shapes.push_back(PreparedShape({Triangle(30 + 4 * k)}, 8));
    shapes.push_back(PreparedRectangle(16 + 6 * k, 10 + 2 * k, 2));
  }
  shapes.push_back(PreparedRectangle(300, 40, 1));
  shapes.push_back(PreparedShape({Triangle(50)}, 4));
  shapes.back().UserAttr &= ~UserAttrNest;
  return shapes;
}

/// A run on a sheet of 200 × 150 in two colour groups on different sheets.
TNestEngineState TwoColourRun() {
  TNestEngineState state = test::PlacementState(MixedShapes(), 200, 150, 3);
  std::vector<int> first, second;
  for (int i = 1; i <= state.NestShapes.Count; ++i) (i % 3 == 0 ? second : first).push_back(i);
  test::SetColorGroups(state, {first, second});
  state.NestParams.ByColor = 1;
  return state;
}

/// Compares two finished runs: errors, sheets, every shape's place and the
/// nodes each record was left turned to.
void ExpectSameRun(const TNestEngineState& expected, const TNestEngineState& actual) {
  EXPECT_EQ(actual.NestError, expected.NestError);
  EXPECT_EQ(actual.NestOutOfMemory, expected.NestOutOfMemory);
  EXPECT_EQ(actual.NestErrorStage, expected.NestErrorStage);
  ASSERT_EQ(actual.NestBlocks.Count, expected.NestBlocks.Count);
  for (int i = 1; i <= expected.NestBlocks.Count; ++i) {
    EXPECT_EQ(actual.NestBlocks.Item[i].EnableToPlace, expected.NestBlocks.Item[i].EnableToPlace) << "sheet " << i;
    EXPECT_TRUE(actual.NestBlocks.Item[i].m == expected.NestBlocks.Item[i].m) << "sheet " << i;
  }
  ASSERT_EQ(actual.NestShapes.Count, expected.NestShapes.Count);
  for (int i = 1; i <= expected.NestShapes.Count; ++i) {
    SCOPED_TRACE("shape " + std::to_string(i));
    const TNestOneRec& want = expected.NestShapes.Shape[i];
    const TNestOneRec& got = actual.NestShapes.Shape[i];
    EXPECT_EQ(got.Place.placed, want.Place.placed);
    EXPECT_EQ(got.Place.sheetNo, want.Place.sheetNo);
    EXPECT_EQ(got.Place.x, want.Place.x);
    EXPECT_EQ(got.Place.y, want.Place.y);
    EXPECT_EQ(got.Place.AngC, want.Place.AngC);
    EXPECT_EQ(got.Place.a, want.Place.a);
    EXPECT_EQ(got.Place.VeryMinY, want.Place.VeryMinY);
    ASSERT_EQ(got.SbpCount, want.SbpCount);
    for (int s = 1; s <= want.SbpCount; ++s) {
      ASSERT_EQ(got.Sbp[s].Node.size(), want.Sbp[s].Node.size());
      for (std::size_t n = 0; n < want.Sbp[s].Node.size(); ++n) {
        EXPECT_EQ(got.Sbp[s].Node[n].x, want.Sbp[s].Node[n].x) << "subpath " << s << " node " << n;
        EXPECT_EQ(got.Sbp[s].Node[n].y, want.Sbp[s].Node[n].y) << "subpath " << s << " node " << n;
      }
    }
    for (int k = 1; k <= 8; ++k) {
      EXPECT_EQ(got.CPS[k].x, want.CPS[k].x) << "CPS " << k;
      EXPECT_EQ(got.CPS[k].y, want.CPS[k].y) << "CPS " << k;
    }
  }
}

/// The run of one drawing on one thread and with the look-ahead.
struct TBothRuns {
  TNestEngineState oneThread;
  TNestEngineState lookAhead;
};

/// Runs `start` both ways, "Stop" pressed at progress change
/// `stopAtProgressChange` (0: never).
TBothRuns RunBoth(const TNestEngineState& start, int stopAtProgressChange = 0) {
  TBothRuns runs{start, start};
  runs.oneThread.SortOutThreads = 1;
  runs.lookAhead.SortOutThreads = 2;
  for (TNestEngineState* state : {&runs.oneThread, &runs.lookAhead}) {
    test::TRecordingHost host;
    host.stopAtProgressChange = stopAtProgressChange;
    RunPlacement(*state, host);
  }
  return runs;
}

TEST(ShapeLookAhead, PlacesExactlyAsTheOneThreadRun) {
  struct Case {
    const char* name;
    std::function<TNestEngineState()> start;
  };
  const Case cases[] = {
      {"two colours on different sheets", TwoColourRun},
      {"one colour, several sheets", [] { return test::PlacementState(MixedShapes(), 120, 90, 2); }},
      {"container",
       [] {
         std::vector<TNestOneRec> shapes = MixedShapes();
         shapes.insert(shapes.begin(), PreparedRectangle(180, 120, 1));
         TNestEngineState state = test::PlacementState(shapes, 1000, 1000, 2);
         state.NestParams.ContainerMode = true;
         return state;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBothRuns runs = RunBoth(c.start());
    ASSERT_FALSE(runs.oneThread.NestError);
    // The drawing takes the search where the look-ahead matters: shapes
    // placed at several rotations, and one that fits nowhere.
    const std::vector<int> placed = test::PlacedShapes(runs.oneThread);
    EXPECT_GT(placed.size(), 10U);
    EXPECT_LT(placed.size(), static_cast<std::size_t>(runs.oneThread.NestShapes.Count));
    EXPECT_NE(runs.oneThread.NestErrorStage, 0);
    ExpectSameRun(runs.oneThread, runs.lookAhead);
  }
}

TEST(ShapeLookAhead, StopMidRunLeavesTheOneThreadState) {
  // "Stop" at the 8th progress change: the shapes prepared ahead but never
  // searched keep their records as they were.
  const TBothRuns runs = RunBoth(TwoColourRun(), 8);
  const std::size_t placed = test::PlacedShapes(runs.oneThread).size();
  EXPECT_GT(placed, 3U);
  EXPECT_LT(placed, 12U);
  ExpectSameRun(runs.oneThread, runs.lookAhead);
}

TEST(ShapeLookAhead, AFailurePreparingAShapeSurfacesWhereTheSearchBuildsItsCells) {
  // A shape without subpaths has no areas: building them throws. It comes
  // first in the second colour group, on different sheets: its search adds a
  // sheet and only then builds its cells, so the run ends with that sheet
  // empty, the first colour placed and the second not, the shape turned to
  // its one rotation (it was left at another). It is wider than the sheet:
  // were the failure lost, its search would meet no column and the run go on.
  TNestEngineState start = TwoColourRun();
  const int broken = start.NestColorOrder.Item[2].shape[1];
  TNestOneRec& rec = start.NestShapes.Shape[broken];
  rec.SbpCount = 0;
  rec.Sbp.clear();
  rec.AnglesSRR.Count = 1;
  rec.AnglesSRR.Item[1].Rect = {-150, 150, -60, 60};  // the largest of its colour, nested first
  const TBothRuns runs = RunBoth(start);
  ASSERT_TRUE(runs.oneThread.NestError);
  for (int i = 1; i <= runs.oneThread.NestShapes.Count; ++i) {
    const TNestPlacedShape& place = runs.oneThread.NestShapes.Shape[i].Place;
    EXPECT_EQ(place.placed, i % 3 != 0 && i != TooWide && i != LeftOut) << "shape " << i;
    if (place.placed) {
      EXPECT_LT(place.sheetNo, runs.oneThread.NestBlocks.Count) << "shape " << i;
    }
  }
  ExpectSameRun(runs.oneThread, runs.lookAhead);
}

TEST(ShapeLookAhead, HandsOutEachShapesOwnCellsAndLeavesTheRecordsToTheRun) {
  TNestEngineState state = test::PlacementState(MixedShapes(), 200, 150, 3);
  BeginOutlineCheck(state);
  const TNestEngineState before = state;
  const std::vector<int> order = {5, 2, 9, 1, 13, 7};
  {
    TShapeLookAhead ahead(state, order);
    for (int k = 0; k < 2; ++k) {
      TPreparedShape prepared = ahead.Take();
      ASSERT_FALSE(prepared.failure);
      TNestEngineState own = before;
      TRotationCells cells;
      const int shape = order[static_cast<std::size_t>(k)];
      BuildRotationCells(own.NestShapes.Shape[shape],
                         [&](Double angle) { return InteriorTestCells(own, shape, angle); }, cells);
      ASSERT_EQ(prepared.cells.cells.size(), cells.cells.size()) << "shape " << shape;
      for (std::size_t j = 1; j < cells.cells.size(); ++j) {
        ASSERT_EQ(prepared.cells.cells[j].size(), cells.cells[j].size());
        for (std::size_t c = 0; c < cells.cells[j].size(); ++c) {
          EXPECT_EQ(prepared.cells.cells[j][c].dx, cells.cells[j][c].dx);
          EXPECT_EQ(prepared.cells.cells[j][c].dy, cells.cells[j][c].dy);
        }
        EXPECT_EQ(prepared.cells.interiorCells[j].size(), cells.interiorCells[j].size());
      }
    }
    // The shapes prepared ahead and never taken are dropped with the look-ahead.
  }
  ExpectSameRun(before, state);
  EXPECT_TRUE(state.OutlineCheck.Shapes.empty());
}

}  // namespace
}  // namespace rirezod
