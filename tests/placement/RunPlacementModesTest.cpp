// Colour separation and container mode of the placement stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "placement/PlacementFixtures.h"
#include "placement/RunPlacement.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

using test::PlacedRect;
using test::PlacedShapes;

TEST(RunPlacement, ColoursOnDifferentSheetsNeverShareASheet) {
  // Two colours of three squares each, interleaved by index; one sheet could hold all six.
  TNestEngineState state = test::PlacementState(test::GrowingSquares(6, 20), 500, 500);
  state.NestParams.ByColor = 1;
  test::SetColorGroups(state, {{1, 3, 5}, {2, 4, 6}});
  test::TRecordingHost host;
  RunPlacement(state, host);
  ASSERT_EQ(PlacedShapes(state).size(), 6U);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(state.NestShapes.Shape[i].Place.sheetNo, i % 2 == 1 ? 1 : 2) << "shape " << i;
  }
  EXPECT_FALSE(state.NestBlocks.Item[1].EnableToPlace);
}

/// An arch 80 wide and 40 high whose legs leave a hollow of 40 × 20 at the bottom.
test::TPolygon Arch() {
  return {{-40, -20}, {-40, 20}, {40, 20},   {40, -20}, {20, -20},
          {20, 0},    {-20, 0},  {-20, -20}, {-40, -20}};
}

TEST(RunPlacement, OneSheetWithoutMixKeepsTheNextColourAboveTheFormer) {
  // The arch is nested first; a small square of the next colour fits into its
  // hollow unless the columns below the arch are closed.
  struct Case {
    const char* name;
    int byColor;
    bool underTheArch;
  };
  for (const Case& c : {Case{"one sheet", 2, true}, Case{"one sheet without mix", 3, false}}) {
    SCOPED_TRACE(c.name);
    TNestEngineState state = test::PlacementState(
        {test::PreparedShape({Arch()}), test::PreparedRectangle(10, 10)}, 100, 200, 2);
    state.NestParams.ByColor = static_cast<Word>(c.byColor);
    test::SetColorGroups(state, {{1}, {2}});
    test::TRecordingHost host;
    RunPlacement(state, host);
    ASSERT_EQ(PlacedShapes(state).size(), 2U);
    const TNestRectInt arch = PlacedRect(state.NestShapes.Shape[1]);
    const TNestRectInt square = PlacedRect(state.NestShapes.Shape[2]);
    EXPECT_EQ(square.Right < arch.Right && square.Top < arch.Top, c.underTheArch);
    EXPECT_EQ(state.NestShapes.Shape[2].Place.sheetNo, 1);
    // After the rule, the hollow's cells are occupied down to row 1.
    const TNestPlacedShape& at = state.NestShapes.Shape[1].Place;
    EXPECT_EQ(state.NestBlocks.Item[1].m.Get(at.x, 1), !c.underTheArch);
  }
}

/// An L of 200 × 100 whose top-right quarter is cut away.
test::TPolygon LShape() {
  return {{-100, -50}, {-100, 50}, {0, 50}, {0, 0}, {100, 0}, {100, -50}, {-100, -50}};
}

double DistanceToSegment(double px, double py, TNestNodeSimple a, TNestNodeSimple b) {
  const double ex = b.x - a.x;
  const double ey = b.y - a.y;
  const double t = std::clamp(((px - a.x) * ex + (py - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
  const double dx = a.x + t * ex - px;
  const double dy = a.y + t * ey - py;
  return std::sqrt(dx * dx + dy * dy);
}

/// Whether point (x, y) lies inside the L and at least `margin` from its outline.
bool InsideL(double x, double y, double margin) {
  const bool inside =
      (x > -100 && x < 100 && y > -50 && y < 0) || (x > -100 && x < 0 && y > -50 && y < 50);
  const test::TPolygon l = LShape();
  double nearest = 1e9;
  for (std::size_t k = 0; k + 1 < l.size(); ++k)
    nearest = std::min(nearest, DistanceToSegment(x, y, l[k], l[k + 1]));
  return inside && nearest >= margin;
}

TEST(RunPlacement, ContainerModeNestsInsideTheContainerOnly) {
  std::vector<TNestOneRec> shapes = {test::PreparedShape({LShape()})};
  for (int k = 0; k < 30; ++k) shapes.push_back(test::PreparedRectangle(20, 20, 4));
  TNestEngineState state = test::PlacementState(shapes, 1000, 1000, 5);
  state.NestParams.ContainerMode = true;
  test::TRecordingHost host;
  RunPlacement(state, host);
  ASSERT_FALSE(state.NestError);
  EXPECT_EQ(state.NestParams.MediaWidth, 220);
  EXPECT_EQ(state.NestParams.MediaHeight, 120);
  EXPECT_EQ(state.NestBlocks.Count, 1);
  const TNestOneRec& container = state.NestShapes.Shape[1];
  ASSERT_TRUE(container.Place.placed);
  const std::vector<int> placed = PlacedShapes(state);
  EXPECT_GT(placed.size(), 10U);
  EXPECT_LT(placed.size(), 31U);  // not all fit
  for (int i : placed) {
    if (i == 1) continue;
    const TNestRectInt r = PlacedRect(state.NestShapes.Shape[i]);
    for (int x = r.Left; x <= r.Right; ++x) {
      for (int y = r.Bottom; y <= r.Top; ++y) {
        ASSERT_TRUE(InsideL(x - container.Place.x, y - container.Place.y, 5))
            << "shape " << i << " at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace rirezod
