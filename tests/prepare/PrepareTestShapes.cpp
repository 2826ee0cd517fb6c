/*
 * Builds outlines, shapes and engine states in memory and runs the preparation on them, so a test
 * needs no input file. The subpath builders feed ShapeOf, StateWith puts finished shapes into a
 * state with default parameters, and Prepared sends a single shape through PrepareShapes and hands
 * back the result. Lengths go in as millimetres, while Points reads back the integer nodes.
 */
#include "PrepareTestShapes.h"

#include <utility>

#include "prepare/PrepareShapes.h"
#include "support/TestSupport.h"

namespace rirezod::test {

TNestSbpOneRec RectangleSubpath(double left, double right, double bottom, double top) {
  TNestSbpOneRec subpath;
  subpath.Attr = SbpAttrClosed | SbpAttrPositive;
  subpath.Rect = {left, right, bottom, top};
  return subpath;
}

TNestSbpOneRec PolygonSubpath(std::initializer_list<TBezierNode> corners) {
  TNestSbpOneRec subpath;
  subpath.Attr = SbpAttrClosed | SbpAttrBezier | SbpAttrPositive;
  const TBezierNode* previous = nullptr;
  for (const TBezierNode& corner : corners) {
    if (previous != nullptr) {
      // Each further corner adds two control points and an end, so n corners give 3n - 2 entries:
      // a, b, c becomes a, a, b, b, b, c, c. The outline returns to its start only if the caller
      // repeats the first corner at the end.
      subpath.Bezier.push_back(*previous);
      subpath.Bezier.push_back(corner);
    }
    subpath.Bezier.push_back(corner);
    previous = &corner;
  }
  subpath.BezierCount = static_cast<Word>(subpath.Bezier.size());
  return subpath;
}

TNestOneRec ShapeOf(std::vector<TNestSbpOneRec> subpaths, TNestRect box) {
  TNestOneRec shape;
  shape.UserAttr = UserAttrDefault;
  shape.SbpCount = static_cast<Integer>(subpaths.size());
  for (auto& subpath : subpaths) shape.Sbp.push_back(std::move(subpath));
  shape.Original.CenterX = box.Left + (box.Right - box.Left) / 2;
  shape.Original.CenterY = box.Bottom + (box.Top - box.Bottom) / 2;
  shape.Original.Width = box.Right - box.Left;
  shape.Original.Height = box.Top - box.Bottom;
  return shape;
}

TNestOneRec RectangleShape(double width, double height, double left, double bottom) {
  const TNestRect box{left, left + width, bottom, bottom + height};
  return ShapeOf({RectangleSubpath(box.Left, box.Right, box.Bottom, box.Top)}, box);
}

TNestParams DefaultParams() {
  TNestParams params;
  params.MediaWidth = 1000;
  params.MediaHeight = 1000;
  params.MinDistance = 5;
  params.SearchStep = 5;
  return params;
}

TNestEngineState StateWith(std::vector<TNestOneRec> shapes) {
  TNestEngineState state;
  state.NestParams = DefaultParams();
  state.NestShapes.Count = static_cast<Word>(shapes.size());
  // Entry 0 is a filler so that shapes are numbered from 1. Count leaves it out: two shapes give
  // Count 2 and three entries.
  state.NestShapes.Shape.resize(1);
  for (auto& shape : shapes) state.NestShapes.Shape.push_back(std::move(shape));
  return state;
}

TNestOneRec Prepared(TNestOneRec shape, const TNestParams& params) {
  TNestEngineState state = StateWith({std::move(shape)});
  // Replaces the defaults set by StateWith, so it has to come before PrepareShapes.
  state.NestParams = params;
  TRecordingHost host;
  PrepareShapes(state, host);
  return state.NestShapes.Shape[1];
}

std::vector<std::pair<Integer, Integer>> Points(const TNestSbpOneRec& subpath) {
  std::vector<std::pair<Integer, Integer>> points;
  for (const TNestNode& node : subpath.Node) points.emplace_back(node.x, node.y);
  return points;
}

}  // namespace rirezod::test
