/*
 * Turns a shape's Bezier subpaths into filled polygons in outline units about the shape's centre,
 * and grows, places and measures such polygons. FilledArea flattens each subpath into chords,
 * fills the rings member by member, unites the members and then measures the result. GrownArea
 * offsets a finished area and measures it again, while PlacedPaths turns and shifts rings without
 * measuring them. Boxes and radius are derived from the paths, so they must be computed after the
 * paths are final.
 */
#include "placement/FilledArea.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rirezod {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

/// How far the round corners of a grown area may fall inside the true circle, mm.
constexpr double ArcTolerance = 0.01;
/// Half the width of the band that stands for an object without area, mm.
constexpr double StrokeHalfWidth = 0.05;

struct TLocalFrame {
  double centreX = 0;
  double centreY = 0;

  // Subtracting the centre before scaling puts it at the origin, the point that PlacedPaths turns
  // about.
  [[nodiscard]] IntPoint Map(TBezierNode p) const {
    return {static_cast<cInt>(std::llround((p.X - centreX) * OutlineUnitsPerMillimetre)),
            static_cast<cInt>(std::llround((p.Y - centreY) * OutlineUnitsPerMillimetre))};
  }
};

double PointSegmentDistance(TBezierNode p, TBezierNode a, TBezierNode b) {
  const double ex = b.X - a.X;
  const double ey = b.Y - a.Y;
  const double length = ex * ex + ey * ey;
  // The clamp keeps the foot on the segment, so a control point beyond an end is measured to that
  // end. When both ends coincide, the distance is to that single point.
  const double t =
      length == 0 ? 0 : std::clamp(((p.X - a.X) * ex + (p.Y - a.Y) * ey) / length, 0.0, 1.0);
  return std::hypot(a.X + t * ex - p.X, a.Y + t * ey - p.Y);
}

/// The number of equal steps in t that keep the chords of a cubic segment
/// within the tolerance: one when the control points lie that close to the
/// chord (the curve keeps to their hull); else from the bound 3/4 · max |Δ²P| / n².
int ChordCount(const TBezierNode* p) {
  if (std::max(PointSegmentDistance(p[1], p[0], p[3]), PointSegmentDistance(p[2], p[0], p[3])) <=
      FilledAreaChordTolerance) {
    return 1;
  }
  // These are the lengths of the two second differences of the control points. If the larger is 12
  // times the tolerance, 0.75 · 12 = 9 and its root gives 3 chords.
  const double d1 = std::hypot(p[0].X - 2 * p[1].X + p[2].X, p[0].Y - 2 * p[1].Y + p[2].Y);
  const double d2 = std::hypot(p[1].X - 2 * p[2].X + p[3].X, p[1].Y - 2 * p[2].Y + p[3].Y);
  return std::max(1, static_cast<int>(std::ceil(std::sqrt(0.75 * std::max(d1, d2) /
                                                          FilledAreaChordTolerance))));
}

Path FlattenSubpath(const TBezierNodeArr& points, const TLocalFrame& frame) {
  Path line;
  if (points.empty()) return line;
  line.push_back(frame.Map(points[0]));
  // Neighbouring segments share an end point, so seven points make two segments, at k = 0 and k =
  // 3. Points left over that complete no segment are ignored.
  for (std::size_t k = 0; k + 3 < points.size(); k += 3) {
    const TBezierNode* p = &points[k];
    const int n = ChordCount(p);
    for (int i = 1; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      const double u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      line.push_back(frame.Map({a * p[0].X + b * p[1].X + c * p[2].X + d * p[3].X,
                                a * p[0].Y + b * p[1].Y + c * p[2].Y + d * p[3].Y}));
    }
  }
  return line;
}

Paths Union(const Paths& paths, ClipperLib::PolyFillType fill) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(paths, ClipperLib::ptSubject, true);
  Paths out;
  clipper.Execute(ClipperLib::ctUnion, out, fill, fill);
  return out;
}

Paths StrokeBand(const Paths& lines) {
  ClipperLib::ClipperOffset offset;
  offset.AddPaths(lines, ClipperLib::jtRound, ClipperLib::etOpenRound);
  offset.ArcTolerance = ArcTolerance * OutlineUnitsPerMillimetre;
  Paths out;
  offset.Execute(out, StrokeHalfWidth * OutlineUnitsPerMillimetre);
  return out;
}

