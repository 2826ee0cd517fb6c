/*
 * Builds closed and open outlines as a start point followed by segments, and measures, moves and
 * reverses them. The builders add segments through LineTo and CurveTo, each of which starts where
 * the previous one ended, so a segment stores only its end. Closed outlines finish on the exact
 * value of Start instead of a recomputed one, since rounding could leave a gap. RoundedPolygon
 * first works out all corners and then joins them, while Oriented relies on SignedArea to decide
 * whether to reverse.
 */
#include "ExamplePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rirezod::examples {
namespace {

TPoint Minus(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
TPoint Plus(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
TPoint Times(TPoint a, double f) { return {a.X * f, a.Y * f}; }
double Length(TPoint a) { return std::sqrt(a.X * a.X + a.Y * a.Y); }

/// A polygon corner replaced by a circular arc from `Entry` to `Exit`,
/// approximated by one cubic; a sharp corner has Entry = Exit and no arc.
struct TRoundedCorner {
  TPoint Entry;
  TPoint Exit;
  bool Arc = false;
  TPoint Control1;
  TPoint Control2;
};

// `before` and `after` must differ from the corner itself, as both edge lengths are divided by.
TRoundedCorner RoundCorner(TPoint before, const TCorner& corner, TPoint after) {
  const TPoint in = Minus(corner.At, before);
  const TPoint out = Minus(after, corner.At);
  const double inLength = Length(in);
  const double outLength = Length(out);
  const TPoint u = Times(in, 1 / inLength);
  const TPoint v = Times(out, 1 / outLength);
  // The change of direction at the corner: 0 going straight on, π / 2 at a rectangle's corner.
  // Rounding can push the product of two unit vectors just past 1, where acos would give NaN,
  // hence the clamp.
  const double turn = std::acos(std::clamp(u.X * v.X + u.Y * v.Y, -1.0, 1.0));
  // An almost straight corner is left sharp too, because tan(turn / 2) near zero is a divisor
  // below.
  if (corner.Radius <= 0 || turn < 1e-6) return {corner.At, corner.At, false, {}, {}};
  // The arc touches both edges at `tangent` from the corner; half of the
  // shorter edge is the most it may take, so neighbouring arcs never cross.
  const double tangent =
      std::min(corner.Radius * std::tan(turn / 2), std::min(inLength, outLength) / 2);
  // The radius is worked back from the tangent, which may have been cut. With radius 10 at a right
  // angle between edges of 12 and 40, the tangent is min(10, 6) = 6 and the radius shrinks to 6.
  const double radius = tangent / std::tan(turn / 2);
  // The usual cubic handle for an arc; at a right angle the factor is about 0.5523, the same as
  // kappa in Ellipse.
  const double handle = 4.0 / 3.0 * std::tan(turn / 4) * radius;
  TRoundedCorner rounded;
  rounded.Entry = Minus(corner.At, Times(u, tangent));
  rounded.Exit = Plus(corner.At, Times(v, tangent));
  rounded.Arc = true;
  // Both control points lie on the polygon's edges, so the arc runs into its neighbouring lines
  // without a kink.
  rounded.Control1 = Plus(rounded.Entry, Times(u, handle));
  rounded.Control2 = Minus(rounded.Exit, Times(v, handle));
  return rounded;
}

void LineTo(TSubpath& path, TPoint end) { path.Segments.push_back({false, {}, {}, end}); }

void CurveTo(TSubpath& path, TPoint control1, TPoint control2, TPoint end) {
  path.Segments.push_back({true, control1, control2, end});
}

TSubpath Reversed(const TSubpath& path) {
  TSubpath reversed;
  reversed.Closed = path.Closed;
  reversed.Start = path.Segments.empty() ? path.Start : path.Segments.back().End;
  // Walks the segments backwards. Each now ends where its predecessor ended, the first one at the
  // old start, and its control points swap places: A to B to C becomes C to B to A.
  for (std::size_t k = path.Segments.size(); k-- > 0;) {
    const TSegment& segment = path.Segments[k];
    const TPoint end = k == 0 ? path.Start : path.Segments[k - 1].End;
    reversed.Segments.push_back({segment.Curve, segment.Control2, segment.Control1, end});
  }
  return reversed;
}

}  // namespace

void TBox::Add(TPoint p) {
  Left = std::min(Left, p.X);
  Bottom = std::min(Bottom, p.Y);
  Right = std::max(Right, p.X);
  Top = std::max(Top, p.Y);
}

void TBox::Add(const TBox& other) {
  Add(TPoint{other.Left, other.Bottom});
  Add(TPoint{other.Right, other.Top});
}

TSubpath RoundedPolygon(const std::vector<TCorner>& corners) {
  const std::size_t n = corners.size();
  std::vector<TRoundedCorner> rounded;
  // Adding n before taking the remainder keeps the unsigned index from wrapping: with four
  // corners, corner 0 has corner 3 before it.
  for (std::size_t i = 0; i < n; ++i) {
    rounded.push_back(
        RoundCorner(corners[(i + n - 1) % n].At, corners[i], corners[(i + 1) % n].At));
  }
  TSubpath path;
  // Needs at least one corner. Starting behind corner 0 leaves that corner's own arc for last,
  // which is why the loop below runs up to n and wraps to index 0.
  path.Start = rounded[0].Exit;
  for (std::size_t i = 1; i <= n; ++i) {
    const TRoundedCorner& corner = rounded[i % n];
    // Two arcs that share an edge between them meet without a line.
    if (Length(Minus(corner.Entry, rounded[i - 1].Exit)) > 1e-9) LineTo(path, corner.Entry);
    if (corner.Arc) CurveTo(path, corner.Control1, corner.Control2, corner.Exit);
  }
  // The last segment ends on the first corner's exit, the very value of the
  // start, so the subpath reads as closed.
  return path;
}

TSubpath Ellipse(TPoint centre, double radiusX, double radiusY) {
  // The handle of a quarter circle drawn with one cubic.
  constexpr double kappa = 0.5522847498;
  const double hx = radiusX * kappa;
  const double hy = radiusY * kappa;
  const double x = centre.X;
  const double y = centre.Y;
  TSubpath path;
  path.Start = {x + radiusX, y};
  CurveTo(path, {x + radiusX, y + hy}, {x + hx, y + radiusY}, {x, y + radiusY});
  CurveTo(path, {x - hx, y + radiusY}, {x - radiusX, y + hy}, {x - radiusX, y});
  CurveTo(path, {x - radiusX, y - hy}, {x - hx, y - radiusY}, {x, y - radiusY});
  CurveTo(path, {x + hx, y - radiusY}, {x + radiusX, y - hy}, path.Start);
  return path;
}

TSubpath Star(TPoint centre, int points, double outer, double inner, double turn) {
  TSubpath path;
  for (int k = 0; k < 2 * points; ++k) {
    // Tips and dents alternate at even steps: five points give ten vertices, 36 degrees apart,
    // with tips at even k.
    const double angle = turn + k * std::numbers::pi / points;
    const double radius = k % 2 == 0 ? outer : inner;
    const TPoint p{centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)};
    if (k == 0) {
      path.Start = p;
    } else {
      LineTo(path, p);
    }
  }
  // Goes back to the stored start, as cos and sin after a full turn could differ from it in the
  // last digits.
  LineTo(path, path.Start);
  return path;
}

TSubpath Wave(TPoint start, double length, double amplitude, int waves) {
  TSubpath path;
  path.Closed = false;
  path.Start = start;
  const double step = length / waves;
  for (int k = 0; k < waves; ++k) {
    // Control points at 4/3 of the height give an arch that peaks at it.
    const double lift = (k % 2 == 0 ? 4.0 : -4.0) / 3.0 * amplitude;
    const double x = start.X + k * step;
    // Arches alternate above and below the line. With amplitude 10 the control points lie 13.33
    // away and the curve peaks at three quarters of that, 10. The flipped sign also makes
    // neighbouring arches share a tangent where they meet.
    CurveTo(path, {x + step / 3, start.Y + lift}, {x + 2 * step / 3, start.Y + lift},
            {x + step, start.Y});
  }
  return path;
}

TSubpath Transformed(const TSubpath& subpath, double scale, TPoint offset) {
  // Scales about the origin first and then shifts, so the offset itself is not scaled: 2 with
  // scale 3 and offset 1 gives 7.
  const auto move = [&](TPoint p) { return Plus(Times(p, scale), offset); };
  TSubpath moved;
  moved.Closed = subpath.Closed;
  moved.Start = move(subpath.Start);
  for (const TSegment& segment : subpath.Segments) {
    moved.Segments.push_back(
        {segment.Curve, move(segment.Control1), move(segment.Control2), move(segment.End)});
  }
  return moved;
}

double SignedArea(const TSubpath& subpath) {
  // The shoelace formula.
  double twice = 0;
  TPoint previous = subpath.Start;
  for (const TSegment& segment : subpath.Segments) {
    // For the triangle (0,0), (4,0), (0,3) the terms are 0, 12 and 0, so the area is 6, positive
    // for counter-clockwise.
    twice += previous.X * segment.End.Y - segment.End.X * previous.Y;
    previous = segment.End;
  }
  // The edge back to the start; it adds nothing when the last segment already ends there, and
  // closes an open subpath.
  twice += previous.X * subpath.Start.Y - subpath.Start.X * previous.Y;
  return twice / 2;
}

TSubpath Oriented(const TSubpath& subpath, bool counterClockwise) {
  // An area of exactly zero counts as clockwise.
  return (SignedArea(subpath) > 0) == counterClockwise ? subpath : Reversed(subpath);
}

TBox BoxOf(const TSubpath& subpath) {
  TBox box;
  box.Add(subpath.Start);
  for (const TSegment& segment : subpath.Segments) {
    // A line's control points are unused and may hold zeros, which would stretch the box towards
    // the origin.
    if (segment.Curve) {
      box.Add(segment.Control1);
      box.Add(segment.Control2);
    }
    box.Add(segment.End);
  }
  return box;
}

}  // namespace rirezod::examples
