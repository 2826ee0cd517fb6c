#include "prepare/PrepareShapes.h"

#include <cstddef>
#include <vector>

#include "model/CheckedTrunc.h"
#include "prepare/ColorOrder.h"
#include "prepare/DiscBrush.h"
#include "prepare/FlattenOutline.h"
#include "prepare/MeasureArea.h"
#include "prepare/ShapeAnalysis.h"
#include "prepare/SimplifySubpath.h"

namespace rirezod {
namespace {

/// Subdivision levels that still run the flatness test: at most 64 points per segment.
constexpr int FlattenDepthLimit = 5;

/// Makes the subpath's nodes offsets from its centre (1/10000 mm) in polar
/// form; false when an offset does not fit an Integer.
bool ToPolarAboutCentre(TNestSbpOneRec& subpath) {
  for (TNestNode& node : subpath.Node) {
    // The difference of two Integers is exact in a Double.
    const auto x = TruncToInteger(static_cast<Double>(node.x) - subpath.Center.x);
    const auto y = TruncToInteger(static_cast<Double>(node.y) - subpath.Center.y);
    if (!x || !y) return false;
    node.x = *x;
    node.y = *y;
    SetPolarForm(node);
  }
  return true;
}

/// No candidate rotation: the placement never tries the shape.
void WithoutRotations(TNestOneRec& shape) {
  shape.OptimalAngle = 0;
  shape.AnglesSRR.Count = 0;
  shape.AnglesSRR.Item.assign(1, TNestAngleOneRect{});
}

/// Flattens every outline and measures its area; returns, 1-based, which
/// outlines were flattened whole.
std::vector<bool> FlattenPass(TNestEngineState& state, TNestHost& host, Double tolerance) {
  const int n = state.NestShapes.Count;
  std::vector<bool> flattened(static_cast<std::size_t>(n) + 1, false);
  for (int i = 1; i <= n; ++i) {
    ShowProgress(state, host, static_cast<Double>(i) / n);
    TNestOneRec& shape = state.NestShapes.Shape[i];
    flattened[i] = FlattenOutline(shape, FlattenDepthLimit, tolerance);
    MeasureArea(shape);
  }
  return flattened;
}

/// Simplifies and offsets the subpaths of shape i, reporting progress per
/// subpath; false when the shape cannot be placed.
bool PrepareSubpaths(TNestEngineState& state, TNestHost& host, int i, bool usable,
                     Double tolerance) {
  const int n = state.NestShapes.Count;
  TNestOneRec& shape = state.NestShapes.Shape[i];
  for (int j = 1; j <= shape.SbpCount; ++j) {
    ShowProgress(state, host,
                 static_cast<Double>(i - 1) / n + static_cast<Double>(j) / shape.SbpCount / n);
    if (!usable) continue;
    TNestSbpOneRec& subpath = shape.Sbp[j];
    if ((subpath.Attr & SbpAttrBezier) != 0) SimplifySubpath(subpath, tolerance);
    usable = ToPolarAboutCentre(subpath);
  }
  return usable && shape.SbpCount >= 1;
}

void AnalysisPass(TNestEngineState& state, TNestHost& host, Double tolerance,
                  const std::vector<bool>& flattened) {
  const TNestParams& params = state.NestParams;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    TNestOneRec& shape = state.NestShapes.Shape[i];
    if (!PrepareSubpaths(state, host, i, flattened[i], tolerance)) {
      WithoutRotations(shape);
      continue;
    }
    FindCharacteristicPoints(shape);
    AnalyzeRotations(shape, params, params.ContainerMode && i == 1);
  }
}

}  // namespace

void PrepareShapes(TNestEngineState& state, TNestHost& host) {
  // Both the flatness bound and the simplification band derive from half the
  // minimum distance, a real number (5 gives 2.5).
  const Double tolerance = state.NestParams.MinDistance / 2.0;
  state.DiscBrush = BuildDiscBrush(state.NestParams.MinDistance);
  const std::vector<bool> flattened = FlattenPass(state, host, tolerance);
  AnalysisPass(state, host, tolerance, flattened);
  state.NestColorOrder = BuildColorOrder(state.NestShapes, state.NestParams.ByColor);
}

}  // namespace rirezod
