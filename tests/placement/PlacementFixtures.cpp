/*
 * Builds the input for the placement tests by running the preparation's own steps on small
 * polygons in whole millimetres. Data runs from a polygon through PreparedShape, which fills the
 * table of rotations, into PlacementState, which wraps the shapes in an engine state with
 * parameters, brush and one colour group. Shapes, rotations and colour groups count from 1 there,
 * with slot 0 as filler. The remaining helpers read placements back, mark sheet cells, or build
 * and measure Clipper rings without an engine state.
 */
#include "placement/PlacementFixtures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "placement/DeepPoint.h"
#include "placement/FilledArea.h"
#include "prepare/DiscBrush.h"
#include "prepare/MeasureArea.h"
#include "prepare/RotateShape.h"
#include "prepare/ShapeAnalysis.h"

namespace rirezod::test {
namespace {

/// A subpath of `cells` in the preparation's form before the first rotation:
/// offsets in 1/10000 mm with their polar form. Holes (every subpath after the
/// first) count negative in the area.
TNestSbpOneRec UnrotatedSubpath(const TPolygon& cells, bool hole) {
  TNestSbpOneRec sbp;
  sbp.Attr = SbpAttrClosed | SbpAttrBezier | (hole ? 0 : SbpAttrPositive);
  sbp.NodeCount = static_cast<Integer>(cells.size());
  for (const TNestNodeSimple& cell : cells) {
    TNestNode node;
    node.x = cell.x * 10000;
    node.y = cell.y * 10000;
    SetPolarForm(node);
    sbp.Node.push_back(node);
  }
  return sbp;
}

/// Lengthens a polar distance by a hair so that the truncation of a rotation
/// to angle 0 gives the whole-millimetre cell back exactly.
void HairLonger(TNestNode& node) {
  node.q += 1e-7;
}

}  // namespace

TNestOneRec PreparedShape(const std::vector<TPolygon>& subpaths, int rotations) {
  TNestOneRec shape;
  shape.UserAttr = UserAttrDefault;
  shape.CenterIsOnShape = true;
  shape.SbpCount = static_cast<Integer>(subpaths.size());
  shape.Sbp.resize(subpaths.size());
  for (std::size_t s = 0; s < subpaths.size(); ++s)
    shape.Sbp[s + 1] = UnrotatedSubpath(subpaths[s], s > 0);
  MeasureArea(shape);
  // Without nodes in the first subpath this step is passed over and the characteristic points keep
  // their defaults, so tests may pass an empty first subpath.
  if (shape.SbpCount >= 1 && !shape.Sbp[1].Node.empty()) FindCharacteristicPoints(shape);
  // Lengthening waits until the area and the characteristic points have been worked out from the
  // exact nodes, but must come before the first rotation, whose truncation it offsets.
  for (int s = 1; s <= shape.SbpCount; ++s)
    for (TNestNode& node : shape.Sbp[s].Node) HairLonger(node);
  // The characteristic points are nodes of their own, so they need the same lengthening as the
  // subpaths' nodes.
  for (int k = 1; k <= 8; ++k) HairLonger(shape.CPS[k]);
  RotateShape(shape, 0);
  const TNestRectInt box = OutlineBounds(shape);
  shape.Original.Width = box.Right - box.Left;
  shape.Original.Height = box.Top - box.Bottom;

  shape.AnglesSRR.Count = static_cast<Byte>(rotations);
  shape.AnglesSRR.Item.resize(static_cast<std::size_t>(rotations) + 1);
  // Four rotations give 0, π/2, π and 3π/2; the full turn itself is left out because it would
  // repeat angle 0. With zero rotations the loop, and so the division, never runs.
  double angle = 0;
  for (int i = 1; i <= rotations; ++i) {
    RotateShape(shape, angle);
    shape.AnglesSRR.Item[i] = {angle, OutlineBounds(shape)};
    angle += 2 * std::numbers::pi / rotations;
  }
  // The nodes are left at the last angle tried, so a test that needs angle 0 must call RotateShape
  // again first.
  return shape;
}

TPolygon RectanglePolygon(int width, int height) {
  // Integer halving drops the odd millimetre: a width of 15 gives w = 7 and a rectangle only 14
  // wide.
  const int w = width / 2;
  const int h = height / 2;
  return {{-w, -h}, {-w, h}, {w, h}, {w, -h}, {-w, -h}};
}

TNestOneRec PreparedRectangle(int width, int height, int rotations) {
  return PreparedShape({RectanglePolygon(width, height)}, rotations);
}

std::vector<TNestOneRec> GrowingSquares(int count, int first) {
  std::vector<TNestOneRec> shapes;
  // The step of 2 keeps the parity of `first`: 20 gives sides 20, 22, 24, which all halve exactly.
  for (int k = 0; k < count; ++k) shapes.push_back(PreparedRectangle(first + 2 * k, first + 2 * k));
  return shapes;
}

TNestEngineState PlacementState(std::vector<TNestOneRec> shapes, int width, int height,
                                int distance) {
  TNestEngineState state;
  state.NestShapes.Count = static_cast<Word>(shapes.size());
  state.NestShapes.Shape.resize(1);
  for (TNestOneRec& shape : shapes) state.NestShapes.Shape.push_back(std::move(shape));
  TNestParams& params = state.NestParams;
  params.MediaWidth = static_cast<Word>(width);
  params.MediaHeight = static_cast<Word>(height);
  params.MinDistance = static_cast<Word>(distance);
  params.SearchStep = 5;
  params.GroupSize = 20;
  params.SortOutCount = 10;
  params.AlignPercent = 35;
  params.BlockDistance = 150;
  // The brush is built from the distance set above and does not follow a later change of
  // MinDistance.
  state.DiscBrush = BuildDiscBrush(params.MinDistance);
  std::vector<int> all;
  for (int i = 1; i <= state.NestShapes.Count; ++i) all.push_back(i);
  SetColorGroups(state, {all});
  // Only the filler slot exists so far, so the first sheet added becomes Item[1].
  state.NestBlocks.Item.resize(1);
  return state;
}

void SetColorGroups(TNestEngineState& state, const std::vector<std::vector<int>>& groups) {
  TColorOrder& order = state.NestColorOrder;
  order.Count = static_cast<Integer>(groups.size());
  order.Item.assign(groups.size() + 1, TColorSingleOrder{});
  for (std::size_t g = 0; g < groups.size(); ++g) {
    TColorSingleOrder& item = order.Item[g + 1];
    // The colour number counts from 0 while its slot counts from 1: groups {1, 3, 5} and {2, 4, 6}
    // become Item[1] with colour 0 and Item[2] with colour 1. ShapeCount is 3 for each, leaving
    // out the filler in shape[0].
    item.color = static_cast<Integer>(g);
    item.ShapeCount = static_cast<Integer>(groups[g].size());
    item.shape.assign(1, 0);
    item.shape.insert(item.shape.end(), groups[g].begin(), groups[g].end());
  }
}

std::vector<int> PlacedShapes(const TNestEngineState& state) {
  std::vector<int> placed;
  for (int i = 1; i <= state.NestShapes.Count; ++i)
    if (state.NestShapes.Shape[i].Place.placed) placed.push_back(i);
  return placed;
}

TNestRectInt PlacedRect(const TNestOneRec& shape) {
  // The stored rectangle is relative to the shape's centre, so AngC must name a filled rotation
  // slot. A 20 × 10 shape placed unturned at (50, 50) gives columns 40 to 60 and rows 45 to 55.
  const TNestRectInt& r = shape.AnglesSRR.Item[shape.Place.AngC].Rect;
  return {shape.Place.x + r.Left, shape.Place.x + r.Right, shape.Place.y + r.Bottom,
          shape.Place.y + r.Top};
}

// Both ends are included, so x0 = 2 and x1 = 4 mark three columns; a range with its ends swapped
// marks nothing.
void Occupy(TBooleanMatrix& sheet, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) sheet.Set(x, y, true);
}

