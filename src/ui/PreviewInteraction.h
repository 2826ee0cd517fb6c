// The mouse on the two previews: dragging pans either view, the wheel zooms
// the view under the pointer, and a click on the drawing view picks an object
// and opens its menu. The window hands over its two preview images and its
// focus sink; everything else happens here, over the views and the engine.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "lang/TranslateForm.h"
#include "model/NestTypesAndVars.h"
#include "preview/PreviewViews.h"
#include "ui/ObjectMenu.h"
#include "ui/PreviewImage.h"
#include "ui/Prompts.h"
#include "ui/WheelZoom.h"

namespace rirezod {

/// What one view knows of the pointer; the drag itself (dragging, deltas)
/// lives in the view's state, where its renderer reads it.
struct TPointerState {
  Boolean Moved = false;  ///< the pointer moved since the press
  Integer DownX = 0;  ///< pointer at the press, pixels in the image
  Integer DownY = 0;
  Boolean MouseInside = false;  ///< the pointer is over the view
  Integer MouseX = 0;  ///< last pointer position over the view
  Integer MouseY = 0;
};

class TPreviewInteraction : public QObject {
  Q_OBJECT

 public:
  /// What the window tells the previews about itself.
  struct TWindowState {
    /// A file is being read or written: the views ignore the mouse.
    std::function<bool()> FileBusy;
    /// A run is active: the object menu stays closed, as the run reads the
    /// attributes it changes.
    std::function<bool()> RunActive;
  };

  /// The engine, views, texts and prompts must outlive the object; the
  /// object menu opens over `window` and shows "Parameters" through `prompts`.
  TPreviewInteraction(TNestEngineState& engine, TPreviewViews& views,
                      const TLanguageTables& texts, TPrompts& prompts, TWindowState windowState,
                      QWidget* window);

  /// Takes the mouse of `image1` (the drawing view) and `image2` (the result
  /// view); a left click on either moves the keyboard focus to `dummyEdit`,
  /// so that an edit being typed in commits its value.
  void Attach(TPreviewImage* image1, TPreviewImage* image2, QWidget* dummyEdit);

  void Image1MouseDown(int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp();
  void Image1MouseEnter() { drawingPointer_.MouseInside = true; }
  void Image1MouseLeave() { drawingPointer_.MouseInside = false; }
  void Image2MouseDown(int x, int y);
  void Image2MouseMove(int x, int y);
  void Image2MouseUp();
  void Image2MouseEnter() { resultPointer_.MouseInside = true; }
  void Image2MouseLeave() { resultPointer_.MouseInside = false; }
  /// A left click on either image: the keyboard focus goes to the focus sink.
  void Image1Click();
  /// One wheel notification: zooms out (down) or in (up) every view under
  /// the pointer, but only every second notification acts.
  void FormMouseWheelDown() { FormMouseWheel(false); }
  void FormMouseWheelUp() { FormMouseWheel(true); }
  /// A wheel event's vertical angle delta, as notifications.
  void WheelTurned(int angleDeltaY);

  [[nodiscard]] const TPointerState& DrawingPointer() const { return drawingPointer_; }
  [[nodiscard]] const TPointerState& ResultPointer() const { return resultPointer_; }
  [[nodiscard]] bool WheelToggle() const { return wheelToggle_; }
  [[nodiscard]] TObjectMenu& ObjectMenu() { return objectMenu_; }

 private:
  /// A button released over `image` at `position`: first the click, so that
  /// an edit being typed in has committed its value before a menu opens.
  void ReleasedOver(QWidget* image, QPoint position, Qt::MouseButton button);
  /// Presses on either view and releases on the drawing view act only then.
  [[nodiscard]] bool ShapesLoadedAndNoFileBusy() const;
  void FormMouseWheel(bool zoomIn);
  void ClickDrawingView();
  /// Redraws the drawing view at its zoom and pan, `highlight` drawn thicker.
  void RedrawDrawingView(int highlight);
  void Repaint(QWidget* image);

  TNestEngineState& engine_;
  TPreviewViews& views_;
  TWindowState window_;
  TObjectMenu objectMenu_;
  TPointerState drawingPointer_;
  TPointerState resultPointer_;
  TWheelNotifications wheelNotifications_;
  bool wheelToggle_ = false;
  QPointer<TPreviewImage> image1_;
  QPointer<TPreviewImage> image2_;
  QPointer<QWidget> dummyEdit_;
};

}  // namespace rirezod
