// The mouse on the previews, driven with real events: drags pan, clicks pick
// and open the object menu, the wheel zooms, the focus goes to the sink.
#include "ui/PreviewInteraction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "controls/KerfaNumbers.h"
#include "preview/PreviewFixtures.h"
#include "ui/PreviewHarness.h"

namespace rirezod {
namespace {

using namespace test;

class PreviewInteractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // InsideShape aims 1 mm inside the left side. At a zoom of 1 or less that could round onto the
    // outline, and the clicks would test something else.
    ASSERT_GT(drawing.DrawingZoom, 1) << "a millimetre is more than a pixel";
    // The expected pans are pixels divided by this zoom, so it must not be zero.
    ASSERT_GT(result.ResultZoom, 0);
  }

  TPreviewHarness h{FiveInARow()};
  // These references and the two middles below read from `h`, so they have to stay declared after
  // it.
  TDrawingViewState& drawing = h.views.DrawingState();
  TResultViewState& result = h.views.ResultState();
  /// The middle of each view's image, whole pixels toward zero.
  QPoint drawingMiddle{h.views.DrawingImage().width() / 2, h.views.DrawingImage().height() / 2};
  QPoint resultMiddle{h.views.ResultImage().width() / 2, h.views.ResultImage().height() / 2};
};

TEST_F(PreviewInteractionTest, AClickOpensTheMenuOfTheShapeUnderThePointerHighlighted) {
  // The highlight draws the outline thicker, so more pixels have the outline's colour. The count
  // before the click is what the open and the closed menu are compared with.
  const int thinPixels = CountPixels(h.views.DrawingImage(), DarkRedDrawn);
  TMenuAnswer answer(h);
  Click(h.image1, h.InsideShape(3));
  ASSERT_TRUE(answer.opened);
  EXPECT_EQ(answer.tag, 3);
  EXPECT_GT(CountPixels(answer.drawingAtOpen, DarkRedDrawn), thinPixels) << "highlighted";
  EXPECT_EQ(CountPixels(h.views.DrawingImage(), DarkRedDrawn), thinPixels)
      << "the highlight goes when the menu closes";
  // A press and release on one spot must not leave a pan behind.
  EXPECT_EQ(drawing.DrawingOffsetX, 0);
  EXPECT_EQ(drawing.DrawingOffsetY, 0);
}

TEST_F(PreviewInteractionTest, AClickJustOutsideARectangleOpensNothing) {
  // One pixel left of shape 2's left edge and start point.
  TMenuAnswer answer(h);
  // The side of shape 2 lies at x = 30, so one pixel less is the nearest miss. The queued answer
  // finds no popup and leaves `opened` false.
  Click(h.image1, h.DrawingPixel(30, 5) - QPoint(1, 0));
  EXPECT_FALSE(answer.opened);
}

TEST_F(PreviewInteractionTest, TheRightButtonPicksLikeTheLeftButKeepsTheFocus) {
  h.numericEdit->setFocus();
  h.numericEdit->selectAll();
  // The text is typed but not committed, which makes a loss of focus visible: leaving the edit
  // would reformat it.
  QTest::keyClicks(h.numericEdit, "7.5");
  {
    // The right click comes first because it must leave the typed text pending. The left click
    // after it then has something to commit.
    TMenuAnswer answer(h);
    Click(h.image1, h.InsideShape(4), Qt::RightButton);
    ASSERT_TRUE(answer.opened);
    EXPECT_EQ(answer.tag, 4);
    EXPECT_EQ(answer.focusAtOpen, h.numericEdit);
    EXPECT_EQ(answer.numericTextAtOpen, "7.5") << "still being typed";
  }
  TMenuAnswer answer(h);
  Click(h.image1, h.InsideShape(4), Qt::LeftButton);
  ASSERT_TRUE(answer.opened);
  EXPECT_EQ(answer.tag, 4);
  // The left button moves the focus to the hidden edit before the menu opens, and that loss of
  // focus commits the number.
  EXPECT_EQ(answer.focusAtOpen, h.dummyEdit);
  EXPECT_EQ(answer.numericTextAtOpen, FormatFixed(7.5, h.numericEdit->Decimal(), '.'))
      << "committed before the menu opened";
}

