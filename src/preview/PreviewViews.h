// The window's two previews as one object: the images they show, their view
// states, and the redraws a run asks for. The window owns one, puts its
// images on screen and repaints them when told.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include "model/NestTypesAndVars.h"
#include "preview/PreviewViewState.h"

namespace rirezod {

class TPreviewViews : public QObject {
  Q_OBJECT

 public:
  /// Both images start 1 × 1 pixel; `engine` must outlive the object.
  explicit TPreviewViews(TNestEngineState& engine, QObject* parent = nullptr);

  /// Gives the drawing view's and the result view's images new sizes in
  /// pixels (each at least 1 × 1), white until the next redraw.
  void SetImageSizes(QSize drawing, QSize result);

  [[nodiscard]] const QImage& DrawingImage() const { return drawingImage_; }
  [[nodiscard]] const QImage& ResultImage() const { return resultImage_; }
  [[nodiscard]] TDrawingViewState& DrawingState() { return drawingState_; }
  [[nodiscard]] TResultViewState& ResultState() { return resultState_; }

  /// RenderDrawingView on the drawing view's image, then DrawingViewChanged.
  void RedrawDrawingView(bool fileBusy, bool refit, int highlight);
  /// RenderResultView on the result view's image, then ResultViewChanged.
  void RedrawResultView(bool drawAll, int focusShape);

  /// After a run: the drawing view as it stands (no refit, no highlight) when
  /// `drawing`, the whole result view keeping its scale and pan when `result`.
  void RedrawViews(bool fileBusy, bool drawing, bool result);

  /// Adds shape `shape`, just placed and stamped, to the result view; when it
  /// opened a new sheet the view is cleared and refitted first.
  void ShowPlacedShape(int shape);

 signals:
  /// The drawing view's image has been redrawn; repaint it.
  void DrawingViewChanged();
  /// The result view's image has been redrawn; repaint it.
  void ResultViewChanged();

 private:
  TNestEngineState& engine_;
  QImage drawingImage_;
  QImage resultImage_;
  TDrawingViewState drawingState_;
  TResultViewState resultState_;
};

}  // namespace rirezod
