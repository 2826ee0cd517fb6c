#include "preview/DrawingPick.h"

#include <gtest/gtest.h>

#include "preview/DrawingView.h"
#include "preview/PreviewCanvas.h"
#include "preview/PreviewFixtures.h"

namespace rirezod {
namespace {

using namespace test;

/// Shape 1 covers 0..100 × 0..100 mm, shape 2 50..150 × 0..100 mm; each
/// outline starts in the middle of its left side, (0, 50) and (50, 50).
/// Drawn fitted into a 313 × 213 image: 2 pixels per millimetre, no
/// centring, so millimetre (x, y) lies on pixel (2x + 6, 206 − 2y).
struct TTwoOverlapping {
  TNestEngineState state = StateWithShapes(
      {RectangleShape({0, 100, 0, 100}, DarkRed), RectangleShape({50, 150, 0, 100}, DarkGreen)});
  TDrawingViewState view;

  TTwoOverlapping() {
    QImage image = Canvas(313, 213);
    RenderDrawingView(state, view, image, false, true, 0);
  }
};

TEST(PickShape, TakesTheNearestStartPointAmongTheRectanglesThatHoldThePoint) {
  TTwoOverlapping drawing;
  ASSERT_EQ(drawing.view.DrawingZoom, 2);
  const struct {
    const char* name;
    QPoint pixel;
    int expected;
  } cases[] = {
      {"only in shape 1", {56, 106}, 1},
      {"in both, nearer shape 2's start", {156, 106}, 2},
      {"on shape 2's left edge and start point", {106, 106}, 2},
      {"just left of shape 2, half a millimetre from its start", {105, 106}, 1},
      {"just left of shape 1, half a millimetre from its start", {5, 106}, 0},
      {"just above both", {156, 5}, 0},
      {"right edge of shape 2", {306, 206}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PickShape(drawing.state, drawing.view, c.pixel.x(), c.pixel.y()), c.expected);
  }
}

TEST(PickShape, OnEqualDistanceKeepsTheLowerNumber) {
  TNestEngineState state = StateWithShapes({RectangleShape({0, 100, 0, 100}, DarkRed),
                                            RectangleShape({0, 100, 0, 100}, DarkGreen)});
  TDrawingViewState view;
  QImage image = Canvas(213, 213);
  RenderDrawingView(state, view, image, false, true, 0);
  EXPECT_EQ(PickShape(state, view, 100, 100), 1);
}

TEST(PickShape, NeverPicksAShapeWithoutBezierSubpaths) {
  TNestOneRec empty = RectangleShape({0, 100, 0, 100}, DarkRed);
  empty.SbpBezCount = 0;
  TNestEngineState state = StateWithShapes({empty});
  TDrawingViewState view;
  QImage image = Canvas(213, 213);
  RenderDrawingView(state, view, image, false, true, 0);
  EXPECT_EQ(PickShape(state, view, 20, 106), 0);
}

// Whatever the zoom, the pan and the centring, a start point drawn on a pixel
// picks its shape there.
TEST(PickShape, UndoesTheDrawingViewsMapping) {
  TNestEngineState state = StateWithShapes({RectangleShape({-40, 10, 5, 30}, DarkRed),
                                            RectangleShape({30, 90, -20, 0}, DarkGreen),
                                            RectangleShape({100, 130, 40, 70}, DarkBlue)});
  const struct {
    Double zoom, offsetX, offsetY;
  } views[] = {{1.37, 0, 0}, {3.9, -12.25, 7.5}, {0.6, 40, -33}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.zoom);
    TDrawingViewState view;
    QImage image = Canvas(400, 170);
    RenderDrawingView(state, view, image, false, true, 0);
    view.DrawingZoom = v.zoom;
    view.DrawingOffsetX = v.offsetX;
    view.DrawingOffsetY = v.offsetY;
    const TDrawingBounds& b = state.DrawingBounds;
    const TViewTransform t = MakeViewTransform(view.DrawingRect, v.zoom, b.Width, b.Height,
                                               {v.offsetX, v.offsetY});
    for (int k = 1; k <= state.NestShapes.Count; ++k) {
      const TBezierNode start = state.NestShapes.Shape[k].SbpBez[1].Bezier[0];
      // One pixel right of the start point, so that rounding cannot leave the rectangle.
      const QPointF pixel = t.Pixel(start.X - b.X + v.offsetX, start.Y - b.Y + v.offsetY);
      EXPECT_EQ(PickShape(state, view, static_cast<int>(pixel.x()) + 1,
                          static_cast<int>(pixel.y())), k)
          << "shape " << k;
    }
  }
}

}  // namespace
}  // namespace rirezod
