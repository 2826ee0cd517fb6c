#include "prepare/PrepareShapes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "PrepareTestShapes.h"
#include "model/VectorAngle.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(PrepareShapes, ReportsProgressPerShapeThenPerSubpath) {
  TNestOneRec four = test::ShapeOf({test::RectangleSubpath(0, 10, 0, 10), test::RectangleSubpath(0, 1, 0, 1),
                                    test::RectangleSubpath(2, 3, 0, 1), test::RectangleSubpath(4, 5, 0, 1)},
                                   {0, 10, 0, 10});
  TNestEngineState state = test::StateWith({four, test::RectangleShape(10, 10)});
  test::TRecordingHost host;
  PrepareShapes(state, host);
  // First pass 1/2, 2/2; second pass 0.125, 0.25, 0.375, 0.5 for the first
  // shape's subpaths, then 1 for the second shape's only subpath.
  EXPECT_THAT(host.progress, ElementsAre(50, 100, 12, 25, 37, 50, 100));
}

TEST(PrepareShapes, MakesNodesOffsetsFromTheCentreInPolarForm) {
  // A Bézier square with a node halfway along its bottom edge, centred at (25, 15).
  TNestSbpOneRec square = test::PolygonSubpath({{20, 10}, {25, 10}, {30, 10}, {30, 20}, {20, 20}, {20, 10}});
  TNestOneRec shape = test::ShapeOf({square, test::RectangleSubpath(22, 28, 12, 18)}, {20, 30, 10, 20});
  shape.UserAttr = 0x510;  // "360": no turn at all, and no "Nest" bit: prepared all the same
  TNestEngineState state = test::StateWith({shape});
  test::TRecordingHost host;
  PrepareShapes(state, host);
  const TNestOneRec& prepared = state.NestShapes.Shape[1];
  EXPECT_EQ(prepared.Sbp[1].Center.x, 250000);
  EXPECT_EQ(prepared.Sbp[1].Center.y, 150000);
  EXPECT_EQ(prepared.Sbp[2].Center.x, 250000);
  // The Bézier subpath loses the collinear node, the rectangle keeps its five.
  ASSERT_EQ(prepared.Sbp[1].NodeCount, 5);
  ASSERT_EQ(prepared.Sbp[2].NodeCount, 5);
  const TNestNode& corner = prepared.Sbp[1].Node[1];  // (30, 10) about (25, 15)
  EXPECT_EQ(corner.q, std::sqrt(5.0 * 5.0 + 5.0 * 5.0));
  EXPECT_EQ(corner.a, VectorAngle(0, 0, 50000, -50000));
  // Turned to angle 0, the only candidate, the nodes are whole millimetres,
  // truncated toward zero: the corners at ±3 mm may come out a millimetre short.
  ASSERT_EQ(prepared.AnglesSRR.Count, 1);
  const std::pair<int, int> corners[] = {{-3, -3}, {-3, 3}, {3, 3}, {3, -3}, {-3, -3}};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const TNestNode& node = prepared.Sbp[2].Node[k];
    EXPECT_TRUE(node.x == corners[k].first || node.x == corners[k].first * 2 / 3);
    EXPECT_TRUE(node.y == corners[k].second || node.y == corners[k].second * 2 / 3);
  }
  EXPECT_DOUBLE_EQ(prepared.Original.Scale, 100 + 36);
}

TEST(PrepareShapes, BuildsTheRunWideBrushAndColourGroups) {
  TNestOneRec red = test::RectangleShape(10, 10);
  red.Original.Color = 0x0000FF;
  TNestOneRec blue = test::RectangleShape(10, 10);
  blue.Original.Color = 0xFF0000;
  TNestEngineState state = test::StateWith({red, blue, red});
  state.NestParams.MinDistance = 1;
  state.NestParams.ByColor = 1;
  test::TRecordingHost host;
  PrepareShapes(state, host);
  EXPECT_EQ(state.DiscBrush.size(), 5u);
  EXPECT_EQ(state.NestColorOrder.Count, 2);
}

