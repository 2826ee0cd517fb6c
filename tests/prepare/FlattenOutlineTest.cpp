/*
 * Checks the flattening of Bézier outlines at two levels. FlattenCurve is run on single curves,
 * where the number of appended points reveals how often it split. FlattenOutline is run on whole
 * shapes, whose nodes come out in 1/10000 mm with a rectangle in millimetres beside them. The
 * failure tests also pin down what a shape looks like when flattening stops halfway.
 */
#include "prepare/FlattenOutline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "PrepareTestShapes.h"

namespace rirezod {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using test::Points;

// Each call gets a fresh scratch and starts at depth 0, so the result holds only what this one
// curve appended. The curve's own ends are not among the points.
std::vector<TBezierNode> FlattenOne(TBezierNode p0, TBezierNode p1, TBezierNode p2,
                                    TBezierNode p3, double tolerance, int depthLimit = 5) {
  TFlatScratch scratch;
  scratch.Tolerance = tolerance;
  scratch.DepthLimit = depthLimit;
  FlattenCurve(scratch, p0, p1, p2, p3, 0);
  return scratch.Points;
}

// An arch whose halves, after the untested first split, each have control
// point distances d1 = 4, d2 = 3 (unnormalised) over a chord of squared length
// 13: flat when (d1 + d2)² = 49 ≤ 13·T.
constexpr TBezierNode ArchP0{0, 0}, ArchP1{0, 4}, ArchP2{4, 4}, ArchP3{4, 0};

// The first split is made untested and every final piece appends one point, so 2 is the least
// count and 2^(limit + 1) the greatest: 64 for limit 5, 8 for limit 2. At tolerance 3 the arch's
// halves compare 49 with 39 and split once more, giving 4; with d1² + d2² = 25 they would have
// passed as flat and given 2.
TEST(FlattenCurve, PointCountFollowsTheFlatnessTestAndTheDepthLimit) {
  struct Case {
    const char* name;
    TBezierNode p0, p1, p2, p3;
    double tolerance;
    int depthLimit;
    std::size_t expectedCount;
  };
  const Case cases[] = {
      {"arch, tolerance above 49/13: both halves flat", ArchP0, ArchP1, ArchP2, ArchP3, 3.8, 5, 2},
      {"arch, tolerance 3: (d1 + d2)² is compared, not d1² + d2²", ArchP0, ArchP1, ArchP2, ArchP3,
       3.0, 5, 4},
      {"curved with tolerance 0: every piece to the depth limit", ArchP0, ArchP1, ArchP2, ArchP3,
       0, 5, 64},
      {"depth limit 2 bounds the pieces at 8", ArchP0, ArchP1, ArchP2, ArchP3, 0, 2, 8},
      {"depth limit 0: the first split only", ArchP0, ArchP1, ArchP2, ArchP3, 0, 0, 2},
      {"collinear, evenly spaced: midpoints meet exactly", {0, 0}, {10, 0}, {20, 0}, {30, 0}, 0,
       5, 2},
      {"collinear, running back: split to the limit with tolerance 0", {0, 0}, {30, 0}, {-20, 0},
       {10, 0}, 0, 5, 64},
      {"collinear, running back: flat at a wide tolerance", {0, 0}, {30, 0}, {-20, 0}, {10, 0},
       400, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FlattenOne(c.p0, c.p1, c.p2, c.p3, c.tolerance, c.depthLimit).size(),
              c.expectedCount);
  }
}

TEST(FlattenCurve, AppendsOnlyCurveMidpoints) {
  // Flat after the first split: the points are the curve at t = 1/4 and 3/4.
  const std::vector<TBezierNode> points = FlattenOne(ArchP0, ArchP1, ArchP2, ArchP3, 100);
  ASSERT_EQ(points.size(), 2u);
  // At t = 1/4 the arch has x = 4 · (9 + 1)/64 = 0.625 and y = 4 · (27 + 9)/64 = 2.25. These
  // values are exact in binary, so plain equality holds.
  EXPECT_EQ(points[0].X, 0.625);
  EXPECT_EQ(points[0].Y, 2.25);
  EXPECT_EQ(points[1].X, 3.375);
  EXPECT_EQ(points[1].Y, 2.25);
}

TEST(FlattenOutline, RectangleSubpathBecomesFiveNodes) {
  TNestOneRec shape = test::ShapeOf({test::RectangleSubpath(10, 20, 5, 8)}, {10, 20, 5, 8});
  ASSERT_TRUE(FlattenOutline(shape, 5, 2.5));
  const TNestSbpOneRec& subpath = shape.Sbp[1];
  EXPECT_EQ(subpath.NodeCount, 5);
  EXPECT_THAT(Points(subpath), ElementsAre(Pair(100000, 50000), Pair(100000, 80000),
                                           Pair(200000, 80000), Pair(200000, 50000),
                                           Pair(100000, 50000)));
  EXPECT_EQ(subpath.Rect.Left, 10);
  EXPECT_EQ(subpath.Rect.Top, 8);
  EXPECT_EQ(subpath.Center.x, 150000);
  EXPECT_EQ(subpath.Center.y, 65000);
}

TEST(FlattenOutline, StraightSegmentsAddOnlyTheirEndsTruncatedTowardZero) {
  // The coordinates are chosen so that rounding would show: −0.00009 mm is −0.9 node units and
  // must become 0, not −1.
  TNestSbpOneRec polygon =
      test::PolygonSubpath({{-0.00009, 1.5}, {12.34567, -0.5}, {-3.00001, -7.25}, {-0.00009, 1.5}});
  TNestOneRec shape = test::ShapeOf({polygon}, {-3, 12, -7, 1});
  // The centre is taken from this field, not worked out from the points: −12345.6 units are cut to
  // −12345, where rounding would give −12346.
  shape.Original.CenterX = -1.23456;
  ASSERT_TRUE(FlattenOutline(shape, 5, 2.5));
  const TNestSbpOneRec& subpath = shape.Sbp[1];
  EXPECT_EQ(subpath.NodeCount, 4);
  EXPECT_THAT(Points(subpath), ElementsAre(Pair(0, 15000), Pair(123456, -5000),
                                           Pair(-30000, -72500), Pair(0, 15000)));
  // The rectangle is that of the points in millimetres, before truncation.
  EXPECT_EQ(subpath.Rect.Left, -3.00001);
  EXPECT_EQ(subpath.Rect.Right, 12.34567);
  EXPECT_EQ(subpath.Rect.Bottom, -7.25);
  EXPECT_EQ(subpath.Rect.Top, 1.5);
  EXPECT_EQ(subpath.Center.x, -12345);
}

TEST(FlattenOutline, CurvedSegmentAddsBoundedInteriorPointsBetweenItsEnds) {
  TNestSbpOneRec curve;
  curve.Attr = SbpAttrClosed | SbpAttrBezier | SbpAttrPositive;
  // Seven nodes make two cubic segments. The second has its control points on its ends, which
  // makes it the straight closing edge.
  curve.Bezier = {{0, 0}, {0, 400}, {400, 400}, {400, 0}, {400, 0}, {0, 0}, {0, 0}};
  curve.BezierCount = 7;
  TNestOneRec shape = test::ShapeOf({curve}, {0, 400, 0, 300});
  ASSERT_TRUE(FlattenOutline(shape, 5, 2.5));
  const TNestSbpOneRec& subpath = shape.Sbp[1];
  // Start, up to 64 interior points of the curve, its end, then the straight
  // closing segment's end.
  ASSERT_GT(subpath.NodeCount, 4);
  EXPECT_LE(subpath.NodeCount, 1 + 64 + 1 + 1);
  EXPECT_THAT(Points(subpath).front(), Pair(0, 0));
  // The closing edge adds only its own end, so the last node but one is the end of the curve, 400
  // mm.
  EXPECT_THAT(Points(subpath)[subpath.NodeCount - 2], Pair(4000000, 0));
  EXPECT_EQ(subpath.Rect.Left, 0);
  EXPECT_EQ(subpath.Rect.Right, 400);
  EXPECT_EQ(subpath.Rect.Bottom, 0);
  EXPECT_GT(subpath.Rect.Top, 290);  // the arch's top, 300 mm, within the flatness bound
  EXPECT_LE(subpath.Rect.Top, 300);
}

TEST(FlattenOutline, FailsWithoutThrowingAndLeavesTheRestAsItWas) {
  const double huge = 1e6;  // mm: 10^10 node units do not fit an Integer
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    TNestSbpOneRec second;
    double centreX;
  };
  TNestSbpOneRec noPoints = test::PolygonSubpath({});
  TNestSbpOneRec fewerThanPromised = test::PolygonSubpath({{0, 0}, {5, 5}});
  // Only the array is cut; BezierCount keeps its larger value.
  fewerThanPromised.Bezier.resize(2);
  const Case cases[] = {
      {"a Bézier subpath without points", noPoints, 5},
      {"fewer points than BezierCount", fewerThanPromised, 5},
      {"a point beyond the Integer range", test::PolygonSubpath({{0, 0}, {huge, 0}, {0, 0}}), 5},
      {"a point that is not a number", test::PolygonSubpath({{0, 0}, {nan, 0}, {0, 0}}), 5},
      {"a rectangle beyond the Integer range", test::RectangleSubpath(-huge, 0, 0, 1), 5},
  };
  // A recognisable node that flattening would overwrite, so finding it afterwards proves the
  // subpath was not touched.
  const TNestNode marker{7, 7, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestSbpOneRec third = test::RectangleSubpath(0, 1, 0, 1);
    TNestSbpOneRec second = c.second;
    second.Node = {marker};
    second.NodeCount = 1;
    third.Node = {marker};
    third.NodeCount = 1;
    // The bad subpath stands between two good ones: the first shows that finished work is kept,
    // the third that nothing after the failure is processed.
    TNestOneRec shape =
        test::ShapeOf({test::RectangleSubpath(0, 10, 0, 10), second, third}, {0, 10, 0, 10});
    EXPECT_FALSE(FlattenOutline(shape, 5, 2.5));
    EXPECT_EQ(shape.Sbp[1].NodeCount, 5);  // processed before the failure
    EXPECT_THAT(Points(shape.Sbp[2]), ElementsAre(Pair(7, 7)));
    EXPECT_THAT(Points(shape.Sbp[3]), ElementsAre(Pair(7, 7)));
  }
}

TEST(FlattenOutline, FailsOnACentreBeyondTheIntegerRange) {
  TNestOneRec shape = test::RectangleShape(10, 10);
  // This makes −3·10^9 node units, below the least 32-bit value of −2147483648.
  shape.Original.CenterY = -3e5;  // mm
  EXPECT_FALSE(FlattenOutline(shape, 5, 2.5));
  // Unlike a bad point in a later subpath, a bad centre stops the work before even the first
  // subpath gets nodes.
  EXPECT_EQ(shape.Sbp[1].NodeCount, 0);
}

}  // namespace
}  // namespace rirezod
