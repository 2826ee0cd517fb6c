#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "placement/AddSheet.h"
#include "placement/PlacementFixtures.h"
#include "placement/PositionTests.h"
#include "placement/StampShape.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

/// Places shape `shape` of `state` on a new sheet with its centre at (x, y), rotated
/// to candidate `rotation`.
void PlaceAt(TNestEngineState& state, int shape, int x, int y, int rotation = 1) {
  AddSheet(state);
  TNestOneRec& rec = state.NestShapes.Shape[shape];
  rec.Place.x = x;
  rec.Place.y = y;
  rec.Place.AngC = rotation;
  rec.Place.a = rec.AnglesSRR.Item[rotation].Value;
  rec.Place.sheetNo = state.NestBlocks.Count;
  rec.Place.placed = true;
  RotateShape(rec, rec.Place.a);
}

/// Euclidean distance of cell (x, y) from the square [−h, h]² (0 inside).
double DistanceFromSquare(int x, int y, int h) {
  const double dx = std::max(0, std::abs(x) - h);
  const double dy = std::max(0, std::abs(y) - h);
  return std::sqrt(dx * dx + dy * dy);
}

TEST(StampShape, GrowsASquareByTheMinimumDistanceWithRoundedCorners) {
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(10, 10)}, 100, 100, 5);
  PlaceAt(state, 1, 40, 50);
  StampShape(state, 1, true, true);
  const TBooleanMatrix& m = state.NestBlocks.Item[1].m;
  for (int x = 0; x <= 100; ++x) {
    for (int y = 0; y <= 100; ++y) {
      ASSERT_EQ(m.Get(x, y), DistanceFromSquare(x - 40, y - 50, 5) <= 5)
          << "cell " << x << ", " << y;
    }
  }
}

TEST(StampShape, ASecondOutlineMayTouchTheBandButNotEnterIt) {
  TNestEngineState state = test::PlacementState(
      {test::PreparedRectangle(10, 10), test::PreparedRectangle(10, 10)}, 100, 100, 5);
  PlaceAt(state, 1, 40, 50);
  StampShape(state, 1, true, true);
  TNestOneRec& second = state.NestShapes.Shape[2];
  RotateShape(second, 0);
  TBlockingCell block;
  // The band ends at column 50; the second square's left edge lies at x − 5.
  EXPECT_TRUE(PositionFits(state, 2, 56, 50, 1, block));
  EXPECT_FALSE(PositionFits(state, 2, 55, 50, 1, block));
  // Diagonally, the rounded corner lets it come closer than along an axis.
  EXPECT_TRUE(PositionFits(state, 2, 54, 64, 1, block));
}

TEST(StampShape, LeavesARingsHoleFreeExceptForTheBridgeBetweenItsContours) {
  // The inner contour starts at its top-right corner, so its second node lies
  // bottom-right and the bridge from the outer's second node (top-left)
  // crosses the hole along its diagonal.
  const test::TPolygon outer = test::RectanglePolygon(40, 40);
  const test::TPolygon inner = {{10, 10}, {10, -10}, {-10, -10}, {-10, 10}, {10, 10}};
  struct Case {
    const char* name;
    bool grow;
    int x, y;
    bool occupied;
  };
  const Case cases[] = {
      {"ring material", true, 15, 0, true},
      {"band outside the ring", true, 22, 0, true},
      {"beyond the band", true, 23, 0, false},
      {"the hole's centre lies on the bridge", true, 0, 0, true},
      {"the bridge inside the hole", true, 4, -4, true},
      {"the bridge's stamp takes the diagonal neighbours", true, 5, -3, true},
      {"the hole beside the bridge", true, 5, 5, false},
      {"the hole beside the bridge, other side", true, -5, -5, false},
      {"without growth there is no bridge", false, 0, 0, false},
      {"without growth the ring is filled", false, 15, 0, true},
      {"without growth no band", false, 21, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state =
        test::PlacementState({test::PreparedShape({outer, inner})}, 100, 100, 2);
    PlaceAt(state, 1, 50, 50);
    StampShape(state, 1, c.grow, true);
    EXPECT_EQ(state.NestBlocks.Item[1].m.Get(50 + c.x, 50 + c.y), c.occupied);
  }
}

TEST(StampShape, WritesNeitherColumnNorRowZero) {
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(10, 10)}, 60, 60, 5);
  PlaceAt(state, 1, 6, 6);  // the square's left and bottom edges on column and row 1
  StampShape(state, 1, true, true);
  const TBooleanMatrix& m = state.NestBlocks.Item[1].m;
  for (int i = 0; i <= 60; ++i) {
    ASSERT_FALSE(m.Get(0, i)) << "column 0, row " << i;
    ASSERT_FALSE(m.Get(i, 0)) << "row 0, column " << i;
  }
  EXPECT_TRUE(m.Get(1, 1));
  EXPECT_TRUE(m.Get(16, 6));  // the band on the far side is complete
  EXPECT_FALSE(m.Get(17, 6));
}

TEST(StampShape, ReachesTheLastColumnAndRowOfTheSheet) {
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(10, 10)}, 60, 60, 5);
  PlaceAt(state, 1, 54, 54);  // the square's right and top edges on column and row 59
  StampShape(state, 1, true, true);
  const TBooleanMatrix& m = state.NestBlocks.Item[1].m;
  EXPECT_TRUE(m.Get(60, 54));
  EXPECT_TRUE(m.Get(54, 60));
  EXPECT_FALSE(m.Get(43, 54));
}

TEST(StampShape, FollowsTheRotationOfTheSlantedEdges) {
  // A 40 × 10 bar at 45°: the grown band follows the diagonal, so a cell
  // beyond the band on the diagonal's normal stays free.
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(40, 10, 8)}, 100, 100, 3);
  PlaceAt(state, 1, 50, 50, 2);
  StampShape(state, 1, true, true);
  const TBooleanMatrix& m = state.NestBlocks.Item[1].m;
  EXPECT_TRUE(m.Get(50, 50));
  EXPECT_TRUE(m.Get(62, 62));   // along the bar
  EXPECT_TRUE(m.Get(46, 54));   // 5.7 from the axis: half the bar's width plus D is 8
  EXPECT_FALSE(m.Get(42, 58));  // 11.3 from the axis
  EXPECT_FALSE(m.Get(70, 30));
}

TEST(StampShape, DoesNothingForAShapeThatIsNotPlaced) {
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(10, 10)}, 60, 60, 5);
  PlaceAt(state, 1, 30, 30);
  state.NestShapes.Shape[1].Place.placed = false;
  StampShape(state, 1, true, true);
  EXPECT_EQ(state.NestBlocks.Item[1].m, TBooleanMatrix(61, 61, 5));
}

}  // namespace
}  // namespace rirezod