TEST_F(PreviewInteractionTest, ALeftClickOnTheResultViewMovesTheFocusButPicksNothing) {
  h.numericEdit->setFocus();
  TMenuAnswer answer(h);
  // The shapes are placed in this view as well, but a click here is expected to do no more than
  // move the focus.
  Click(h.image2, {100, 100});
  EXPECT_FALSE(answer.opened);
  EXPECT_TRUE(h.dummyEdit->hasFocus());
}

TEST_F(PreviewInteractionTest, AHorizontalDragRepaintsWithoutRedrawingUntilThePointerAlsoRises) {
  const QImage before = h.views.DrawingImage();
  Hover(h.image1, {100, 100});
  QTest::mousePress(h.image1, Qt::LeftButton, {}, {100, 100});
  QTest::mouseMove(h.image1, {120, 100});
  EXPECT_TRUE(drawing.DrawingDragging);
  // The drag is measured from the pointer back to the press: 100 - 120 = -20. The pan on release
  // has the opposite sign.
  EXPECT_EQ(drawing.DrawingDragDX, -20);
  EXPECT_EQ(drawing.DrawingDragDY, 0);
  // While the pointer moves along one row the stored image is left alone, so the two compare equal
  // although the view is dragged.
  EXPECT_EQ(h.views.DrawingImage(), before) << "not redrawn";

  QTest::mouseMove(h.image1, {120, 90});
  EXPECT_NE(h.views.DrawingImage(), before) << "redrawn with dashed rectangles";
  // Back to the starting height before the release, so the net drag is 20 pixels right and none up
  // or down.
  QTest::mouseMove(h.image1, {120, 100});
  QTest::mouseRelease(h.image1, Qt::LeftButton, {}, {120, 100});
  EXPECT_FALSE(drawing.DrawingDragging);
  EXPECT_EQ(drawing.DrawingOffsetX, 20 / drawing.DrawingZoom) << "20 pixels right";
  EXPECT_EQ(drawing.DrawingOffsetY, 0);
  // The whole drawing moved 20 pixels right: shape 1's left side with it.
  const QPoint leftSide = h.DrawingPixel(0, 3);
  // DrawingPixel ignores the pan and so gives the side's old place. The line must now be 20 pixels
  // to the right of it, with white where it was. Height 3 avoids the start marker at 5.
  EXPECT_EQ(h.views.DrawingImage().pixel(leftSide + QPoint(20, 0)), DarkRedDrawn);
  EXPECT_EQ(h.views.DrawingImage().pixel(leftSide), White);
}

TEST_F(PreviewInteractionTest, ADragOpensNoMenuAndMovesBothAxes) {
  TMenuAnswer answer(h);
  // The press lands inside shape 1, where a click would open the menu, so it is the movement that
  // prevents it.
  Drag(h.image1, h.InsideShape(1), {h.InsideShape(1) + QPoint(-7, 4)});
  EXPECT_FALSE(answer.opened);
  EXPECT_EQ(drawing.DrawingOffsetX, -7 / drawing.DrawingZoom);
  // Pixels count downwards and the drawing upwards: 4 pixels down is a pan of -4 / zoom.
  EXPECT_EQ(drawing.DrawingOffsetY, -4 / drawing.DrawingZoom);
}

TEST_F(PreviewInteractionTest, TheResultViewPansButNeverPicks) {
  const Double zoom = result.ResultZoom;
  const QImage before = h.views.ResultImage();
  TMenuAnswer answer(h);
  // The pan follows the sum of the path: 10 pixels right, then 6 up, which is positive in the
  // drawing's direction.
  Drag(h.image2, {50, 50}, {{60, 50}, {60, 44}});
  EXPECT_FALSE(answer.opened);
  EXPECT_DOUBLE_EQ(result.ResultOffsetX, 10 / zoom);
  EXPECT_DOUBLE_EQ(result.ResultOffsetY, 6 / zoom);
  EXPECT_NE(h.views.ResultImage(), before);
}

TEST(PreviewInteraction, TheResultViewCommitsNoPanBeforeItHasAScale) {
  TPreviewHarness h(StateWithShapes({RectangleShape({0, 20, 0, 40}, DarkRed)}));
  // Without a sheet or placements this view keeps zoom 0, and turning pixels into a pan would
  // divide by it. The offsets must stay 0.
  ASSERT_EQ(h.views.ResultState().ResultZoom, 0) << "nothing placed, nothing fitted";
  Drag(h.image2, {50, 50}, {{60, 60}});
  EXPECT_EQ(h.views.ResultState().ResultOffsetX, 0);
  EXPECT_EQ(h.views.ResultState().ResultOffsetY, 0);
  EXPECT_FALSE(h.views.ResultState().ResultDragging);
}