TEST(PrepareShapes, AShapeWithoutAnOutlineGetsNoRotation) {
  const double huge = 1e6;  // mm
  TNestOneRec noSubpath = test::RectangleShape(10, 10);
  noSubpath.SbpCount = 0;
  noSubpath.Sbp.clear();
  TNestOneRec emptyBezier = test::ShapeOf({test::PolygonSubpath({})}, {0, 10, 0, 10});
  TNestOneRec farPoint =
      test::ShapeOf({test::PolygonSubpath({{0, 0}, {huge, 0}, {0, 1}, {0, 0}})}, {0, 10, 0, 10});
  TNestOneRec farCentre = test::RectangleShape(10, 10);
  farCentre.Original.CenterX = huge;
  TNestOneRec offsetBeyondRange = test::RectangleShape(10, 10, 200000, 0);
  offsetBeyondRange.Original.CenterX = -200000;
  struct Case {
    const char* name;
    TNestOneRec shape;
  };
  const Case cases[] = {
      {"no subpath", noSubpath},
      {"a Bézier subpath without points", emptyBezier},
      {"a point beyond the Integer range", farPoint},
      {"a centre beyond the Integer range", farCentre},
      {"an offset from the centre beyond the Integer range", offsetBeyondRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state = test::StateWith({c.shape, test::RectangleShape(10, 10)});
    state.NestShapes.Shape[1].AnglesSRR = {3, std::vector<TNestAngleOneRect>(4)};  // a stale run
    test::TRecordingHost host;
    PrepareShapes(state, host);
    const TNestOneRec& broken = state.NestShapes.Shape[1];
    EXPECT_EQ(broken.AnglesSRR.Count, 0);
    EXPECT_EQ(broken.AnglesSRR.Item.size(), 1u);
    EXPECT_EQ(broken.OptimalAngle, 0);
    EXPECT_EQ(state.NestShapes.Shape[2].AnglesSRR.Count, 24);  // the others are prepared
    EXPECT_EQ(host.progress.back(), 100);
  }
}

TEST(PrepareShapes, PreparingAgainGivesTheSameResult) {
  // A second run with unchanged settings keeps each working outline as the
  // first run left it: the preparation must rebuild everything from it.
  TNestSbpOneRec arch;
  arch.Attr = SbpAttrClosed | SbpAttrBezier | SbpAttrPositive;
  arch.Bezier = {{0, 0}, {0, 40}, {40, 40}, {40, 0}, {40, 0}, {0, 0}, {0, 0}};
  arch.BezierCount = 7;
  TNestEngineState state =
      test::StateWith({test::ShapeOf({arch}, {0, 40, 0, 30}), test::RectangleShape(30, 12, 5, 7)});
  test::TRecordingHost host;
  PrepareShapes(state, host);
  const TNestRecords first = state.NestShapes;
  PrepareShapes(state, host);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    const TNestOneRec& before = first.Shape[i];
    const TNestOneRec& after = state.NestShapes.Shape[i];
    EXPECT_EQ(test::Points(after.Sbp[1]), test::Points(before.Sbp[1]));
    EXPECT_EQ(after.OptimalAngle, before.OptimalAngle);
    EXPECT_EQ(after.Original.Scale, before.Original.Scale);
    ASSERT_EQ(after.AnglesSRR.Count, before.AnglesSRR.Count);
    for (int k = 1; k <= after.AnglesSRR.Count; ++k) {
      EXPECT_EQ(after.AnglesSRR.Item[k].Value, before.AnglesSRR.Item[k].Value);
      EXPECT_EQ(after.AnglesSRR.Item[k].Rect.Top, before.AnglesSRR.Item[k].Rect.Top);
      EXPECT_EQ(after.AnglesSRR.Item[k].Rect.Left, before.AnglesSRR.Item[k].Rect.Left);
    }
  }
}

}  // namespace
}  // namespace rirezod
