// Outlines of the sample drawings: subpaths of straight and cubic segments in
// points, as an Illustrator drawing holds them, built from rounded polygons,
// ellipses, stars and waves.
#pragma once

#include <vector>

namespace rirezod::examples {

/// A position in points (1/72 inch), y upwards.
struct TPoint {
  double X = 0;
  double Y = 0;
};

/// One segment of a subpath: a straight line to `End`, or a cubic curve to
/// `End` with the control points `Control1` and `Control2`.
struct TSegment {
  bool Curve = false;
  TPoint Control1;
  TPoint Control2;
  TPoint End;
};

/// A start point and its segments. A closed subpath's last segment ends on
/// `Start` exactly, which is how a reader tells it from an open one.
struct TSubpath {
  TPoint Start;
  std::vector<TSegment> Segments;
  bool Closed = true;
};

/// A corner of a polygon and the radius of the arc that rounds it (0: sharp).
/// The arc shrinks where the corner's edges are too short for it.
struct TCorner {
  TPoint At;
  double Radius = 0;
};

/// The extent of a set of points.
struct TBox {
  double Left = 1e300;
  double Bottom = 1e300;
  double Right = -1e300;
  double Top = -1e300;

  void Add(TPoint p);
  void Add(const TBox& other);
  [[nodiscard]] double Width() const { return Right - Left; }
  [[nodiscard]] double Height() const { return Top - Bottom; }
};

/// A closed subpath through `corners` in their order.
[[nodiscard]] TSubpath RoundedPolygon(const std::vector<TCorner>& corners);

/// A closed ellipse of four quarter curves, counter-clockwise from its right end.
[[nodiscard]] TSubpath Ellipse(TPoint centre, double radiusX, double radiusY);

/// A closed star of `points` tips on a circle of `outer` and dents on one of
/// `inner`, the first tip at `turn` radians; with `inner` = `outer` × cos(π /
/// points) it is a regular polygon.
[[nodiscard]] TSubpath Star(TPoint centre, int points, double outer, double inner, double turn);

/// An open wave line of `waves` arches, each `length` / `waves` long.
[[nodiscard]] TSubpath Wave(TPoint start, double length, double amplitude, int waves);

/// The same subpath with every point p moved to p × `scale` + `offset`.
[[nodiscard]] TSubpath Transformed(const TSubpath& subpath, double scale, TPoint offset);

/// The signed area of the polygon of the start and the segment ends, in
/// square points: positive when it runs counter-clockwise.
[[nodiscard]] double SignedArea(const TSubpath& subpath);

/// The subpath run counter-clockwise (`counterClockwise`) or clockwise, judged
/// by the polygon of its segment ends.
[[nodiscard]] TSubpath Oriented(const TSubpath& subpath, bool counterClockwise);

/// The box of the subpath's points, control points included: a curve lies
/// inside it.
[[nodiscard]] TBox BoxOf(const TSubpath& subpath);

}  // namespace rirezod::examples
