/*
 * Rebuilds the outline of each placed shape from its Bézier nodes as polylines in sheet
 * millimetres, then raises gtest failures where a placement breaks the rules.
 * ExpectSoundPlacements drives it: PlaceOutline samples, turns and moves a shape, and bounding
 * boxes then rule out pairs too far apart to matter. OutlineDistance measures from edge to edge,
 * which cannot tell a shape lying well inside another from one lying outside, so InsideFilledArea
 * settles containment separately. The shapes must have been prepared already, because the turn is
 * made about the centre stored in their first subpath.
 */
#include "TrueOutlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace rirezod::test {
namespace {

struct TPoint {
  double x = 0;
  double y = 0;
};

struct TBox {
  // The edges start inverted, so the first Add sets all four. A box without points stays inverted
  // and is not Near any box of ordinary size.
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;

  void Add(TPoint p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  /// Whether the two boxes come within `gap` of each other.
  [[nodiscard]] bool Near(const TBox& other, double gap) const {
    // The gap is tested on each axis by itself. False therefore proves a distance above the gap,
    // but true proves nothing: boxes 3 apart in x and 4 in y pass a gap of 4 although they are 5
    // apart.
    return left <= other.right + gap && other.left <= right + gap && bottom <= other.top + gap &&
           other.bottom <= top + gap;
  }
};

struct TPolyline {
  std::vector<TPoint> points;
  TBox box;
  // Contours with the same number are counted even-odd together, which is how a hole cuts its own
  // member only.
  int member = 0;
};

/// A placed shape's outline on its sheet: one polyline per subpath.
struct TPlacedOutline {
  int shape = 0;
  int sheet = 0;
  std::vector<TPolyline> contours;
  TBox box;
};

/// Samples a Bézier subpath finely: 32 points per cubic segment.
std::vector<TPoint> SampleBezier(const TBezierNodeArr& points) {
  std::vector<TPoint> line;
  if (points.empty()) return line;
  line.push_back({points[0].X, points[0].Y});
  // Neighbouring segments share an end node, hence the step of 3; 7 nodes make two segments and 1
  // + 2 · 32 = 65 points. Nodes left over after the last full segment are ignored.
  for (std::size_t k = 0; k + 3 < points.size(); k += 3) {
    for (int i = 1; i <= 32; ++i) {
      const double t = i / 32.0;
      const double u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      line.push_back({a * points[k].X + b * points[k + 1].X + c * points[k + 2].X + d * points[k + 3].X,
                      a * points[k].Y + b * points[k + 1].Y + c * points[k + 2].Y + d * points[k + 3].Y});
    }
  }
  return line;
}

/// The outline as read, turned about the shape's centre by its preferred
/// orientation plus its placement angle, with the centre on its placement cell.
TPlacedOutline PlaceOutline(const TNestOneRec& shape, int index) {
  TPlacedOutline outline;
  outline.shape = index;
  outline.sheet = shape.Place.sheetNo;
  // Sbp counts from 1 and the centre is held in 1/10000 mm. The first subpath's centre serves for
  // all the contours, so that the shape turns as one piece.
  const double centreX = shape.Sbp[1].Center.x / 10000.0;
  const double centreY = shape.Sbp[1].Center.y / 10000.0;
  // OptimalAngle is in degrees, while Place.a is added as radians.
  const double turn = shape.OptimalAngle * std::numbers::pi / 180 + shape.Place.a;
  const double c = std::cos(turn), s = std::sin(turn);
  for (int k = 1; k <= shape.SbpBezCount; ++k) {
    TPolyline line{SampleBezier(shape.SbpBez[k].Bezier), {}, shape.SbpBez[k].Member};
    for (TPoint& p : line.points) {
      const double dx = p.x - centreX, dy = p.y - centreY;
      // dx and dy were taken before p is overwritten, so both new coordinates come from the old
      // point. A quarter turn takes the offset (1, 0) to (0, 1).
      p = {shape.Place.x + dx * c - dy * s, shape.Place.y + dx * s + dy * c};
      line.box.Add(p);
      outline.box.Add(p);
    }
    outline.contours.push_back(std::move(line));
  }
  return outline;
}

double PointSegmentDistance(TPoint p, TPoint a, TPoint b) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double length = ex * ex + ey * ey;
  // `length` is the squared length. Clamping t keeps the foot on the segment: for p (7, 4) and the
  // segment (0, 0)–(4, 0), t = 28/16 becomes 1 and the distance is 5. A segment of length zero, as
  // when a closed path repeats its first point, would divide by zero and is measured as the point
  // a.
  const double t = length == 0 ? 0 : std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / length, 0.0, 1.0);
  const double dx = a.x + t * ex - p.x, dy = a.y + t * ey - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Twice the signed area of the triangle o, a, b: positive when it runs counterclockwise, zero when
// the three are collinear.
double Cross(TPoint o, TPoint a, TPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double SegmentDistance(TPoint a, TPoint b, TPoint c, TPoint d) {
  const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  // Only a true crossing, with the ends of each segment strictly on opposite sides of the other,
  // is caught here. Segments that touch or overlap in line get their 0 from the end point
  // distances below, and for segments that do not meet the nearest pair always includes an end
  // point.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
  return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d),
                   PointSegmentDistance(c, a, b), PointSegmentDistance(d, a, b)});
}

