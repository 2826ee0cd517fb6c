/*
 * Turns the placed shapes of a run into subpaths in whole 1/10000 mm at their places in the
 * output, and gathers the rectangles of the sheets they lie on. A first pass over the shapes
 * converts each point from polar form, shifts it by shape and sheet, then rounds it once, and
 * flags the sheet used. A second pass turns the flags into rectangles. One coordinate out of range
 * makes the whole layout none, so a partial result is not returned.
 */
#include "vecfrmt/AIResultLayout.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

#include "model/PlacedShapeMapping.h"

namespace rirezod {
namespace {

/// Millimetres as the nearest whole 1/10000 mm; none beyond what a node holds.
/// The largest value is left out so that the writer's half step above it
/// still reads back.
std::optional<Integer> NearestNodeUnits(double millimetres) {
  // Rounding comes before the range test, so the tested value is the one cast: 12.34567 mm gives
  // 123456.7, stored as 123457.
  const double units = std::nearbyint(millimetres * 10000);
  constexpr double limit = std::numeric_limits<Integer>::max() - 1;
  // The negated test also turns away NaN, for which the comparison is false; casting NaN or a
  // value too large for Integer would be undefined.
  if (!(std::fabs(units) <= limit)) return std::nullopt;
  return static_cast<Integer>(units);
}

// Tests whether each edge has a value, not the value itself, so an edge at 0 counts as within
// range.
bool WithinNodeRange(const TNestRect& rect) {
  return NearestNodeUnits(rect.Left) && NearestNodeUnits(rect.Right) && NearestNodeUnits(rect.Bottom) &&
         NearestNodeUnits(rect.Top);
}

/// Point `point` of a placed shape in the output layout: r·cos θ + Place.x +
/// Position.X, r·sin θ + Place.y + Position.Y.
std::optional<TAIPoint> LayoutPoint(const TNestOneRec& shape, const TBlockSingle& sheet,
                                    TBezierNode point) {
  const TPlacedPolar polar = PlacedPolar(shape, point);
  const std::optional<Integer> x =
      NearestNodeUnits(polar.r * std::cos(polar.Theta) + shape.Place.x + sheet.Position.X);
  const std::optional<Integer> y =
      NearestNodeUnits(polar.r * std::sin(polar.Theta) + shape.Place.y + sheet.Position.Y);
  if (!x || !y) return std::nullopt;
  return TAIPoint{*x, *y};
}

std::optional<TAIResultObject> PlacedObject(const TNestOneRec& shape, const TBlockSingle& sheet) {
  TAIResultObject object;
  object.Color = shape.Original.Color;
  for (int j = 1; j <= shape.SbpBezCount; ++j) {
    const TNestSbpOneRec& read = shape.SbpBez.at(j);
    TAIResultSubpath& subpath = object.Subpaths.emplace_back();
    subpath.Closed = (read.Attr & SbpAttrClosed) != 0;
    subpath.Points.reserve(read.Bezier.size());
    for (const TBezierNode& point : read.Bezier) {
      const std::optional<TAIPoint> placed = LayoutPoint(shape, sheet, point);
      if (!placed) return std::nullopt;
      subpath.Points.push_back(*placed);
    }
  }
  return object;
}

/// The sheet a placed shape lies on.
const TBlockSingle& PlacedSheet(const TNestEngineState& state, const TNestOneRec& shape) {
  const Integer sheet = shape.Place.sheetNo;
  if (sheet < 1 || sheet > state.NestBlocks.Count) {
    throw std::out_of_range("a placed shape names sheet " + std::to_string(sheet) +
                            " of " + std::to_string(state.NestBlocks.Count));
  }
  return state.NestBlocks.Item.at(sheet);
}

TNestRect SheetRect(const TBlockSingle& sheet, const TNestParams& params) {
  return {sheet.Position.X, sheet.Position.X + params.MediaWidth, sheet.Position.Y,
          sheet.Position.Y + params.MediaHeight};
}

}  // namespace

std::optional<TAIResultLayout> BuildResultLayout(const TNestEngineState& state) {
  TAIResultLayout layout;
  std::vector<bool> sheetHoldsShape(state.NestBlocks.Item.size(), false);
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& shape = state.NestShapes.Shape.at(i);
    if (!shape.Place.placed) continue;
    const TBlockSingle& sheet = PlacedSheet(state, shape);
    // This index is unchecked: PlacedSheet must run first, as it throws for a sheet number outside
    // 1..Count or beyond Item, whose size the flags share.
    sheetHoldsShape[shape.Place.sheetNo] = true;
    std::optional<TAIResultObject> object = PlacedObject(shape, sheet);
    if (!object) return std::nullopt;
    layout.Objects.push_back(std::move(*object));
  }
  // Shapes on sheets 3, 1 and 3 give sheets 1 and 3, each once and in index order.
  for (std::size_t b = 1; b < sheetHoldsShape.size(); ++b) {
    if (!sheetHoldsShape[b]) continue;
    const TNestRect rect = SheetRect(state.NestBlocks.Item[b], state.NestParams);
    // A sheet can reach out of range even when its shapes do not, so its edges are tested
    // separately; the rectangle itself stays in unrounded millimetres.
    if (!WithinNodeRange(rect)) return std::nullopt;
    layout.Sheets.push_back(rect);
  }
  return layout;
}

}  // namespace rirezod
