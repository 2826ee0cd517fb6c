/*
 * Turns the mouse signals of the two preview images into panning, zooming and picking. A press
 * starts a drag, moves update its deltas in the view's state, and the release folds them into the
 * pan. On the drawing view, a release with no move since the press is a click, which picks a shape
 * and opens the object menu. Wheel turns from both images go through one counter and one toggle
 * before they zoom a view.
 */
#include "ui/PreviewInteraction.h"

#include <QCursor>
#include <utility>

#include "preview/DrawingPick.h"

namespace rirezod {
namespace {

/// One view's drag: the fields of its view state and its pointer.
struct TDrag {
  Boolean& Dragging;
  Integer& DragDX;
  Integer& DragDY;
  TPointerState& Pointer;
};

void StartDrag(TDrag drag, int x, int y) {
  drag.Pointer.Moved = false;
  drag.Pointer.DownX = x;
  drag.Pointer.DownY = y;
  drag.DragDX = 0;
  drag.DragDY = 0;
  drag.Dragging = true;
}

/// Follows the pointer; true when the view is to be redrawn, which is only
/// while both deltas are non-zero (a straight drag just repaints).
bool FollowDrag(TDrag drag, int x, int y) {
  // The position is recorded before the test for a drag, because picking and wheel zoom need it
  // with no button held.
  drag.Pointer.MouseX = x;
  drag.Pointer.MouseY = y;
  if (!drag.Dragging) return false;
  drag.Pointer.Moved = true;
  // The deltas are measured from the press, not from the last move: pressed at (100, 50) and now
  // at (130, 40), they are -30 and 10.
  drag.DragDX = drag.Pointer.DownX - x;
  drag.DragDY = drag.Pointer.DownY - y;
  return drag.DragDX != 0 && drag.DragDY != 0;
}

/// Folds the drag into the pan; screen y grows downward, drawing y upward.
void CommitDrag(Double& offsetX, Double& offsetY, Integer dragDX, Integer dragDY, Double zoom) {
  // With the deltas -30 and 10 at zoom 2, offsetX grows by 15 and offsetY by 5. The zoom must not
  // be 0, which both callers check beforehand.
  offsetX -= dragDX / zoom;
  offsetY += dragDY / zoom;
}

TDrag DrawingDrag(TDrawingViewState& view, TPointerState& pointer) {
  return {view.DrawingDragging, view.DrawingDragDX, view.DrawingDragDY, pointer};
}

TDrag ResultDrag(TResultViewState& view, TPointerState& pointer) {
  return {view.ResultDragging, view.ResultDragDX, view.ResultDragDY, pointer};
}

}  // namespace

TPreviewInteraction::TPreviewInteraction(TNestEngineState& engine, TPreviewViews& views,
                                         const TLanguageTables& texts, TPrompts& prompts,
                                         TWindowState windowState, QWidget* window)
    : QObject(window),
      engine_(engine),
      views_(views),
      window_(std::move(windowState)),
      objectMenu_(engine, views, texts, prompts, window) {}

void TPreviewInteraction::Attach(TPreviewImage* image1, TPreviewImage* image2,
                                 QWidget* dummyEdit) {
  image1_ = image1;
  image2_ = image2;
  dummyEdit_ = dummyEdit;
  for (TPreviewImage* image : {image1, image2}) {
    // Right clicks pick objects; no menu of the window may open instead.
    image->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(image, &TPreviewImage::Wheel, this,
            [this](QPoint, QPoint angleDelta) { WheelTurned(angleDelta.y()); });
  }
  // The handlers take only the position, so a drag starts whichever button is pressed, and a right
  // click reaches the pick as well.
  connect(image1, &TPreviewImage::MouseDown, this,
          [this](QPoint at) { Image1MouseDown(at.x(), at.y()); });
  connect(image1, &TPreviewImage::MouseMove, this,
          [this](QPoint at) { Image1MouseMove(at.x(), at.y()); });
  connect(image1, &TPreviewImage::MouseUp, this, [this, image1](QPoint at, Qt::MouseButton button) {
    ReleasedOver(image1, at, button);
  });
  connect(image1, &TPreviewImage::MouseEnter, this, &TPreviewInteraction::Image1MouseEnter);
  connect(image1, &TPreviewImage::MouseLeave, this, &TPreviewInteraction::Image1MouseLeave);
  connect(image2, &TPreviewImage::MouseDown, this,
          [this](QPoint at) { Image2MouseDown(at.x(), at.y()); });
  connect(image2, &TPreviewImage::MouseMove, this,
          [this](QPoint at) { Image2MouseMove(at.x(), at.y()); });
  connect(image2, &TPreviewImage::MouseUp, this, [this, image2](QPoint at, Qt::MouseButton button) {
    ReleasedOver(image2, at, button);
  });
  connect(image2, &TPreviewImage::MouseEnter, this, &TPreviewInteraction::Image2MouseEnter);
  connect(image2, &TPreviewImage::MouseLeave, this, &TPreviewInteraction::Image2MouseLeave);
}

void TPreviewInteraction::ReleasedOver(QWidget* image, QPoint position, Qt::MouseButton button) {
  // Qt sends the release to the image that was pressed even when the pointer has left it, so the
  // position decides whether the focus moves.
  if (button == Qt::LeftButton && image->rect().contains(position)) Image1Click();
  image == image1_ ? Image1MouseUp() : Image2MouseUp();
}

bool TPreviewInteraction::ShapesLoadedAndNoFileBusy() const {
  return !window_.FileBusy() && engine_.NestShapes.Count > 0;
}

void TPreviewInteraction::Image1MouseDown(int x, int y) {
  if (!ShapesLoadedAndNoFileBusy()) return;
  StartDrag(DrawingDrag(views_.DrawingState(), drawingPointer_), x, y);
}

void TPreviewInteraction::Image1MouseMove(int x, int y) {
  if (window_.FileBusy()) return;
  if (FollowDrag(DrawingDrag(views_.DrawingState(), drawingPointer_), x, y)) {
    RedrawDrawingView(0);
  }
  Repaint(image1_);
}

void TPreviewInteraction::Image1MouseUp() {
  if (!ShapesLoadedAndNoFileBusy()) return;
  TDrawingViewState& view = views_.DrawingState();
  view.DrawingDragging = false;
  // A zoom of 0 means the view was never fitted; there is no pan to move then.
  if (view.DrawingZoom != 0) {
    CommitDrag(view.DrawingOffsetX, view.DrawingOffsetY, view.DrawingDragDX, view.DrawingDragDY,
               view.DrawingZoom);
  }
  if (drawingPointer_.Moved) {
    RedrawDrawingView(0);
    return;
  }
  ClickDrawingView();
}

void TPreviewInteraction::ClickDrawingView() {
  if (window_.RunActive()) return;
  // The pick uses the last position a move recorded; neither the press nor the release records
  // one.
  const int shape =
      PickShape(engine_, views_.DrawingState(), drawingPointer_.MouseX, drawingPointer_.MouseY);
  if (shape == 0) return;
  // The shape stays highlighted while Popup blocks, and the redraw after it removes the highlight
  // even when the menu closes without a choice.
  RedrawDrawingView(shape);
  objectMenu_.Popup(shape, QCursor::pos());
  RedrawDrawingView(0);
}

void TPreviewInteraction::Image2MouseDown(int x, int y) {
  if (!ShapesLoadedAndNoFileBusy()) return;
  StartDrag(ResultDrag(views_.ResultState(), resultPointer_), x, y);
}

void TPreviewInteraction::Image2MouseMove(int x, int y) {
  if (window_.FileBusy()) return;
  if (FollowDrag(ResultDrag(views_.ResultState(), resultPointer_), x, y)) {
    views_.RedrawResultView(true, -1);
  }
  Repaint(image2_);
}

void TPreviewInteraction::Image2MouseUp() {
  if (window_.FileBusy()) return;
  TResultViewState& view = views_.ResultState();
  view.ResultDragging = false;
  if (view.ResultZoom <= 0) return;
  CommitDrag(view.ResultOffsetX, view.ResultOffsetY, view.ResultDragDX, view.ResultDragDY,
             view.ResultZoom);
  if (resultPointer_.Moved) views_.RedrawResultView(true, -1);
}

void TPreviewInteraction::Image1Click() {
  if (dummyEdit_) dummyEdit_->setFocus(Qt::MouseFocusReason);
}

void TPreviewInteraction::WheelTurned(int angleDeltaY) {
  // Small deltas collect until they reach 60. From an empty counter, 120 gives two notifications,
  // -120 gives minus two and runs the second loop, and 30 gives none yet.
  const int notifications = wheelNotifications_.Add(angleDeltaY);
  for (int i = 0; i < notifications; ++i) FormMouseWheelUp();
  for (int i = 0; i > notifications; --i) FormMouseWheelDown();
}

void TPreviewInteraction::FormMouseWheel(bool zoomIn) {
  // The toggle starts false, so the first notification only sets it and the second acts. Both
  // views and both directions share it, and the notification that acts decides the direction.
  wheelToggle_ = !wheelToggle_;
  if (wheelToggle_) return;  // only every second notification acts
  TDrawingViewState& drawing = views_.DrawingState();
  // The zoom test also keeps WheelZoomView from dividing by 0, since 0 times 1.5 stays 0.
  if (drawingPointer_.MouseInside && drawing.DrawingZoom > 0) {
    const QImage& image = views_.DrawingImage();
    // WheelZoomView writes through references, straight into the view's state. At zoom 2, with the
    // pointer at x 600 over an image 800 pixels wide, zooming in gives zoom 3 and lowers
    // DrawingOffsetX by 200 / 3 / 2, about 33.3.
    WheelZoomView({drawing.DrawingZoom, drawing.DrawingOffsetX, drawing.DrawingOffsetY},
                  drawingPointer_.MouseX, drawingPointer_.MouseY, image.width(), image.height(),
                  zoomIn);
    RedrawDrawingView(0);
  }
  TResultViewState& result = views_.ResultState();
  if (resultPointer_.MouseInside && result.ResultZoom > 0) {
    const QImage& image = views_.ResultImage();
    WheelZoomView({result.ResultZoom, result.ResultOffsetX, result.ResultOffsetY},
                  resultPointer_.MouseX, resultPointer_.MouseY, image.width(), image.height(),
                  zoomIn);
    views_.RedrawResultView(true, -1);
  }
}

void TPreviewInteraction::RedrawDrawingView(int highlight) {
  views_.RedrawDrawingView(window_.FileBusy(), false, highlight);
}

void TPreviewInteraction::Repaint(QWidget* image) {
  if (image != nullptr) image->update();
}

}  // namespace rirezod
