#include "placement/PlacementFixtures.h"

#include <cmath>
#include <numbers>

#include "model/VectorAngle.h"
#include "prepare/RotateShape.h"

namespace rirezod::test {
namespace {

/// The polar form of a cell. The distance is taken a hair long so that the
/// truncation of every rotation to angle 0 gives the cell back exactly.
TNestNode PolarNode(TNestNodeSimple cell) {
  TNestNode node;
  node.x = cell.x;
  node.y = cell.y;
  node.q = std::sqrt(static_cast<double>(cell.x * cell.x + cell.y * cell.y)) + 1e-7;
  node.a = VectorAngle(0, 0, cell.x, cell.y);
  return node;
}

/// CPS[k]: the node nearest to the k-th reference point of the outline's box.
void SetCharacteristicPoints(TNestOneRec& shape) {
  const TNestRectInt box = OutlineBounds(shape);
  const TNestNodeSimple refs[9] = {{},
                                   {box.Left, box.Bottom},
                                   {box.Left, box.Top},
                                   {box.Right, box.Bottom},
                                   {box.Right, box.Top},
                                   {box.Left + box.Right, box.Top},
                                   {box.Left + box.Right, box.Bottom},
                                   {box.Left, box.Bottom + box.Top},
                                   {box.Right, box.Bottom + box.Top}};
  for (int k = 1; k <= 8; ++k) {
    double best = 1e300;
    for (int s = 1; s <= shape.SbpCount; ++s) {
      for (const TNestNode& node : shape.Sbp[s].Node) {
        const double dx = node.x - refs[k].x;
        const double dy = node.y - refs[k].y;
        if (dx * dx + dy * dy < best) {
          best = dx * dx + dy * dy;
          shape.CPS[k] = node;
        }
      }
    }
  }
}

double PolygonArea(const TPolygon& polygon) {
  double sum = 0;
  for (std::size_t k = 0; k + 1 < polygon.size(); ++k) {
    sum += static_cast<double>(polygon[k].x) * polygon[k + 1].y -
           static_cast<double>(polygon[k + 1].x) * polygon[k].y;
  }
  return std::fabs(sum) / 2;
}

}  // namespace

TNestOneRec PreparedShape(const std::vector<TPolygon>& subpaths, int rotations) {
  TNestOneRec shape;
  shape.UserAttr = UserAttrDefault;
  shape.CenterIsOnShape = true;
  shape.SbpCount = static_cast<Integer>(subpaths.size());
  shape.Sbp.resize(subpaths.size() + 1);
  for (std::size_t s = 0; s < subpaths.size(); ++s) {
    TNestSbpOneRec& sbp = shape.Sbp[s + 1];
    sbp.Attr = SbpAttrClosed | SbpAttrBezier | SbpAttrPositive;
    sbp.NodeCount = static_cast<Integer>(subpaths[s].size());
    for (const TNestNodeSimple& cell : subpaths[s]) sbp.Node.push_back(PolarNode(cell));
  }
  SetCharacteristicPoints(shape);
  const TNestRectInt box = OutlineBounds(shape);
  shape.Original.Width = box.Right - box.Left;
  shape.Original.Height = box.Top - box.Bottom;
  shape.Original.Scale = subpaths.empty() ? 0 : PolygonArea(subpaths[0]);
  for (std::size_t s = 1; s < subpaths.size(); ++s)
    shape.Original.Scale -= PolygonArea(subpaths[s]);

  shape.AnglesSRR.Count = static_cast<Byte>(rotations);
  shape.AnglesSRR.Item.resize(static_cast<std::size_t>(rotations) + 1);
  double angle = 0;
  for (int i = 1; i <= rotations; ++i) {
    RotateShape(shape, angle);
    shape.AnglesSRR.Item[i] = {angle, OutlineBounds(shape)};
    angle += 2 * std::numbers::pi / rotations;
  }
  return shape;
}

TPolygon RectanglePolygon(int width, int height) {
  const int w = width / 2;
  const int h = height / 2;
  return {{-w, -h}, {-w, h}, {w, h}, {w, -h}, {-w, -h}};
}

TNestOneRec PreparedRectangle(int width, int height, int rotations) {
  return PreparedShape({RectanglePolygon(width, height)}, rotations);
}

std::vector<TNestOneRec> GrowingSquares(int count, int first) {
  std::vector<TNestOneRec> shapes;
  for (int k = 0; k < count; ++k) shapes.push_back(PreparedRectangle(first + 2 * k, first + 2 * k));
  return shapes;
}

TNestNodeSimpleArr DiscOffsets(int radius) {
  TNestNodeSimpleArr disc;
  for (int dx = -radius; dx <= radius; ++dx)
    for (int dy = -radius; dy <= radius; ++dy)
      if (dx * dx + dy * dy <= radius * radius) disc.push_back({dx, dy});
  return disc;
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
  state.DiscBrush = DiscOffsets(distance);
  std::vector<int> all;
  for (int i = 1; i <= state.NestShapes.Count; ++i) all.push_back(i);
  SetColorGroups(state, {all});
  state.NestBlocks.Item.resize(1);
  return state;
}

void SetColorGroups(TNestEngineState& state, const std::vector<std::vector<int>>& groups) {
  TColorOrder& order = state.NestColorOrder;
  order.Count = static_cast<Integer>(groups.size());
  order.Item.assign(groups.size() + 1, TColorSingleOrder{});
  for (std::size_t g = 0; g < groups.size(); ++g) {
    TColorSingleOrder& item = order.Item[g + 1];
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
  const TNestRectInt& r = shape.AnglesSRR.Item[shape.Place.AngC].Rect;
  return {shape.Place.x + r.Left, shape.Place.x + r.Right, shape.Place.y + r.Bottom,
          shape.Place.y + r.Top};
}

void Occupy(TBooleanMatrix& sheet, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) sheet.Set(x, y, true);
}

}  // namespace rirezod::test
