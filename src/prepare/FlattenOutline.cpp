#include "prepare/FlattenOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "model/CheckedTrunc.h"

namespace rirezod {
namespace {

/// Millimetres to node units, 1/10000 mm, truncated toward zero.
std::optional<Integer> ToNodeUnits(Double mm) { return TruncToInteger(mm * 10000.0); }

TNestNode NodeAt(Integer x, Integer y) {
  TNestNode node;
  node.x = x;
  node.y = y;
  return node;
}

TBezierNode Midpoint(TBezierNode a, TBezierNode b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

/// The flatness test of a piece whose curve midpoint is m. The control points'
/// distances from the chord are left unnormalised (scaled by the chord length),
/// so they are compared with T times the squared chord length.
bool IsFlat(const TFlatScratch& scratch, TBezierNode p0, TBezierNode p1, TBezierNode p2,
            TBezierNode p3, TBezierNode m) {
  // Below this a control point counts as lying on the chord.
  constexpr Double significant = 1e-20;
  const Double dx = p3.X - p0.X;
  const Double dy = p3.Y - p0.Y;
  const Double bound = scratch.Tolerance * (dx * dx + dy * dy);
  const Double d1 = std::fabs((p1.X - p3.X) * dy - (p1.Y - p3.Y) * dx);
  const Double d2 = std::fabs((p2.X - p3.X) * dy - (p2.Y - p3.Y) * dx);
  if (d1 > significant && d2 > significant) return (d1 + d2) * (d1 + d2) <= bound;
  if (d1 > significant) return d1 * d1 <= bound;
  if (d2 > significant) return d2 * d2 <= bound;
  // All four points on one line: the curve may still run back and forth along
  // it, so its midpoint must lie near the chord's midpoint.
  const Double ex = m.X - (p0.X + p3.X) / 2;
  const Double ey = m.Y - (p0.Y + p3.Y) / 2;
  return ex * ex + ey * ey <= scratch.Tolerance;
}

bool FlattenRectangle(TNestSbpOneRec& subpath) {
  const auto left = ToNodeUnits(subpath.Rect.Left);
  const auto right = ToNodeUnits(subpath.Rect.Right);
  const auto bottom = ToNodeUnits(subpath.Rect.Bottom);
  const auto top = ToNodeUnits(subpath.Rect.Top);
  if (!left || !right || !bottom || !top) return false;
  subpath.NodeCount = 5;
  subpath.Node = {NodeAt(*left, *bottom), NodeAt(*left, *top), NodeAt(*right, *top),
                  NodeAt(*right, *bottom), NodeAt(*left, *bottom)};
  return true;
}

/// Whether the subpath holds its start point and the three points of each of
/// the Trunc(BezierCount / 3) segments.
bool HoldsItsSegments(const TNestSbpOneRec& subpath) {
  const std::size_t segments = subpath.BezierCount / 3;
  return subpath.Bezier.size() >= 3 * segments + 1;
}

void FlattenSegments(TFlatScratch& scratch, const TBezierNodeArr& bezier, std::size_t segments) {
  AddFlatPoint(scratch, bezier[0].X, bezier[0].Y);
  for (std::size_t j = 0; j < segments; ++j) {
    const TBezierNode p0 = bezier[3 * j];
    const TBezierNode p1 = bezier[3 * j + 1];
    const TBezierNode p2 = bezier[3 * j + 2];
    const TBezierNode p3 = bezier[3 * j + 3];
    // The reader stores a straight segment with its control points on its
    // ends: it needs no interior points.
    const bool straight = p0.X == p1.X && p2.X == p3.X && p0.Y == p1.Y && p2.Y == p3.Y;
    if (!straight) FlattenCurve(scratch, p0, p1, p2, p3, 0);
    AddFlatPoint(scratch, p3.X, p3.Y);
  }
}

bool FlattenBezier(TFlatScratch& scratch, TNestSbpOneRec& subpath) {
  if (!HoldsItsSegments(subpath)) return false;
  scratch.Points.clear();
  scratch.Rect = EmptyNestRect;
  FlattenSegments(scratch, subpath.Bezier, subpath.BezierCount / 3);

  TNestNodeArr nodes(scratch.Points.size());
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const auto x = ToNodeUnits(scratch.Points[k].X);
    const auto y = ToNodeUnits(scratch.Points[k].Y);
    if (!x || !y) return false;
    nodes[k] = NodeAt(*x, *y);
  }
  subpath.NodeCount = static_cast<Integer>(nodes.size());
  subpath.Node = std::move(nodes);
  subpath.Rect = scratch.Rect;
  return true;
}

}  // namespace

void AddFlatPoint(TFlatScratch& scratch, Double x, Double y) {
  scratch.Points.push_back({x, y});
  TNestRect& rect = scratch.Rect;
  rect.Left = std::min(rect.Left, x);
  rect.Right = std::max(rect.Right, x);
  rect.Bottom = std::min(rect.Bottom, y);
  rect.Top = std::max(rect.Top, y);
}

void FlattenCurve(TFlatScratch& scratch, TBezierNode p0, TBezierNode p1, TBezierNode p2,
                  TBezierNode p3, int depth) {
  const TBezierNode p01 = Midpoint(p0, p1);
  const TBezierNode p12 = Midpoint(p1, p2);
  const TBezierNode p23 = Midpoint(p2, p3);
  const TBezierNode p012 = Midpoint(p01, p12);
  const TBezierNode p123 = Midpoint(p12, p23);
  const TBezierNode m = Midpoint(p012, p123);
  if (depth > scratch.DepthLimit || (depth > 0 && IsFlat(scratch, p0, p1, p2, p3, m))) {
    AddFlatPoint(scratch, m.X, m.Y);
    return;
  }
  FlattenCurve(scratch, p0, p01, p012, m, depth + 1);
  FlattenCurve(scratch, m, p123, p23, p3, depth + 1);
}

bool FlattenOutline(TNestOneRec& shape, int depthLimit, Double tolerance) {
  const auto centreX = ToNodeUnits(shape.Original.CenterX);
  const auto centreY = ToNodeUnits(shape.Original.CenterY);
  if (!centreX || !centreY) return false;

  TFlatScratch scratch;
  scratch.Tolerance = tolerance;
  scratch.DepthLimit = depthLimit;
  scratch.Points.reserve(1000);
  for (int s = 1; s <= shape.SbpCount; ++s) {
    TNestSbpOneRec& subpath = shape.Sbp[s];
    const bool flattened = (subpath.Attr & SbpAttrBezier) != 0 ? FlattenBezier(scratch, subpath)
                                                                : FlattenRectangle(subpath);
    if (!flattened) return false;  // this subpath and the rest keep what they had
    subpath.Center.x = *centreX;
    subpath.Center.y = *centreY;
  }
  return true;
}

}  // namespace rirezod
