/*
 * Checks the analysis that finds a shape's characteristic points, its preferred orientation and
 * its list of candidate rotations. The first test calls FindCharacteristicPoints directly on
 * hand-made nodes; the others run the whole preparation and look at OptimalAngle and AnglesSRR.
 * OptimalAngle is compared in degrees, the candidate angles in radians. Both the points and the
 * candidates are numbered from 1.
 */
#include "prepare/ShapeAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "PrepareTestShapes.h"
#include "model/VectorAngle.h"
#include "prepare/PrepareShapes.h"
#include "prepare/RotateShape.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

constexpr double pi = std::numbers::pi;
using Polyline = std::vector<std::pair<double, double>>;

/// A shape whose subpaths hold the given nodes (mm) as unrotated offsets from
/// the centre, as the preparation leaves them before the analysis.
TNestOneRec WithOffsets(const std::vector<Polyline>& subpaths) {
  TNestOneRec shape;
  shape.SbpCount = static_cast<Integer>(subpaths.size());
  for (const Polyline& polyline : subpaths) {
    TNestSbpOneRec subpath;
    for (const auto& [x, y] : polyline) {
      TNestNode node;
      // Nodes are integers with 10000 units to the millimetre, and the cast truncates toward zero:
      // 9.5 mm becomes 95000.
      node.x = static_cast<Integer>(x * 10000);
      node.y = static_cast<Integer>(y * 10000);
      // Comes after x and y are set, because the polar form has to describe the final offsets.
      SetPolarForm(node);
      subpath.Node.push_back(node);
    }
    subpath.NodeCount = static_cast<Integer>(subpath.Node.size());
    shape.Sbp.push_back(subpath);
  }
  return shape;
}