// While File / Open reads, it lets the window handle events: the mouse on
// the previews then changes nothing.
TEST_F(PreviewInteractionTest, NothingActsWhileAFileIsBusy) {
  bool tried = false;
  // The timer fires while OpenDrawing is handling events, which puts these actions in the middle
  // of the reading. `tried` proves that this happened, since otherwise the test would pass without
  // checking a thing.
  QTimer::singleShot(0, &h.window, [&] {
    ASSERT_TRUE(h.window.FileBusy());
    tried = true;
    Hover(h.image1, {77, 33});
    Hover(h.image2, {77, 33});
    // The remembered position must stay behind too, or a later wheel turn would zoom about a place
    // noted during the reading.
    EXPECT_NE(h.interaction.DrawingPointer().MouseX, 77) << "moves are ignored";
    EXPECT_NE(h.interaction.ResultPointer().MouseX, 77);
    // With no path this is a click inside a shape, which would open the menu at any other time.
    Drag(h.image1, h.InsideShape(2), {});
    Drag(h.image1, {100, 100}, {{110, 90}});
    Drag(h.image2, {50, 50}, {{60, 60}});
    EXPECT_FALSE(drawing.DrawingDragging);
    EXPECT_EQ(drawing.DrawingOffsetX, 0);
    EXPECT_FALSE(result.ResultDragging);
    EXPECT_EQ(result.ResultOffsetX, 0);
  });
  TMenuAnswer answer(h);
  h.window.OpenDrawing(QString::fromStdString(h.fixture.SquaresDrawing(3).string()));
  EXPECT_TRUE(tried);
  EXPECT_FALSE(answer.opened);
}

TEST(PreviewInteraction, NothingActsWithNoShapeLoaded) {
  // A state with no shapes: a drag has nothing to move and must not even be marked as begun.
  TPreviewHarness h(StateWithShapes({}));
  Drag(h.image1, {50, 50}, {{60, 60}});
  Drag(h.image2, {50, 50}, {{60, 60}});
  EXPECT_FALSE(h.views.DrawingState().DrawingDragging);
  EXPECT_EQ(h.views.DrawingState().DrawingOffsetX, 0);
  EXPECT_FALSE(h.views.ResultState().ResultDragging);
}

// "Nest!" lets the window handle events while it runs: the previews still
// pan, but the object menu, whose attributes the run reads, stays closed.
TEST(PreviewInteraction, DuringARunTheMenuStaysClosedButTheViewsStillPan) {
  TPreviewHarness h({});
  h.window.OpenDrawing(QString::fromStdString(h.fixture.SquaresDrawing(4).string()));
  const TDrawingViewState& drawing = h.views.DrawingState();
  bool tried = false;
  // Queued after the drawing has been opened, so that the events handled while reading do not use
  // it up before the run starts.
  QTimer::singleShot(0, &h.window, [&] {
    // If no run is active the checks are skipped and `tried` stays false, which fails the test at
    // its end.
    if (!h.window.RunActive()) return;
    tried = true;
    TMenuAnswer answer(h);
    Drag(h.image1, PixelInside(h, 1), {});
    // Gives the answer's timer its chance to fire while the answer still exists. A menu that had
    // opened would be seen and closed here.
    QApplication::processEvents();
    EXPECT_FALSE(answer.opened);
    Drag(h.image1, {100, 100}, {{104, 102}});
    // Panning goes on as usual: 4 pixels right and 2 down give 4 / zoom and -2 / zoom.
    EXPECT_EQ(drawing.DrawingOffsetX, 4 / drawing.DrawingZoom);
    EXPECT_EQ(drawing.DrawingOffsetY, -2 / drawing.DrawingZoom);
  });
  QTest::mouseClick(Child<QPushButton>(h.window, "ButtonApply"), Qt::LeftButton);
  EXPECT_TRUE(tried);
  EXPECT_FALSE(h.window.RunActive());
}

// ---------------------------------------------------------------- the wheel

