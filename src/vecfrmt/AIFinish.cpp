#include "vecfrmt/AIFinish.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rirezod {
namespace {

/// Both rectangles together: Left and Bottom the smaller, Right and Top the larger.
TNestRect Union(const TNestRect& a, const TNestRect& b) {
  return {std::min(a.Left, b.Left), std::max(a.Right, b.Right), std::min(a.Bottom, b.Bottom),
          std::max(a.Top, b.Top)};
}

/// One coordinate of one segment: its four control values.
struct TSegmentAxis {
  double P0, P1, P2, P3;
};

/// The coordinate of sample j of 32 by de Casteljau's construction, with every
/// division by 32 where the formula puts it: the samples, and with them every
/// rectangle, depend on the exact order of the operations.
double SampleAt(const TSegmentAxis& p, int j) {
  double a = p.P0 + (p.P1 - p.P0) / 32 * j;
  double b = p.P1 + j * (p.P2 - p.P1) / 32;
  const double c = p.P2 + j * (p.P3 - p.P2) / 32;
  a = a + j * (b - a) / 32;
  b = b + j * (c - b) / 32;
  return a + j * (b - a) / 32;
}

/// A bound on how far a computed sample strays from the range of the control
/// values: each sample is a convex combination of them, computed with a
/// rounding error far below this.
double SampleMargin(double least, double most) {
  return 1e-9 * (1 + std::max(std::fabs(least), std::fabs(most)));
}

/// Whole millimetres toward zero, never a negative zero (-0.7 becomes 0).
double Whole(double value) { return std::trunc(value) + 0.0; }

/// True when no sample of the segment can truncate outside [low, high], so
/// that skipping it leaves the rectangle exactly as the 33 samples would.
/// Most segments of a closed outline lie within the part of the rectangle
/// that earlier segments made.
bool WithinRange(const TSegmentAxis& p, double low, double high) {
  const double least = std::min(std::min(p.P0, p.P1), std::min(p.P2, p.P3));
  const double most = std::max(std::max(p.P0, p.P1), std::max(p.P2, p.P3));
  const double margin = SampleMargin(least, most);
  return std::trunc(least - margin) >= low && std::trunc(most + margin) <= high;
}

/// The truncated extremes of the 33 samples without sampling, when that is
/// exact: both control points lie between the end points, so every sample
/// lies within the ends' range (widened by the margin), and the ends are
/// samples (0 exactly, 32 within the margin); when truncation cannot tell
/// an end from its widened value, the extreme sample truncates as the end
/// does. Straight lines, and most arcs of a smooth outline, qualify.
bool ExtremesFromEnds(const TSegmentAxis& p, double& least, double& most) {
  const double low = std::min(p.P0, p.P3);
  const double high = std::max(p.P0, p.P3);
  if (p.P1 < low || p.P1 > high || p.P2 < low || p.P2 > high) return false;
  const double margin = SampleMargin(low, high);
  least = Whole(low - margin);
  most = Whole(high + margin);
  return least == Whole(low + margin) && most == Whole(high - margin);
}

/// The extremes of all 33 samples, each truncated toward zero (-0.7 becomes
/// 0, 12.9 becomes 12). Truncation keeps the order of the values, so the
/// truncated extremes are those of the extreme samples.
void ExtremesOfAllSamples(const TSegmentAxis& p, double& least, double& most) {
  least = most = SampleAt(p, 0);
  for (int j = 1; j <= 32; ++j) {
    const double sample = SampleAt(p, j);
    least = std::min(least, sample);
    most = std::max(most, sample);
  }
  least = Whole(least);
  most = Whole(most);
}

/// The turning points of one coordinate found to within far less than one
/// sample step, and the samples on either side of them.
struct TTurningSamples {
  std::array<int, 8> Index{};
  int Count = 0;
};

/// A turning point is trusted only where the derivative's discriminant is at
/// least this (times the control values' size, squared): there each root is
/// located to within about 1e-8, far below a sample step of 1/32, while the
/// rounding of the coefficients moves the discriminant by less than 1e-12.
/// Below it two turning points lie too close together to be told apart.
constexpr double kTrustedTurning = 1e-6;

/// Adds the samples around parameter t, two on each side of 32 t, so that
/// the samples just before and after the true turning point are among them.
void AddSamplesAround(double t, TTurningSamples& found) {
  constexpr double kReach = 1.0 / 32;
  if (!(t > -kReach && t < 1 + kReach)) return;  // also false for NaN
  const int step = static_cast<int>(std::floor(t * 32));
  for (int j = std::max(step - 1, 0); j <= std::min(step + 2, 32); ++j) found.Index[found.Count++] = j;
}

/// The samples beside the turning points of the coordinate, where its
/// derivative 3 (a t² + b t + c) vanishes in [0, 1]; false when they cannot
/// be located (a double or nearly double turning point).
bool FindTurningSamples(const TSegmentAxis& p, double size, TTurningSamples& found) {
  const double d0 = p.P1 - p.P0;
  const double d1 = p.P2 - p.P1;
  const double d2 = p.P3 - p.P2;
  const double a = d0 - 2 * d1 + d2;
  const double b = 2 * (d1 - d0);
  const double c = d0;
  const double discriminant = b * b - 4 * a * c;
  const double trusted = kTrustedTurning * size * (kTrustedTurning * size);
  if (!std::isfinite(discriminant) || !std::isfinite(trusted)) return false;
  if (discriminant <= -trusted) return true;  // no turning point: the ends are the extremes
  if (discriminant < trusted) return false;
  // The stable form of the roots: q / a and c / q, q never 0 here.
  const double q = -(b + std::copysign(std::sqrt(discriminant), b)) / 2;
  AddSamplesAround(q / a, found);
  AddSamplesAround(c / q, found);
  return true;
}

/// The truncated extremes of the 33 samples from the ends and the samples
/// beside the turning points, when that is exact. Between its turning points
/// the curve is monotone, so no sample exceeds the curve's value at one of
/// these candidates; a computed sample strays from the curve by less than
/// the margin, so the extreme sample lies within two margins of the extreme
/// candidate, and when truncation cannot tell those apart it is exact.
bool ExtremesFromTurningPoints(const TSegmentAxis& p, double& least, double& most) {
  const double lowest = std::min(std::min(p.P0, p.P1), std::min(p.P2, p.P3));
  const double highest = std::max(std::max(p.P0, p.P1), std::max(p.P2, p.P3));
  TTurningSamples turning;
  if (!FindTurningSamples(p, 1 + std::max(std::fabs(lowest), std::fabs(highest)), turning)) return false;
  double low = std::min(SampleAt(p, 0), SampleAt(p, 32));
  double high = std::max(SampleAt(p, 0), SampleAt(p, 32));
  for (int k = 0; k < turning.Count; ++k) {
    const double sample = SampleAt(p, turning.Index[k]);
    low = std::min(low, sample);
    high = std::max(high, sample);
  }
  const double stray = 2 * SampleMargin(lowest, highest);
  least = Whole(low);
  most = Whole(high);
  return least == Whole(low - stray) && most == Whole(high + stray);
}

/// Widens [low, high] by the 33 samples of one coordinate of one segment,
/// each truncated toward zero, sampling all of them only where neither the
/// ends nor the turning points settle the extremes exactly.
void WidenBySamples(const TSegmentAxis& p, double& low, double& high) {
  if (WithinRange(p, low, high)) return;
  double least = 0;
  double most = 0;
  if (!ExtremesFromEnds(p, least, most) && !ExtremesFromTurningPoints(p, least, most)) {
    ExtremesOfAllSamples(p, least, most);
  }
  low = std::min(low, least);
  high = std::max(high, most);
}

/// Resets what the reader does not know and what a run computes later.
void ResetShape(TNestOneRec& shape) {
  shape.SbpCount = 0;
  shape.Sbp.clear();
  shape.SbpLastFillType = -1;  // the first run always loads an outline
  shape.CenterIsOnShape = false;
  shape.IsRectangle = false;
  shape.OptimalAngle = 0;
  shape.AnglesSRR = {};
  shape.Place = {};
  shape.PlaceTemp = shape.Place;
  const Integer color = shape.Original.Color;
  shape.Original = {};
  shape.Original.Color = color;
  shape.UserAttr = UserAttrDefault;
}

/// One rectangle subpath per Bézier subpath, one for the whole shape, and the
/// drawing's bounds widened by each.
void BuildRectangleSets(TNestOneRec& shape, TNestRect& bounds) {
  shape.SbpComCount += 1;
  shape.SbpCom.resize(static_cast<std::size_t>(shape.SbpComCount));
  TNestSbpOneRec& whole = shape.SbpCom[shape.SbpComCount];
  whole.Attr = SbpAttrPositive | SbpAttrClosed;
  whole.Rect = EmptyNestRect;
  shape.CenterIsOnShape = true;
  shape.SbpRecCount = shape.SbpBezCount;
  shape.SbpRec.assign(static_cast<std::size_t>(shape.SbpRecCount), TNestSbpOneRec{});
  for (int j = 1; j <= shape.SbpBezCount; ++j) {
    const TNestRect rect = BezierBoundingRect(shape.SbpBez[j]);
    shape.SbpRec[j].Attr = SbpAttrPositive | SbpAttrClosed;
    shape.SbpRec[j].Rect = rect;
    whole.Rect = Union(whole.Rect, rect);
    bounds = Union(bounds, rect);
  }
}

/// Original's box and centre from the whole shape's rectangle, and the centre
/// in 1/10000 mm on every Bézier subpath.
void SetOriginalAndCentre(TNestOneRec& shape) {
  const TNestRect& r = shape.SbpCom[shape.SbpComCount].Rect;
  shape.Original.CenterX = r.Left + (r.Right - r.Left) / 2;
  shape.Original.CenterY = r.Bottom + (r.Top - r.Bottom) / 2;
  shape.Original.Width = r.Right - r.Left;
  shape.Original.Height = r.Top - r.Bottom;
  shape.Original.StartAngle = 0;
  // The centre lies inside the nodes' range, which fits the 32-bit node units.
  const auto x = static_cast<Integer>(std::trunc(shape.Original.CenterX * 10000));
  const auto y = static_cast<Integer>(std::trunc(shape.Original.CenterY * 10000));
  for (int j = 1; j <= shape.SbpBezCount; ++j) {
    shape.SbpBez[j].Center.x = x;
    shape.SbpBez[j].Center.y = y;
  }
}

}  // namespace

TNestRect BezierBoundingRect(const TNestSbpOneRec& subpath) {
  TNestRect rect = EmptyNestRect;
  // Segment s spans nodes 3s to 3s + 3; only segments whose nodes all exist.
  const std::size_t nodes = std::min<std::size_t>(subpath.BezierCount, subpath.Bezier.size());
  const std::size_t segments = nodes == 0 ? 0 : (nodes - 1) / 3;
  for (std::size_t s = 0; s < segments; ++s) {
    const TBezierNode* p = &subpath.Bezier[3 * s];
    WidenBySamples({p[0].X, p[1].X, p[2].X, p[3].X}, rect.Left, rect.Right);
    WidenBySamples({p[0].Y, p[1].Y, p[2].Y, p[3].Y}, rect.Bottom, rect.Top);
  }
  return rect;
}

void FinishLoadedShape(TNestOneRec& shape, TNestRect& bounds) {
  ResetShape(shape);
  BuildRectangleSets(shape, bounds);
  SetOriginalAndCentre(shape);
}

}  // namespace rirezod
