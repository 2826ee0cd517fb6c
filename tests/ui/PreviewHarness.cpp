/*
 * Builds a real window over a prepared engine state and drives its previews with synthetic mouse
 * and wheel events. The state is moved into the fixture before the window starts, and the harness
 * then keeps references into both. Pointer helpers send Qt events straight to an image, with Click
 * and Drag starting from a hover so that the view knows where the pointer is. An object menu
 * blocks the click that opens it, so its reply is queued beforehand and runs from inside the
 * menu's own event loop.
 */
#include "ui/PreviewHarness.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "preview/PreviewCanvas.h"
#include "preview/PreviewFixtures.h"

namespace rirezod::test {

TNestEngineState FiveInARow() {
  std::vector<TNestOneRec> shapes;
  for (int i = 0; i < 5; ++i) {
    // i counts from 0 for the geometry, giving x from 0 to 20, 30 to 50 and so on up to 120 to
    // 140. Placing below counts from 1, as the engine numbers its shapes.
    shapes.push_back(RectangleShape({30.0 * i, 30.0 * i + 20, 0, 10}, DarkRed));
  }
  TNestEngineState state = StateWithShapes(shapes);
  AddSheet(state, {0, 0});
  for (int i = 1; i <= 5; ++i) Place(state, i, 1, 100 * i, 100);
  return state;
}

namespace {

// Lets the constructor's initializer list fill the engine before the window starts. The window
// then finds the shapes and placements already there.
TNestFm& StartOver(TWindowFixture& fixture, TNestEngineState state) {
  fixture.engine = std::move(state);
  return fixture.Start();
}

}  // namespace

// The members are set in the order of their declaration: the fixture first, then the window
// started from it, then the references and pointers taken from the window. Moving a declaration in
// the header could make one read a window that does not exist yet.
TPreviewHarness::TPreviewHarness(TNestEngineState state)
    : window(StartOver(fixture, std::move(state))),
      engine(fixture.engine),
      prompts(fixture.Prompts()),
      views(window.Views()),
      interaction(window.Interaction()),
      image1(window.Image1()),
      image2(window.Image2()),
      dummyEdit(Child<QLineEdit>(window, "DummyEdit")),
      numericEdit(Child<TKerfaNumericEdit>(window, "Distance")) {
  window.show();
  window.activateWindow();
  (void)QTest::qWaitForWindowActive(&window);
  // The state came with its results before the window had its size: fit
  // both views to the laid-out window, as the toolbar's fit button does.
  window.ToolButton1Click();
}

QPoint TPreviewHarness::DrawingPixel(Double x, Double y) {
  const TDrawingViewState& view = views.DrawingState();
  const TDrawingBounds& b = engine.DrawingBounds;
  // An empty pan is passed on purpose, so the result stays the same after a drag and tests can
  // compare with the place where a point used to be.
  const TViewTransform t =
      MakeViewTransform(view.DrawingRect, view.DrawingZoom, b.Width, b.Height, {});
  // The view measures from the corner of the drawing's bounds, so their origin is subtracted
  // first.
  return t.Pixel(x - b.X, y - b.Y).toPoint();
}

void Hover(QWidget* image, QPoint at) {
  QEnterEvent enter(at, image->mapTo(image->window(), at), image->mapToGlobal(at));
  QApplication::sendEvent(image, &enter);
  // A move with no button held: it places the pointer without starting a drag.
  QMouseEvent move(QEvent::MouseMove, at, image->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(image, &move);
}

void Leave(QWidget* image) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(image, &leave);
}

void Click(QWidget* image, QPoint at, Qt::MouseButton button) {
  Hover(image, at);
  QTest::mouseClick(image, button, {}, at);
  QApplication::processEvents();
  // Offscreen, no window becomes active again when a popup closes, as one
  // does on a desktop.
  image->window()->activateWindow();
  (void)QTest::qWaitForWindowActive(image->window());
}

void Drag(QWidget* image, QPoint from, std::initializer_list<QPoint> path) {
  Hover(image, from);
  QTest::mousePress(image, Qt::LeftButton, {}, from);
  // With an empty path the release happens at `from`, which makes the drag a plain click without
  // the wait for activation.
  QPoint last = from;
  for (const QPoint to : path) {
    QTest::mouseMove(image, to);
    last = to;
  }
  QTest::mouseRelease(image, Qt::LeftButton, {}, last);
  QApplication::processEvents();
}

void Wheel(QWidget* image, QPoint at, int angleDeltaY) {
  QWheelEvent wheel(at, image->mapToGlobal(at), QPoint(), QPoint(0, angleDeltaY), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(image, &wheel);
}

TMenuAnswer::TMenuAnswer(TPreviewHarness& harness, QString entry) {
  // A zero timer fires the next time events are handled, which is inside the menu's loop if one
  // opens. It uses this object's address, so the answer must outlive that moment.
  QTimer::singleShot(0, &harness.window, [this, &harness, entry] { Answer(harness, entry); });
}

void TMenuAnswer::Answer(TPreviewHarness& harness, const QString& entry) {
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // No menu came up. The timer has fired once and will not try again, and `opened` stays false.
  if (popup == nullptr) return;
  opened = true;
  // Everything is noted before the entry is triggered, since choosing one can change the
  // attributes, the drawing and the ticks.
  tag = harness.interaction.ObjectMenu().Tag();
  drawingAtOpen = harness.views.DrawingImage();
  focusAtOpen = harness.window.focusWidget();
  numericTextAtOpen = harness.numericEdit->text();
  for (const QAction* action : popup->findChildren<QAction*>()) {
    if (action->isCheckable()) ticks[action->objectName()] = action->isChecked();
  }
  if (!entry.isEmpty()) {
    auto* chosen = popup->findChild<QAction*>(entry);
    if (chosen != nullptr) {
      chosen->trigger();
    } else {
      ADD_FAILURE() << "the object menu has no entry " << entry.toStdString();
    }
  }
  // Triggering from code does not close the menu, and until it closes the click that opened it
  // cannot return.
  popup->close();
}

QPoint PixelInside(TPreviewHarness& h, int k) {
  const TNestOneRec& shape = h.engine.NestShapes.Shape[k];
  const TNestRect& r = shape.SbpCom[1].Rect;
  // Subpaths and their nodes' outlines count from 1, while point 0 of a Bezier is where it starts.
  // For shape 2 of FiveInARow the start (30, 5) moves a tenth of the way to the centre (40, 5),
  // giving (31, 5).
  const TBezierNode start = shape.SbpBez[1].Bezier[0];
  return h.DrawingPixel(start.X + ((r.Left + r.Right) / 2 - start.X) / 10,
                        start.Y + ((r.Bottom + r.Top) / 2 - start.Y) / 10);
}

std::vector<QString> Ticked(const std::map<QString, bool>& ticks) {
  std::vector<QString> names;
  // The map is ordered by name, so the result is sorted and can be compared as a list.
  for (const auto& [name, ticked] : ticks) {
    if (ticked) names.push_back(name);
  }
  return names;
}

}  // namespace rirezod::test
