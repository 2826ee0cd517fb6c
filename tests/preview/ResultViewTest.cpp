#include "preview/ResultView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "preview/PreviewFixtures.h"

namespace rirezod {
namespace {

using namespace test;  // fixtures and colours

/// A 100 × 100 mm square, centre at (50, 50), placed with its centre on cell
/// (500, 500) of the one 1000 × 1000 mm sheet at (0, 0).
TNestEngineState OneSheetState() {
  TNestEngineState state = StateWithShapes({RectangleShape({0, 100, 0, 100}, DarkRed)});
  AddSheet(state, {0, 0});
  Place(state, 1, 1, 500, 500);
  return state;
}

TEST(ResultView, FitsTheSheetAndFramesItOnePixelOutside) {
  TNestEngineState state = OneSheetState();
  TResultViewState view;
  QImage image = Canvas(413, 413, Blue);
  RenderResultView(state, view, image, true, -1);

  EXPECT_EQ(view.ResultZoom, 0.4);
  EXPECT_TRUE(view.ResultFitted);
  EXPECT_EQ(view.ResultSheetMark, 1);
  EXPECT_EQ(view.ResultRect.Width, 412);
  EXPECT_EQ(view.ResultBounds.Left, 0);
  EXPECT_EQ(view.ResultBounds.Bottom, 0);
  EXPECT_EQ(view.ResultBounds.Right, 1000);
  EXPECT_EQ(view.ResultBounds.Top, 1000);
  EXPECT_TRUE(state.NestBlocks.Item[1].HasShape);
  // The frame at (5, 5), 402 wide and high: four sides of 403 pixels.
  EXPECT_EQ(CountPixels(image, Red), 4 * 402);
  for (int t = 5; t <= 407; ++t) {
    EXPECT_EQ(image.pixel(5, t), Red);
    EXPECT_EQ(image.pixel(407, t), Red);
    EXPECT_EQ(image.pixel(t, 5), Red);
    EXPECT_EQ(image.pixel(t, 407), Red);
  }
  EXPECT_EQ(image.pixel(6, 200), White);
  EXPECT_EQ(image.pixel(4, 200), White);
  // The square spans 450..550 mm on the sheet: pixels 186..226 both ways.
  EXPECT_EQ(image.pixel(186, 196), DarkRedDrawn);
  EXPECT_EQ(image.pixel(206, 186), DarkRedDrawn);
  EXPECT_EQ(image.pixel(185, 196), White);
  EXPECT_EQ(image.pixel(206, 185), White);
}

TEST(ResultView, BoundsJoinTheSheetsThatHoldShapes) {
  TNestEngineState state = StateWithShapes(
      {RectangleShape({0, 100, 0, 100}, DarkRed), RectangleShape({0, 100, 0, 100}, DarkGreen)});
  AddSheet(state, {0, 0});
  AddSheet(state, {1150, 0});
  Place(state, 1, 1, 500, 500);
  Place(state, 2, 2, 500, 500);
  TResultViewState view;
  QImage image = Canvas(413, 413);
  RenderResultView(state, view, image, true, -1);

  EXPECT_EQ(view.ResultBounds.Left, 0);
  EXPECT_EQ(view.ResultBounds.Right, 2150);
  EXPECT_EQ(view.ResultBounds.Bottom, 0);
  EXPECT_EQ(view.ResultBounds.Top, 1000);
  EXPECT_EQ(view.ResultZoom, 400.0 / 2150);
  EXPECT_GT(CountPixels(image, DarkGreenDrawn), 0);
}

// Sheet 1 at (0, 0) and sheet 2 at (1150, 0); one placed shape, and one that
// still names sheet 2 from an earlier run but is not placed now. In a
// 1001 × 213 image the scale is 0.2, and the frame of the sheet shown lies at
// (399, 5), 202 wide and high, whichever sheet it is.
TEST(ResultView, SheetWithoutPlacedShapeIsNeitherFramedNorCounted) {
  const struct {
    const char* name;
    int sheetWithShape;
    Integer left, right;
  } cases[] = {
      {"first sheet holds the shape", 1, 0, 1000},
      {"second sheet holds the shape", 2, 1150, 2150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state = StateWithShapes(
        {RectangleShape({0, 100, 0, 100}, DarkRed), RectangleShape({0, 100, 0, 100}, DarkGreen)});
    AddSheet(state, {0, 0});
    AddSheet(state, {1150, 0});
    state.NestBlocks.Item[1].HasShape = state.NestBlocks.Item[2].HasShape = true;
    Place(state, 1, c.sheetWithShape, 500, 500);
    Place(state, 2, 2, 200, 200);
    state.NestShapes.Shape[2].Place.placed = false;
    TResultViewState view;
    QImage image = Canvas(1001, 213);
    RenderResultView(state, view, image, true, -1);

    EXPECT_EQ(state.NestBlocks.Item[1].HasShape, c.sheetWithShape == 1);
    EXPECT_EQ(state.NestBlocks.Item[2].HasShape, c.sheetWithShape == 2);
    EXPECT_EQ(view.ResultBounds.Left, c.left);
    EXPECT_EQ(view.ResultBounds.Right, c.right);
    EXPECT_EQ(view.ResultZoom, 0.2);
    EXPECT_EQ(CountPixels(image, Red), 4 * 202);
    EXPECT_EQ(CountInColumn(image, 399, 5, 207, Red), 203);
    EXPECT_EQ(CountPixels(image, DarkGreenDrawn), 0);
  }
}

TEST(ResultView, PlacedShapeOnlyAddsTheFocusShape) {
  TNestEngineState state =
      StateWithShapes({RectangleShape({0, 100, 0, 100}, DarkRed),
                       RectangleShape({0, 100, 0, 100}, DarkGreen),
                       RectangleShape({0, 100, 0, 100}, DarkBlue)});
  AddSheet(state, {0, 0});
  Place(state, 1, 1, 300, 300);
  TResultViewState view;
  QImage image = Canvas(413, 413);
  RenderResultView(state, view, image, true, -1);
  ASSERT_EQ(image.pixel(106, 276), DarkRedDrawn);  // left side of shape 1

  // Shape 2 is placed on the same sheet: only it is drawn, over what is there.
  Place(state, 2, 1, 700, 700);
  for (const QPoint p : {QPoint(106, 276), QPoint(5, 200), QPoint(50, 50)}) {
    image.setPixel(p, Blue);
  }
  RenderResultView(state, view, image, false, 2);
  EXPECT_EQ(CountPixels(image, Blue), 3);
  EXPECT_EQ(image.pixel(266, 116), DarkGreenDrawn);  // left side of shape 2

  // Shape 3 opens sheet 2: the view is cleared, refitted to both sheets with
  // the pan cleared, and shows the frames and shape 3 alone.
  AddSheet(state, {1150, 0});
  Place(state, 3, 2, 500, 500);
  view.ResultOffsetX = 33;
  view.ResultOffsetY = -4;
  view.ResultDragDX = 5;
  RenderResultView(state, view, image, false, 3);
  EXPECT_EQ(view.ResultSheetMark, 2);
  EXPECT_EQ(view.ResultZoom, 400.0 / 2150);
  EXPECT_EQ(view.ResultOffsetX, 0);
  EXPECT_EQ(view.ResultOffsetY, 0);
  EXPECT_EQ(view.ResultDragDX, 0);
  EXPECT_EQ(CountPixels(image, Blue), 0);
  EXPECT_EQ(CountPixels(image, DarkRedDrawn), 0);
  EXPECT_EQ(CountPixels(image, DarkGreenDrawn), 0);
  EXPECT_GT(CountPixels(image, DarkBlueDrawn), 0);
  const int side = static_cast<int>(std::nearbyint(1000 * view.ResultZoom)) + 2;
  EXPECT_EQ(CountPixels(image, Red), 2 * 4 * side);
}

TEST(ResultView, FullRedrawKeepsTheScaleUnlessAFocusShapeAsksForAFit) {
  TNestEngineState state = OneSheetState();
  TResultViewState view;
  QImage image = Canvas(413, 413);
  RenderResultView(state, view, image, true, -1);
  ASSERT_EQ(view.ResultZoom, 0.4);

  view.ResultZoom = 0.2;  // as the wheel leaves it
  view.ResultOffsetX = 10;
  RenderResultView(state, view, image, true, -1);
  EXPECT_EQ(view.ResultZoom, 0.2);
  EXPECT_EQ(view.ResultOffsetX, 10);
  // The sheet at 0.2 pixels per mm, panned 10 mm right: its frame's left
  // side is at Round((10 + 0) × 0.2 + 6) - 1 + cx with cx = -Trunc((200 - 400) / 2).
  EXPECT_EQ(CountInColumn(image, 107, 105, 307, Red), 203);

  RenderResultView(state, view, image, true, 1);
  EXPECT_EQ(view.ResultZoom, 0.4);
  EXPECT_EQ(view.ResultOffsetX, 0);
}

// A bar 200 mm long and 20 mm wide whose centre is the middle of its left
// end; placed on cell (500, 500) at 0.4 pixels per mm. Turned a quarter
// counter-clockwise it points up from pixel (206, 206): its long sides on
// columns 202 and 210, its far end on row 126.
TEST(ResultView, ShapeIsTurnedByPreferredOrientationAndPlacementAngle) {
  constexpr double pi = std::numbers::pi;
  const struct {
    const char* name;
    double optimalAngle;  // degrees
    double placeAngle;    // radians
  } cases[] = {
      {"placement angle a quarter turn", 0, pi / 2},
      {"preferred orientation a quarter turn", 90, 0},
      {"an eighth turn each", 45, pi / 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state =
        StateWithShapes({RectangleShape({0, 200, -10, 10}, DarkRed, 0, 0)});
    state.NestShapes.Shape[1].OptimalAngle = c.optimalAngle;
    AddSheet(state, {0, 0});
    Place(state, 1, 1, 500, 500, c.placeAngle);
    TResultViewState view;
    QImage image = Canvas(413, 413);
    RenderResultView(state, view, image, true, -1);

    EXPECT_EQ(CountInColumn(image, 202, 130, 202, DarkRedDrawn), 73);
    EXPECT_EQ(CountInColumn(image, 210, 130, 202, DarkRedDrawn), 73);
    EXPECT_EQ(image.pixel(206, 126), DarkRedDrawn);
    EXPECT_EQ(image.pixel(206, 125), White);
    EXPECT_EQ(image.pixel(246, 202), White);  // where the bar lies unturned
  }
}

TEST(ResultView, DragMovesSheetsAndShowsDashedTurnedRectangles) {
  TNestEngineState state = OneSheetState();
  TResultViewState view;
  QImage image = Canvas(413, 413);
  RenderResultView(state, view, image, true, -1);
  const int solid = CountPixels(image, DarkRedDrawn);

  // The pointer moved 50 pixels right: 125 mm at 0.4 pixels per mm.
  view.ResultDragging = true;
  view.ResultDragDX = -50;
  RenderResultView(state, view, image, true, -1);
  EXPECT_EQ(CountInColumn(image, 55, 5, 407, Red), 403);
  EXPECT_EQ(CountInColumn(image, 5, 6, 406, Red), 0);
  const int dashed = CountPixels(image, DarkRedDrawn);
  EXPECT_GT(dashed, 0);
  EXPECT_LT(dashed, solid);
  EXPECT_GT(CountInColumn(image, 236, 186, 226, DarkRedDrawn), 0);
  EXPECT_EQ(CountInColumn(image, 186, 186, 226, DarkRedDrawn), 0);
  EXPECT_EQ(view.ResultOffsetX, 0);  // the drag is not committed here
}

TEST(ResultView, ImageOfAGivenSizeIsFullyDrawnAndFitted) {
  TNestEngineState state = OneSheetState();
  const QImage image = ResultViewImage(state, QSize(413, 313));
  ASSERT_EQ(image.size(), QSize(413, 313));
  // Fitted by the height: 0.3 pixels per mm, the sheet's frame 302 wide and
  // centred across at cx = -Trunc((300 - 412 + 12) / 2) = 50.
  EXPECT_EQ(CountPixels(image, Red), 4 * 302);
  EXPECT_EQ(CountInColumn(image, 55, 5, 307, Red), 303);
  EXPECT_GT(CountPixels(image, DarkRedDrawn), 0);
  EXPECT_EQ(image.pixel(0, 0), 0xFF000000);
  EXPECT_EQ(image.pixel(30, 30), White);
}

}  // namespace
}  // namespace rirezod
