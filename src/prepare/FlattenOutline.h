// Outline flattening: the Bézier subpaths of a shape's working outline become
// polylines by recursive midpoint subdivision with a flatness test, and the
// rectangle subpaths become five-node rectangles, all in integer nodes of
// 1/10000 mm.
#pragma once

#include <vector>

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// The scratch state of one shape's flattening.
struct TFlatScratch {
  std::vector<TBezierNode> Points;  ///< the points of the subpath being flattened, mm
  TNestRect Rect = EmptyNestRect;  ///< bounds of Points: Left = minimum X, Top = maximum Y
  Double Tolerance = 0;  ///< the flatness bound T, mm² (the linear bound is √T mm)
  int DepthLimit = 0;  ///< the deepest subdivision level that still runs the flatness test
};

/// Appends the point (x, y), in millimetres, and widens Rect by it.
void AddFlatPoint(TFlatScratch& scratch, Double x, Double y);

/// Appends the interior points of the cubic segment from p0 to p3 with control
/// points p1, p2 (mm): only curve midpoints, never p0 or p3. The top-level call
/// passes depth 0. The first split is made without a test, and a piece deeper
/// than DepthLimit counts as flat, so a segment yields at most
/// 2^(DepthLimit + 1) points. Precondition: DepthLimit is small (the
/// preparation uses 5), as the cost doubles with each level.
void FlattenCurve(TFlatScratch& scratch, TBezierNode p0, TBezierNode p1, TBezierNode p2,
                  TBezierNode p3, int depth);

/// Rebuilds Node and NodeCount of every subpath 1..SbpCount of the shape:
/// Bézier subpaths (Attr bit 0x10) from their points, flattened with
/// `depthLimit` and `tolerance` (mm², see TFlatScratch), their Rect replaced by
/// the flattened points' bounds; rectangle subpaths as the five nodes (L, B),
/// (L, T), (R, T), (R, B), (L, B) of their Rect. Coordinates become Trunc(mm ×
/// 10000), and every subpath's Center the shape's centre Original.CenterX,
/// CenterY in the same units.
/// Returns false when the outline cannot be flattened: the centre or a point
/// lies beyond the Integer range, or a Bézier subpath lacks the points its
/// BezierCount promises. The failing subpath and all after it keep what they
/// had; nothing is thrown.
[[nodiscard]] bool FlattenOutline(TNestOneRec& shape, int depthLimit, Double tolerance);

}  // namespace rirezod