/// The distance of two outlines (closing each subpath), or `limit` when they
/// are at least that far apart.
double OutlineDistance(const TPlacedOutline& first, const TPlacedOutline& second, double limit) {
  double nearest = limit;
  for (const TPolyline& p : first.contours) {
    for (const TPolyline& q : second.contours) {
      if (!p.box.Near(q.box, limit)) continue;
      for (std::size_t i = 0; i < p.points.size(); ++i) {
        // The modulo joins the last point to the first, so a subpath is closed whether or not it
        // repeats its start.
        const TPoint a = p.points[i], b = p.points[(i + 1) % p.points.size()];
        TBox segment;
        segment.Add(a);
        segment.Add(b);
        // `nearest` only shrinks, so this test gets stricter as closer edges turn up. An edge
        // skipped here could not have lowered the result.
        if (!segment.Near(q.box, nearest)) continue;
        for (std::size_t j = 0; j < q.points.size(); ++j) {
          nearest = std::min(nearest, SegmentDistance(a, b, q.points[j], q.points[(j + 1) % q.points.size()]));
        }
      }
    }
  }
  return nearest;
}

/// Whether `p` lies in the filled area: inside some member's contours, counted even-odd.
bool InsideFilledArea(TPoint p, const TPlacedOutline& outline) {
  std::map<int, bool> inside;
  for (const TPolyline& contour : outline.contours) {
    const std::vector<TPoint>& line = contour.points;
    bool& in = inside[contour.member];
    // For an empty contour j wraps round to a huge index, but the loop condition fails before it
    // is used.
    for (std::size_t i = 0, j = line.size() - 1; i < line.size(); j = i++) {
      // Counts the edges that a ray from p towards +x crosses. Comparing with > at both ends makes
      // a corner at p's height belong to one side only, so it is not counted twice, and it leaves
      // out horizontal edges, whose division would be by zero.
      if ((line[i].y > p.y) != (line[j].y > p.y) &&
          p.x < (line[j].x - line[i].x) * (p.y - line[i].y) / (line[j].y - line[i].y) + line[i].x) {
        in = !in;
      }
    }
  }
  // Members are united rather than counted together, so a point covered by two overlapping members
  // still counts as filled.
  return std::any_of(inside.begin(), inside.end(), [](const auto& member) { return member.second; });
}

/// Whether some contour of `a` starts inside the filled area of `b`.
bool AnyContourInside(const TPlacedOutline& a, const TPlacedOutline& b) {
  // One point per contour is enough where the outlines do not cross, since a contour is then
  // wholly inside or wholly outside. Crossings show up as a distance of 0 instead.
  return std::any_of(a.contours.begin(), a.contours.end(), [&](const TPolyline& contour) {
    return !contour.points.empty() && InsideFilledArea(contour.points[0], b);
  });
}

bool AllContoursInside(const TPlacedOutline& a, const TPlacedOutline& b) {
  return std::all_of(a.contours.begin(), a.contours.end(), [&](const TPolyline& contour) {
    return std::all_of(contour.points.begin(), contour.points.end(),
                       [&](TPoint p) { return InsideFilledArea(p, b); });
  });
}

}  // namespace

double ExpectSoundPlacements(const TNestEngineState& state, const TSoundness& rules) {
  const TNestParams& params = state.NestParams;
  // Sampling errors must not fail a sound result, so a floor of 3 mm is tested as 2.85 mm.
  const double floor = rules.floor - SamplingSlack;
  const double margin = rules.sheetMargin + SamplingSlack;
  // The container is shape 1. Without container mode the value 0 matches no shape, as shape
  // numbers start at 1.
  const int container = params.ContainerMode ? 1 : 0;
  std::vector<TPlacedOutline> placed;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    if (state.NestShapes.Shape[i].Place.placed) placed.push_back(PlaceOutline(state.NestShapes.Shape[i], i));
  }
  // Starting above the floor lets the result tell how much room is left: with a floor of 3 mm,
  // gaps up to 7 mm are reported.
  double closest = 2 * rules.floor + 1;
  for (const TPlacedOutline& a : placed) {
    EXPECT_LE(a.sheet, state.NestBlocks.Count);
    EXPECT_TRUE(a.box.left >= -margin && a.box.bottom >= -margin && a.box.right <= params.MediaWidth + margin &&
                a.box.top <= params.MediaHeight + margin)
        << "shape " << a.shape << " spans " << a.box.left << ".." << a.box.right << " x " << a.box.bottom
        << ".." << a.box.top;
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TPlacedOutline& a = placed[i];
    if (a.shape == container) continue;
    if (container != 0) {
      // `placed` keeps the order of the shape numbers, so a placed container comes first. For the
      // same reason it cannot turn up as `b` in the pair loop below.
      const TPlacedOutline& holder = placed.front();
      EXPECT_TRUE(AllContoursInside(a, holder)) << "shape " << a.shape << " off the container's material";
      // A shape that surrounds a hole can have all its own points on material, so the hole's
      // contour is looked for inside the shape as well.
      EXPECT_FALSE(AnyContourInside(holder, a)) << "shape " << a.shape << " over a hole of the container";
      EXPECT_GE(OutlineDistance(a, holder, floor), floor) << "shape " << a.shape << " near the container's edge";
    }
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const TPlacedOutline& b = placed[j];
      // A skipped pair is farther apart than the closest so far and could not lower it. A shape
      // lying inside another has overlapping boxes, so it still reaches the containment tests.
      if (a.sheet != b.sheet || !a.box.Near(b.box, closest)) continue;
      const double distance = OutlineDistance(a, b, closest);
      closest = std::min(closest, distance);
      EXPECT_GE(distance, floor) << "shapes " << a.shape << " and " << b.shape;
      EXPECT_FALSE(AnyContourInside(a, b)) << "shape " << a.shape << " in " << b.shape;
      EXPECT_FALSE(AnyContourInside(b, a)) << "shape " << b.shape << " in " << a.shape;
    }
  }
  return closest;
}

}  // namespace rirezod::test
