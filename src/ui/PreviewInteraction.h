// The mouse on the two previews: dragging pans either view, the wheel zooms
// the view under the pointer, and a click on the drawing view picks an object
// and opens its menu. The window hands over its two image widgets and its
// focus sink; everything else happens here, over the views and the engine.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "lang/TranslateForm.h"
#include "model/NestHost.h"
#include "model/NestTypesAndVars.h"
#include "preview/PreviewViews.h"
#include "ui/ObjectMenu.h"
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
  /// `fileBusy` tells whether a file is being read or written; while it does
  /// the views ignore the mouse. The engine, views, texts and host must
  /// outlive the object; the object menu opens over `window`.
  TPreviewInteraction(TNestEngineState& engine, TPreviewViews& views,
                      const TLanguageTables& texts, TNestHost& host,
                      std::function<bool()> fileBusy, QWidget* window);

  /// Takes the mouse of `image1` (the drawing view) and `image2` (the result
  /// view); a left click on either moves the keyboard focus to `dummyEdit`,
  /// so that an edit being typed in commits its value. The widgets show the
  /// views' images at their top-left corner.
  void Attach(QWidget* image1, QWidget* image2, QWidget* dummyEdit);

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// Presses on either view and releases on the drawing view act only then.
  [[nodiscard]] bool ShapesLoadedAndNoFileBusy() const;
  void FormMouseWheel(bool zoomIn);
  void ClickDrawingView();
  /// Redraws the drawing view at its zoom and pan, `highlight` drawn thicker.
  void RedrawDrawingView(int highlight);
  void Repaint(QWidget* image);

  TNestEngineState& engine_;
  TPreviewViews& views_;
  std::function<bool()> fileBusy_;
  TObjectMenu objectMenu_;
  TPointerState drawingPointer_;
  TPointerState resultPointer_;
  TWheelNotifications wheelNotifications_;
  bool wheelToggle_ = false;
  QPointer<QWidget> image1_;
  QPointer<QWidget> image2_;
  QPointer<QWidget> dummyEdit_;
};

}  // namespace rirezod
