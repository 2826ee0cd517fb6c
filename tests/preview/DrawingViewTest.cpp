#include "preview/DrawingView.h"

#include <gtest/gtest.h>

#include "preview/PreviewColor.h"
#include "preview/PreviewFixtures.h"
#include "preview/ResultView.h"

namespace rirezod {
namespace {

using namespace test;  // fixtures and colours

TEST(PreviewColor, CapsEveryChannelAt160) {
  const struct {
    const char* name;
    Integer color;
    QRgb expected;
  } cases[] = {
      {"white", 0xFFFFFF, 0xFFA0A0A0},  {"red", 0x0000FF, 0xFFA00000},
      {"green", 0x00FF00, 0xFF00A000},  {"blue", 0xFF0000, 0xFF0000A0},
      {"black", 0x000000, 0xFF000000},  {"below the cap", 0x123456, 0xFF563412},
      {"at the cap", 0xA0A0A0, 0xFFA0A0A0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PreviewColor(c.color), c.expected);
  }
}

TEST(PreviewViews, EmptyModelGivesWhiteViewsWithABlackFrame) {
  TNestEngineState state = StateWithShapes({});
  const int width = 50, height = 30;
  const int frame = 2 * (width + height) - 4;

  TDrawingViewState drawing;
  QImage drawingImage = Canvas(width, height, 0xFF0000FF);
  RenderDrawingView(state, drawing, drawingImage, false, true, 0);
  EXPECT_EQ(CountPixels(drawingImage, Black), frame);
  EXPECT_EQ(CountPixels(drawingImage, White), width * height - frame);
  EXPECT_EQ(drawingImage.pixel(0, 0), Black);
  EXPECT_EQ(drawingImage.pixel(width - 1, height - 1), Black);
  EXPECT_EQ(drawing.DrawingRect.Width, width - 1);
  EXPECT_EQ(drawing.DrawingRect.Height, height - 1);

  TResultViewState result;
  QImage resultImage = Canvas(width, height, 0xFF0000FF);
  RenderResultView(state, result, resultImage, true, -1);
  EXPECT_EQ(resultImage, drawingImage);
  EXPECT_FALSE(result.ResultFitted);
  EXPECT_EQ(result.ResultZoom, 0);
}

TEST(DrawingView, LeavesTheImageAloneWhileAFileIsBusy) {
  TNestEngineState state = StateWithShapes({RectangleShape({0, 200, 0, 100}, DarkRed)});
  TDrawingViewState view;
  view.DrawingZoom = 3;
  QImage image = Canvas(40, 30, 0xFF0000FF);
  const QImage before = image;
  RenderDrawingView(state, view, image, true, true, 0);
  EXPECT_EQ(image, before);
  EXPECT_EQ(view.DrawingZoom, 3);
  EXPECT_EQ(view.DrawingRect.Width, 0);
}

/// Expects a corner of a shape's outline, drawn in `color`, on pixel `corner`:
/// its two sides run from there in the directions of `inward`, nothing
/// lies beyond it. The corner pixel itself is only partly covered.
void ExpectCornerAt(const QImage& image, QPoint corner, QPoint inward, QRgb color) {
  SCOPED_TRACE(testing::Message() << "corner (" << corner.x() << ", " << corner.y() << ")");
  EXPECT_EQ(image.pixel(corner + QPoint(inward.x(), 0)), color);
  EXPECT_EQ(image.pixel(corner + QPoint(0, inward.y())), color);
  EXPECT_NE(image.pixel(corner), White);
  EXPECT_EQ(image.pixel(corner - QPoint(inward.x(), 0)), White);
  EXPECT_EQ(image.pixel(corner - QPoint(0, inward.y())), White);
}

// The drawing is 200 × 100 mm with its lower-left corner at (30, -20).
TEST(DrawingView, FitsAndCentresTheDrawing) {
  const struct {
    const char* name;
    int imageWidth, imageHeight;
    QPoint lowerLeft, upperRight;
  } cases[] = {
      {"both sides limit", 413, 213, {6, 206}, {406, 6}},
      {"height limits, centred across (cx = -Trunc(-100.5))", 614, 213, {106, 206}, {506, 6}},
      {"width limits, centred down (cy = -50)", 413, 313, {6, 256}, {406, 56}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state = StateWithShapes({RectangleShape({30, 230, -20, 80}, DarkRed)});
    TDrawingViewState view;
    view.DrawingOffsetX = 7;
    view.DrawingOffsetY = -3;
    QImage image = Canvas(c.imageWidth, c.imageHeight);
    RenderDrawingView(state, view, image, false, true, 0);

    EXPECT_EQ(view.DrawingZoom, 2);
    EXPECT_EQ(view.DrawingOffsetX, 0);
    EXPECT_EQ(view.DrawingOffsetY, 0);
    EXPECT_EQ(view.DrawingRect.Width, c.imageWidth - 1);
    EXPECT_EQ(view.DrawingRect.Height, c.imageHeight - 1);
    ExpectCornerAt(image, c.lowerLeft, {1, -1}, DarkRedDrawn);
    ExpectCornerAt(image, c.upperRight, {-1, 1}, DarkRedDrawn);
  }
}

TEST(DrawingView, KeepsScaleAndPanWithoutRefit) {
  TNestEngineState state = StateWithShapes({RectangleShape({0, 200, 0, 100}, DarkRed)});
  TDrawingViewState view;
  view.DrawingZoom = 1;
  view.DrawingOffsetX = 10.5;  // mm; at 1 pixel per mm x + 16.5 rounds to x + 16
  view.DrawingOffsetY = 5.5;   // mm; (206 - 5.5) rounds to 200
  QImage image = Canvas(413, 213);
  RenderDrawingView(state, view, image, false, false, 0);
  // cx = -Trunc((200 - 412 + 12) / 2) = 100, cy = Trunc((100 - 212 + 12) / 2) = -50.
  EXPECT_EQ(view.DrawingZoom, 1);
  EXPECT_EQ(view.DrawingOffsetX, 10.5);
  ExpectCornerAt(image, {116, 150}, {1, -1}, DarkRedDrawn);
  ExpectCornerAt(image, {316, 50}, {-1, 1}, DarkRedDrawn);
}

/// The drawing view, 413 × 213 pixels, of a drawing holding `shape` alone,
/// fitted, with `highlight`.
QImage FittedView(const TNestOneRec& shape, TDrawingViewState& view, int highlight = 0) {
  const TNestEngineState state = StateWithShapes({shape});
  QImage image = Canvas(413, 213);
  RenderDrawingView(state, view, image, false, true, highlight);
  return image;
}

// A straight line has a drawing extent of 0 in one direction, a single point
// in both; the marker on the first point shows where the drawing landed.
TEST(DrawingView, ExtentOfZeroTakesNoPartInTheFit) {
  const struct {
    const char* name;
    TNestRect rect;
    double zoom;
    QPoint firstPoint;
  } cases[] = {
      {"horizontal line", {0, 200, 40, 40}, 2, {6, 106}},
      {"vertical line", {0, 0, 0, 100}, 2, {206, 106}},
      {"single point", {5, 5, 5, 5}, 1, {206, 106}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDrawingViewState view;
    const QImage image = FittedView(RectangleShape(c.rect, DarkRed), view);
    EXPECT_EQ(view.DrawingZoom, c.zoom);
    EXPECT_EQ(image.pixel(c.firstPoint + QPoint(-2, -2)), Black);
    EXPECT_EQ(image.pixel(c.firstPoint + QPoint(3, 3)), Black);
  }
}

// A 200 × 100 mm rectangle in 413 × 213 pixels: its first point, the middle
// of its left side, lands on (6, 106).
TEST(DrawingView, MarkerTellsTheAttributes) {
  const struct {
    const char* name;
    Integer userAttr;
    QRgb fill, outline;
  } cases[] = {
      {"as read", UserAttrDefault, White, Black},
      {"outline level changed", UserAttrNest | UserAttrLevelHigh | UserAttrRotateDefault, White,
       0xFF00A000},
      {"container", UserAttrDefault | UserAttrContainer, White, 0xFF00A000},
      {"not nested", UserAttrDefault & ~UserAttrNest, 0xFFA0A0A0, 0xFFA0A0A0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDrawingViewState view;
    const QImage image = FittedView(RectangleShape({0, 200, 0, 100}, DarkRed, c.userAttr), view);
    for (const QPoint inside : {QPoint(5, 105), QPoint(6, 106), QPoint(8, 108)}) {
      EXPECT_EQ(image.pixel(inside), c.fill);
    }
    for (const QPoint edge : {QPoint(4, 104), QPoint(9, 106), QPoint(6, 109), QPoint(9, 109)}) {
      EXPECT_EQ(image.pixel(edge), c.outline);
    }
    EXPECT_EQ(image.pixel(10, 106), White);
  }
}

/// The pen width the right side of the rectangle (pixel column 406) was
/// drawn with, told by its neighbour columns: untouched, partly or fully covered.
int DrawnPenWidth(const QImage& image, QRgb color) {
  const QRgb left = image.pixel(405, 50);
  EXPECT_EQ(image.pixel(406, 50), color);
  EXPECT_EQ(image.pixel(407, 50), left);
  if (left == White) return 1;
  return left == color ? 3 : 2;
}

TEST(DrawingView, PenWidthShowsHighlightAndContainer) {
  const struct {
    const char* name;
    Integer userAttr;
    int highlight;
    int width;
  } cases[] = {
      {"plain", UserAttrDefault, 0, 1},
      {"highlighted", UserAttrDefault, 1, 2},
      {"another shape highlighted", UserAttrDefault, 2, 1},
      {"container", UserAttrDefault | UserAttrContainer, 0, 3},
      {"highlighted container", UserAttrDefault | UserAttrContainer, 1, 3},
      {"other container bits", UserAttrDefault | 0x3000, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDrawingViewState view;
    const QImage image =
        FittedView(RectangleShape({0, 200, 0, 100}, DarkRed, c.userAttr), view, c.highlight);
    EXPECT_EQ(DrawnPenWidth(image, DarkRedDrawn), c.width);
  }
}

TEST(DrawingView, DragShowsOnlyDashedRectanglesDisplacedByTheDrag) {
  TNestEngineState state = StateWithShapes({RectangleShape({0, 200, 0, 100}, DarkRed),
                                            RectangleShape({50, 100, 25, 75}, DarkGreen)});
  TDrawingViewState view;
  QImage image = Canvas(413, 213);
  RenderDrawingView(state, view, image, false, true, 0);
  ASSERT_EQ(view.DrawingZoom, 2);
  // Undisplaced, shape 2 spans columns 106..206 and rows 56..156.
  ASSERT_EQ(image.pixel(106, 100), DarkGreenDrawn);

  // The pointer moved 20 pixels right and 10 down since the press.
  view.DrawingDragging = true;
  view.DrawingDragDX = -20;
  view.DrawingDragDY = -10;
  RenderDrawingView(state, view, image, false, false, 0);

  const int onLeftSide = CountInColumn(image, 126, 66, 166, DarkGreenDrawn);
  EXPECT_GT(onLeftSide, 20);
  EXPECT_LT(onLeftSide, 90);  // dashed
  EXPECT_EQ(image.pixel(106, 100), White);
  int onTopSide = 0;
  for (int x = 126; x <= 226; ++x) onTopSide += image.pixel(x, 66) == DarkGreenDrawn ? 1 : 0;
  EXPECT_GT(onTopSide, 20);
  EXPECT_EQ(view.DrawingOffsetX, 0);  // the drag is not committed here
  // Unsmoothed: nothing but the frame, the background and the two object
  // colours. No marker, neither where shape 2's first point lies now nor
  // where it lay.
  EXPECT_EQ(CountPixels(image, White) + CountPixels(image, Black) +
                CountPixels(image, DarkRedDrawn) + CountPixels(image, DarkGreenDrawn),
            413 * 213);
  for (const QPoint markerEdge : {QPoint(124, 114), QPoint(104, 104)}) {
    EXPECT_EQ(image.pixel(markerEdge), White);
  }
}

}  // namespace
}  // namespace rirezod
