/*
 * Builds engine states by hand, so that preview tests can draw without reading a file, and counts
 * pixels in what was drawn. RectangleShape fills the outline sets of one shape; StateWithShapes
 * joins the shapes' bounds and puts them into the engine's list. The shape and sheet lists keep
 * element 0 unused, so shape and sheet numbers start at 1.
 */
#include "preview/PreviewFixtures.h"

#include <algorithm>

namespace rirezod::test {
namespace {

/// A straight cubic segment to `to`: both control points on its ends.
void AddLine(TBezierNodeArr& points, TBezierNode to) {
  // The last node is where the new segment starts, so `points` must not be empty.
  const TBezierNode from = points.back();
  points.insert(points.end(), {from, to, to});
}

TNestSbpOneRec RectangleSubpath(TNestRect r) {
  TNestSbpOneRec subpath;
  subpath.Attr = SbpAttrClosed | SbpAttrBezier;
  const Double middle = (r.Bottom + r.Top) / 2;
  // One start node and five segments of three nodes each give 16 nodes; the last segment returns
  // to the start, which closes the outline.
  subpath.Bezier = {{r.Left, middle}};
  for (TBezierNode corner : {TBezierNode{r.Left, r.Top}, TBezierNode{r.Right, r.Top},
                             TBezierNode{r.Right, r.Bottom}, TBezierNode{r.Left, r.Bottom},
                             TBezierNode{r.Left, middle}}) {
    AddLine(subpath.Bezier, corner);
  }
  subpath.BezierCount = static_cast<Word>(subpath.Bezier.size());
  subpath.Rect = r;
  return subpath;
}

}  // namespace

TNestOneRec RectangleShape(TNestRect rect, Integer color, Double centerX, Double centerY,
                           Integer userAttr) {
  TNestOneRec shape;
  shape.UserAttr = userAttr;
  shape.Original.Color = color;
  shape.SbpBezCount = 1;
  shape.SbpBez = {RectangleSubpath(rect)};
  TNestSbpOneRec whole;
  whole.Rect = rect;
  shape.SbpComCount = 1;
  shape.SbpCom = {whole};
  TNestSbpOneRec working = RectangleSubpath(rect);
  // Of the three sets only the working outline gets the centre, in ten-thousandths of a
  // millimetre: 50 mm becomes 500000, and any smaller fraction is cut off.
  working.Center.x = static_cast<Integer>(centerX * 10000);
  working.Center.y = static_cast<Integer>(centerY * 10000);
  shape.SbpCount = 1;
  shape.Sbp = {working};
  return shape;
}

TNestOneRec RectangleShape(TNestRect rect, Integer color, Integer userAttr) {
  return RectangleShape(rect, color, (rect.Left + rect.Right) / 2, (rect.Bottom + rect.Top) / 2,
                        userAttr);
}

TNestEngineState StateWithShapes(std::vector<TNestOneRec> shapes) {
  TNestEngineState state;
  // The loop widens the bounds that ClearShapes leaves, so this call has to come first.
  ClearShapes(state);
  TNestRect& r = state.DrawingBounds.Rect;
  for (const TNestOneRec& shape : shapes) {
    const TNestRect& s = shape.SbpCom[1].Rect;
    r = {std::min(r.Left, s.Left), std::max(r.Right, s.Right), std::min(r.Bottom, s.Bottom),
         std::max(r.Top, s.Top)};
  }
  state.DrawingBounds.X = r.Left;
  state.DrawingBounds.Y = r.Bottom;
  state.DrawingBounds.Width = r.Right - r.Left;
  state.DrawingBounds.Height = r.Top - r.Bottom;
  state.NestShapes.Count = static_cast<Word>(shapes.size());
  state.NestShapes.Shape.resize(1);
  state.NestShapes.Shape.insert(state.NestShapes.Shape.end(), shapes.begin(), shapes.end());
  state.NestParams.MediaWidth = 1000;
  state.NestParams.MediaHeight = 1000;
  // Only the unused element 0 exists, so the first sheet added gets number 1.
  state.NestBlocks.Item.resize(1);
  return state;
}

QImage Canvas(int width, int height, QRgb fill) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(fill));
  return image;
}

int CountPixels(const QImage& image, QRgb color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == color ? 1 : 0;
  }
  return count;
}

int CountInColumn(const QImage& image, int x, int top, int bottom, QRgb color) {
  int count = 0;
  // Both end rows count: rows 5 to 407 are 403 pixels.
  for (int y = top; y <= bottom; ++y) count += image.pixel(x, y) == color ? 1 : 0;
  return count;
}

}  // namespace rirezod::test