TEST_F(PreviewInteractionTest, OneNotchZoomsOneStepAboutThePointer) {
  const Double zoom = drawing.DrawingZoom;
  const QPoint at(46, 26);
  const QPoint fromMiddle = at - drawingMiddle;
  Hover(h.image1, at);
  // Half a notch. A zoom step takes two such notifications, and the toggle remembers that the
  // first has arrived.
  Wheel(h.image1, at, 60);
  EXPECT_TRUE(h.interaction.WheelToggle());
  EXPECT_EQ(drawing.DrawingZoom, zoom) << "the first notification does nothing";
  Wheel(h.image1, at, 60);
  EXPECT_FALSE(h.interaction.WheelToggle());
  EXPECT_EQ(drawing.DrawingZoom, zoom * 1.5);
  // The pan moves half the pointer's distance from the middle at the new zoom.
  const Double inX = -(fromMiddle.x() / (zoom * 1.5) / 2);
  const Double inY = fromMiddle.y() / (zoom * 1.5) / 2;
  EXPECT_DOUBLE_EQ(drawing.DrawingOffsetX, inX);
  EXPECT_DOUBLE_EQ(drawing.DrawingOffsetY, inY);

  // Out: a third of the distance at the new zoom.
  Wheel(h.image1, at, -120);
  EXPECT_DOUBLE_EQ(drawing.DrawingZoom, zoom);
  // At the smaller zoom the same rule gives a third. In the example, -30 / 2 / 3 = -5 cancels the
  // earlier +5, so one step in and one out at the same spot return to the first view.
  EXPECT_DOUBLE_EQ(drawing.DrawingOffsetX, inX + fromMiddle.x() / drawing.DrawingZoom / 3);
  EXPECT_DOUBLE_EQ(drawing.DrawingOffsetY, inY - fromMiddle.y() / drawing.DrawingZoom / 3);
}

TEST_F(PreviewInteractionTest, ATouchpadsSmallStepsZoomAtTheMouseRate) {
  const Double zoom = drawing.DrawingZoom;
  Hover(h.image1, drawingMiddle);
  // The small turns add up until they make a step: 8 x 15 = 120. The next seven reach just 105,
  // and the eighth completes the second step.
  for (int i = 0; i < 8; ++i) Wheel(h.image1, drawingMiddle, 15);
  EXPECT_EQ(drawing.DrawingZoom, zoom * 1.5) << "120 eighths of a degree, one step";
  for (int i = 0; i < 7; ++i) Wheel(h.image1, drawingMiddle, 15);
  EXPECT_EQ(drawing.DrawingZoom, zoom * 1.5) << "105 is not yet a step";
  Wheel(h.image1, drawingMiddle, 15);
  EXPECT_EQ(drawing.DrawingZoom, zoom * 1.5 * 1.5);
}

TEST_F(PreviewInteractionTest, TheWheelZoomsOnlyTheViewUnderThePointer) {
  const Double drawingZoom = drawing.DrawingZoom;
  const Double resultZoom = result.ResultZoom;
  // Enters and leaves the result view first, so the zoom has to follow the view the pointer is
  // over now and not the first one it visited.
  Hover(h.image2, {10, 10});
  Leave(h.image2);
  Hover(h.image1, {10, 10});
  Wheel(h.image1, {10, 10}, 120);
  EXPECT_EQ(drawing.DrawingZoom, drawingZoom * 1.5);
  EXPECT_EQ(result.ResultZoom, resultZoom);

  Leave(h.image1);
  Hover(h.image2, resultMiddle);
  Wheel(h.image2, resultMiddle, -120);
  EXPECT_EQ(drawing.DrawingZoom, drawingZoom * 1.5);
  EXPECT_DOUBLE_EQ(result.ResultZoom, resultZoom / 1.5);
  // At the middle the pointer's distance is 0, so the zoom adds no pan and the offset is exactly
  // 0.
  EXPECT_EQ(result.ResultOffsetX, 0) << "zoomed about the middle";
}

TEST_F(PreviewInteractionTest, TheWheelKeepsTheZoomWithinItsBounds) {
  Hover(h.image1, drawingMiddle);
  // 40 steps would multiply the zoom by about 11 million, far enough to hit the limit. It must end
  // exactly on ZoomMax and not on the last full step below it.
  for (int i = 0; i < 40; ++i) Wheel(h.image1, drawingMiddle, 120);
  EXPECT_EQ(drawing.DrawingZoom, ZoomMax);
  // More steps than on the way in, since the zoom now has to cross the whole range from the upper
  // limit to the lower one.
  for (int i = 0; i < 60; ++i) Wheel(h.image1, drawingMiddle, -120);
  EXPECT_EQ(drawing.DrawingZoom, ZoomMin);
}

}  // namespace
}  // namespace rirezod