TEST(FindCharacteristicPoints, TakesTheNearestNodeToEachReferenceEarlierFirst) {
  struct Case {
    const char* name;
    std::vector<Polyline> subpaths;
    // Entry 0 stays empty so that the indices match CPS, which is read from 1 to 8.
    std::pair<double, double> expected[9];  // mm, 1-based
  };
  // In the first case the left side's middle (-50, 0) is 10 mm from both (-50, -10) and (-50, 10),
  // so the earlier node is expected as point 7. Point 6 belongs to (0, -10), yet (1, 9) from the
  // second subpath is nearest, at about 19 mm against 50 for the corners. In the second case Left
  // + Right is -10 + 30 = 20, so points 5 and 6 are expected at x = 20, not at the middle, 10.
  const Case cases[] = {
      {"a centred rectangle: ties keep the earlier node; every subpath is searched",
       {{{-50, -10}, {-50, 10}, {50, 10}, {50, -10}, {-50, -10}}, {{0, 9.5}, {1, 9}}},
       {{},
        {-50, -10},
        {-50, 10},
        {50, -10},
        {50, 10},
        {0, 9.5},
        {1, 9},
        {-50, -10},
        {50, 10}}},
      {"off the centre: the side references use Left + Right and Bottom + Top",
       {{{-10, -5}, {-10, 5}, {0, 5}, {10, 5}, {20, 5}, {30, 5}, {30, -5}, {20, -5}, {10, -5},
         {0, -5}, {-10, -5}}},
       {{}, {-10, -5}, {-10, 5}, {30, -5}, {30, 5}, {20, 5}, {20, -5}, {-10, -5}, {30, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestOneRec shape = WithOffsets(c.subpaths);
    FindCharacteristicPoints(shape);
    for (int i = 1; i <= 8; ++i) {
      SCOPED_TRACE(i);
      const TNestNode& point = shape.CPS[i];
      EXPECT_EQ(point.x, static_cast<Integer>(c.expected[i].first * 10000));
      EXPECT_EQ(point.y, static_cast<Integer>(c.expected[i].second * 10000));
      // q is in millimetres although x and y are in node units. The comparison is exact, so a
      // change in how q is computed can fail here through rounding alone.
      EXPECT_EQ(point.q, std::sqrt(point.x / 10000.0 * (point.x / 10000.0) +
                                   point.y / 10000.0 * (point.y / 10000.0)));
      EXPECT_EQ(point.a, VectorAngle(0, 0, point.x, point.y));
    }
  }
}

/// A 100 × 20 mm rectangle turned by `degrees` about its centre, as a polygon.
TNestOneRec TurnedRectangle(double degrees) {
  const double t = degrees * pi / 180;
  auto turned = [t](double x, double y) {
    return TBezierNode{x * std::cos(t) - y * std::sin(t), x * std::sin(t) + y * std::cos(t)};
  };
  const TBezierNode a = turned(-50, -10), b = turned(50, -10), c = turned(50, 10),
                    d = turned(-50, 10);
  // ShapeOf takes size and centre from this box, so it must enclose the turned corners. At 30° it
  // is about 96.6 × 67.3 mm, still centred on (0, 0).
  const TNestRect box{std::fmin(std::fmin(a.X, b.X), std::fmin(c.X, d.X)),
                      std::fmax(std::fmax(a.X, b.X), std::fmax(c.X, d.X)),
                      std::fmin(std::fmin(a.Y, b.Y), std::fmin(c.Y, d.Y)),
                      std::fmax(std::fmax(a.Y, b.Y), std::fmax(c.Y, d.Y))};
  // The first corner is repeated because PolygonSubpath adds no closing segment itself.
  return test::ShapeOf({test::PolygonSubpath({a, b, c, d, a})}, box);
}

int Width(const TNestRectInt& rect) { return rect.Right - rect.Left; }
int Height(const TNestRectInt& rect) { return rect.Top - rect.Bottom; }

TEST(AnalyzeRotations, PreferredOrientationLaysTheShapeDownUnlessFixed) {
  struct Case {
    const char* name;
    TNestOneRec shape;
    int userAttr;
    Word fixAngle;
    double expectedDegrees;
    bool lyingAtFirstCandidate;
  };
  // The expected angle is the turn applied to the shape as given: one already at 30° needs 150°
  // more to lie flat at 180°. Attributes 0x211 to 0x511 differ only in the digit that selects the
  // object's own rotation rule.
  const Case cases[] = {
      {"lying stays lying", test::RectangleShape(100, 20), UserAttrDefault, 0, 0, true},
      {"upright ends lying", test::RectangleShape(20, 100), UserAttrDefault, 0, 90, true},
      {"turned by 30° is turned back", TurnedRectangle(30), UserAttrDefault, 0, 150, true},
      {"per-object No still lays it down", test::RectangleShape(20, 100), 0x211, 0, 90, true},
      {"per-object 90 keeps it", test::RectangleShape(20, 100), 0x311, 0, 0, false},
      {"per-object 180 keeps it", test::RectangleShape(20, 100), 0x411, 0, 0, false},
      {"per-object 360 keeps it", test::RectangleShape(20, 100), 0x511, 0, 0, false},
      {"the window's 90 deg keeps it", test::RectangleShape(20, 100), UserAttrDefault, 1, 0,
       false},
      {"the window's 360 deg keeps it", test::RectangleShape(20, 100), UserAttrDefault, 3, 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestOneRec shape = c.shape;
    shape.UserAttr = c.userAttr;
    TNestParams params = test::DefaultParams();
    params.FixAngle = c.fixAngle;
    const TNestOneRec prepared = test::Prepared(shape, params);
    // The search works on truncated bounds, so the best step may lie a degree off.
    EXPECT_NEAR(prepared.OptimalAngle, c.expectedDegrees, 1.0);
    // Stops the test here if there is no candidate, since entry 1 is read next.
    ASSERT_GE(prepared.AnglesSRR.Count, 1);
    const TNestRectInt& first = prepared.AnglesSRR.Item[1].Rect;
    EXPECT_EQ(Width(first) > Height(first), c.lyingAtFirstCandidate);
  }
}

TEST(AnalyzeRotations, CandidateCountsAndStepsFollowTheRotationRule) {
  struct Case {
    const char* name;
    double width, height;
    int userAttr;
    Word fixAngle;
    int expectedCount;
  };
  // The step is a full turn divided by the count: 24 candidates are 15° apart, 36 are 10° apart.
  // Side ratios of 2.75 (55 × 20) and 2 (40 × 20) lie on either side of the elongation limit, so
  // these rows fail if the limit moves past one of them.
  const Case cases[] = {
      {"100 × 20 is elongated: quarter turns", 100, 20, UserAttrDefault, 0, 4},
      {"upright 20 × 100 too", 20, 100, UserAttrDefault, 0, 4},
      {"55 × 20 is elongated", 55, 20, UserAttrDefault, 0, 4},
      {"40 × 20 is not", 40, 20, UserAttrDefault, 0, 24},
      {"a 50 × 50 square: 15° steps", 50, 50, UserAttrDefault, 0, 24},
      {"per-object No: 36 even when elongated", 100, 20, 0x211, 0, 36},
      {"per-object 90", 50, 50, 0x311, 0, 4},
      {"per-object 180", 50, 50, 0x411, 0, 2},
      {"per-object 360", 50, 50, 0x511, 0, 1},
      {"the window's 90 deg", 50, 50, UserAttrDefault, 1, 4},
      {"the window's 180 deg", 50, 50, UserAttrDefault, 2, 2},
      {"the window's 360 deg", 50, 50, UserAttrDefault, 3, 1},
      {"the object's rule wins over the window's", 50, 50, 0x211, 3, 36},
      {"rotation bits 0 follow the window", 50, 50, 0x011, 2, 2},
      {"bits no menu sets: the angle 0 alone", 50, 50, 0x611, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestOneRec shape = test::RectangleShape(c.width, c.height);
    shape.UserAttr = c.userAttr;
    TNestParams params = test::DefaultParams();
    params.FixAngle = c.fixAngle;
    TNestOneRec prepared = test::Prepared(shape, params);
    const TNestAngleRect& angles = prepared.AnglesSRR;
    ASSERT_EQ(angles.Count, c.expectedCount);
    // One entry more than Count, because entry 0 is not a candidate.
    ASSERT_EQ(angles.Item.size(), static_cast<std::size_t>(c.expectedCount) + 1);
    for (int i = 1; i <= c.expectedCount; ++i) {
      SCOPED_TRACE(i);
      // The first candidate is the angle 0; with 24 of them the second is 2π / 24, about 0.262 rad
      // or 15°.
      EXPECT_NEAR(angles.Item[i].Value, (i - 1) * 2 * pi / c.expectedCount, 1e-12);
      // Each angle is measured from the unrotated shape, not from the previous turn, so the loop
      // can go from one candidate to the next without resetting. The bounds found afresh must
      // equal the stored ones exactly.
      RotateShape(prepared, angles.Item[i].Value);
      const TNestRectInt bounds = OutlineBounds(prepared);
      EXPECT_EQ(angles.Item[i].Rect.Left, bounds.Left);
      EXPECT_EQ(angles.Item[i].Rect.Right, bounds.Right);
      EXPECT_EQ(angles.Item[i].Rect.Bottom, bounds.Bottom);
      EXPECT_EQ(angles.Item[i].Rect.Top, bounds.Top);
    }
  }
}

TEST(AnalyzeRotations, QuarterTurnsOfTheLyingRectangle) {
  const TNestOneRec prepared = test::Prepared(test::RectangleShape(100, 20), test::DefaultParams());
  const TNestAngleRect& angles = prepared.AnglesSRR;
  ASSERT_EQ(angles.Count, 4);
  EXPECT_EQ(angles.Item[1].Value, 0);
  EXPECT_EQ(angles.Item[2].Value, pi / 2);
  EXPECT_EQ(angles.Item[3].Value, pi);
  // Allows for a rounding difference of a few last digits, unlike the exact comparisons above.
  EXPECT_DOUBLE_EQ(angles.Item[4].Value, 3 * pi / 2);
  // About the centre, in whole millimetres, a millimetre short where truncated.
  for (int i : {1, 3}) {
    EXPECT_NEAR(Width(angles.Item[i].Rect), 100, 1);
    EXPECT_NEAR(Height(angles.Item[i].Rect), 20, 1);
    EXPECT_NEAR(angles.Item[i].Rect.Left, -50, 1);
  }
  for (int i : {2, 4}) {
    EXPECT_NEAR(Width(angles.Item[i].Rect), 20, 1);
    EXPECT_NEAR(Height(angles.Item[i].Rect), 100, 1);
  }
  // The shape is left turned to the last candidate.
  const TNestRectInt now = OutlineBounds(prepared);
  // Top tells a quarter turn from a lying position: about 50 mm here, about 10 mm at candidates 1
  // and 3.
  EXPECT_EQ(now.Top, angles.Item[4].Rect.Top);
}

TEST(AnalyzeRotations, TheContainerKeepsItsOrientation) {
  TNestEngineState state =
      test::StateWith({test::RectangleShape(20, 100), test::RectangleShape(20, 100)});
  // Both shapes are identical, so only the container role of shape 1 can explain why it stays
  // upright while shape 2 is turned by 90°.
  state.NestParams.ContainerMode = true;
  test::TRecordingHost host;
  PrepareShapes(state, host);
  const TNestOneRec& container = state.NestShapes.Shape[1];
  EXPECT_EQ(container.OptimalAngle, 0);
  EXPECT_EQ(container.AnglesSRR.Count, 4);  // elongated, like any shape
  EXPECT_GT(Height(container.AnglesSRR.Item[1].Rect), Width(container.AnglesSRR.Item[1].Rect));
  EXPECT_NEAR(state.NestShapes.Shape[2].OptimalAngle, 90, 1.0);
}

}  // namespace
}  // namespace rirezod