TOutlineArea MeasuredArea(ClipperLib::Paths paths) {
  TOutlineArea area;
  area.Paths = std::move(paths);
  MeasureOutlineArea(area);
  FindDeepPoint(area);
  return area;
}

ClipperLib::Paths TurnedRings(const ClipperLib::Paths& local, double turn, Integer x, Integer y) {
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  ClipperLib::Paths placed;
  for (const ClipperLib::Path& path : local) {
    ClipperLib::Path& out = placed.emplace_back();
    for (const ClipperLib::IntPoint& p : path) {
      const auto px = static_cast<double>(p.X);
      const auto py = static_cast<double>(p.Y);
      // The centre is scaled to outline units and added before the single rounding, so errors
      // don't add up. A positive turn is counterclockwise: (1, 0) turned by π/2 goes to (0, 1).
      out.push_back({std::llround(px * c - py * s + x * OutlineUnitsPerMillimetre),
                     std::llround(px * s + py * c + y * OutlineUnitsPerMillimetre)});
    }
  }
  return placed;
}

ClipperLib::Path Rectangle(ClipperLib::cInt left, ClipperLib::cInt bottom, ClipperLib::cInt right,
                           ClipperLib::cInt top) {
  return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

ClipperLib::Path Reversed(ClipperLib::Path ring) {
  std::reverse(ring.begin(), ring.end());
  return ring;
}

double OverlapArea(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a, ClipperLib::ptSubject, true);
  clipper.AddPaths(b, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  // Clipper's area is signed and holes in the result count negative, so the sum is the net area: a
  // 30 × 30 ring with a 10 × 10 hole gives 900 − 100 = 800.
  for (const ClipperLib::Path& path : out) area += ClipperLib::Area(path);
  return area;
}

std::vector<const ClipperLib::Path*> RingsOf(const TOutlineArea& area) {
  std::vector<const ClipperLib::Path*> rings;
  // These point into `area`, so they hold only while it lives and its Paths are not changed.
  for (const ClipperLib::Path& path : area.Paths) rings.push_back(&path);
  return rings;
}

}  // namespace rirezod::test
