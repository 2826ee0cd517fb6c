#include "preview/PreviewViews.h"

#include <gtest/gtest.h>

#include "preview/PreviewFixtures.h"

namespace rirezod {
namespace {

using namespace test;  // fixtures and colours

/// Counts the repaint requests of both views.
struct TRepaints {
  int drawing = 0;
  int result = 0;
  explicit TRepaints(TPreviewViews& views) {
    QObject::connect(&views, &TPreviewViews::DrawingViewChanged, [this] { ++drawing; });
    QObject::connect(&views, &TPreviewViews::ResultViewChanged, [this] { ++result; });
  }
};

TEST(PreviewViews, PlacedShapesAndTheFinalRedrawReachTheRightView) {
  TNestEngineState engine = StateWithShapes({RectangleShape({0, 100, 0, 100}, 0x000080)});
  TPreviewViews views(engine);
  TRepaints repaints(views);
  views.SetImageSizes(QSize(213, 213), QSize(413, 413));
  views.RedrawDrawingView(false, true, 0);
  EXPECT_EQ(views.DrawingState().DrawingZoom, 2);
  EXPECT_GT(CountPixels(views.DrawingImage(), DarkRedDrawn), 0);
  EXPECT_EQ(repaints.drawing, 1);

  // The run places the shape on its first sheet.
  AddSheet(engine, {0, 0});
  Place(engine, 1, 1, 500, 500);
  views.ShowPlacedShape(1);
  EXPECT_EQ(repaints.result, 1);
  EXPECT_EQ(repaints.drawing, 1);
  EXPECT_EQ(views.ResultState().ResultZoom, 0.4);
  EXPECT_EQ(views.ResultImage().pixel(186, 196), DarkRedDrawn);

  // The end of the run redraws both views, keeping scales and pans.
  views.DrawingState().DrawingZoom = 1;
  views.ResultState().ResultZoom = 0.2;
  views.RedrawViews(false, true, true);
  EXPECT_EQ(repaints.drawing, 2);
  EXPECT_EQ(repaints.result, 2);
  EXPECT_EQ(views.DrawingState().DrawingZoom, 1);
  EXPECT_EQ(views.ResultState().ResultZoom, 0.2);
  // The square spans 450..550 mm: at 0.2 pixels per mm, with cx = 100 and
  // cy = -100, its left side is on column 196.
  EXPECT_EQ(views.ResultImage().pixel(196, 202), DarkRedDrawn);

  views.RedrawViews(false, false, true);
  EXPECT_EQ(repaints.drawing, 2);
  EXPECT_EQ(repaints.result, 3);
}

TEST(PreviewViews, NewImageSizesStartWhite) {
  TNestEngineState engine;
  TPreviewViews views(engine);
  views.SetImageSizes(QSize(30, 20), QSize(0, 0));
  EXPECT_EQ(views.DrawingImage().size(), QSize(30, 20));
  EXPECT_EQ(CountPixels(views.DrawingImage(), 0xFFFFFFFF), 30 * 20);
  EXPECT_EQ(views.ResultImage().size(), QSize(1, 1));
}

}  // namespace
}  // namespace rirezod