// The point of a polygon farthest from the origin is one of its corners, so checking the corners
// is enough, and the radius holds at every turn about the origin, up to rounding.
double RadiusOf(const Paths& paths) {
  double radius = 0;
  for (const Path& path : paths) {
    for (const IntPoint& p : path)
      radius = std::max(radius, std::hypot(static_cast<double>(p.X), static_cast<double>(p.Y)));
  }
  return radius;
}

}  // namespace

Paths PlacedPaths(const Paths& local, double turn, Integer x, Integer y) {
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  const double dx = x * OutlineUnitsPerMillimetre;
  const double dy = y * OutlineUnitsPerMillimetre;
  Paths placed;
  placed.reserve(local.size());
  for (const Path& path : local) {
    Path& turned = placed.emplace_back();
    turned.reserve(path.size());
    for (const IntPoint& p : path) {
      const auto px = static_cast<double>(p.X);
      const auto py = static_cast<double>(p.Y);
      // Turn and shift are summed before the single rounding, so errors do not add up. Points and
      // rings keep their order.
      turned.push_back({static_cast<cInt>(std::llround(px * c - py * s + dx)),
                        static_cast<cInt>(std::llround(px * s + py * c + dy))});
    }
  }
  return placed;
}

void MeasureOutlineArea(TOutlineArea& area) {
  area.RingBoxes.clear();
  for (const Path& path : area.Paths) {
    TOutlineBox& ring = area.RingBoxes.emplace_back();
    if (!path.empty()) ring = {path[0].X, path[0].X, path[0].Y, path[0].Y};
    for (const IntPoint& p : path) {
      ring = {std::min(ring.Left, p.X), std::max(ring.Right, p.X), std::min(ring.Bottom, p.Y),
              std::max(ring.Top, p.Y)};
    }
    // The first ring replaces the box, so one left from an earlier measurement cannot widen the
    // new one. Without rings the box stays as it was.
    const bool first = area.RingBoxes.size() == 1;
    const TOutlineBox& box = area.Box;
    area.Box = first ? ring
                     : TOutlineBox{std::min(box.Left, ring.Left), std::max(box.Right, ring.Right),
                                   std::min(box.Bottom, ring.Bottom), std::max(box.Top, ring.Top)};
  }
}

TOutlineArea FilledArea(const TNestOneRec& shape) {
  const TLocalFrame frame{shape.Sbp.at(1).Center.x / 10000.0, shape.Sbp.at(1).Center.y / 10000.0};
  std::map<Integer, Paths> members;
  Paths lines;
  for (int j = 1; j <= shape.SbpBezCount; ++j) {
    const TNestSbpOneRec& subpath = shape.SbpBez.at(j);
    Path line = FlattenSubpath(subpath.Bezier, frame);
    if (line.size() < 2) continue;
    members[subpath.Member].push_back(line);
    lines.push_back(std::move(line));
  }
  Paths filled;
  // Even-odd filling within a member makes a ring inside another a hole. The non-zero union that
  // follows lets members overlap without cancelling each other, so one member can cover another's
  // hole.
  for (const auto& [member, rings] : members) {
    const Paths area = Union(rings, ClipperLib::pftEvenOdd);
    filled.insert(filled.end(), area.begin(), area.end());
  }
  TOutlineArea area;
  area.Paths = Union(filled, ClipperLib::pftNonZero);
  // Subpaths that enclose nothing, such as a single straight line, vanish in the unions. A band
  // 0.1 mm wide along them keeps the object present in the overlap tests.
  if (area.Paths.empty()) area.Paths = StrokeBand(lines);
  MeasureOutlineArea(area);
  area.Radius = RadiusOf(area.Paths);
  return area;
}

// Relies on the ring directions that the union leaves: outer rings move outward while holes,
// turning the other way, shrink and may close. The points that FindDeepPoint finds are not set
// here.
TOutlineArea GrownArea(const TOutlineArea& area, double distance) {
  ClipperLib::ClipperOffset offset;
  offset.AddPaths(area.Paths, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  offset.ArcTolerance = ArcTolerance * OutlineUnitsPerMillimetre;
  TOutlineArea grown;
  offset.Execute(grown.Paths, distance * OutlineUnitsPerMillimetre);
  MeasureOutlineArea(grown);
  grown.Radius = RadiusOf(grown.Paths);
  return grown;
}

}  // namespace rirezod
