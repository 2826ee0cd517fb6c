/*
 * Holds the images and view states and hands them, with the engine state, to the render functions.
 * A redraw finishes the image before it emits its signal, so a receiver finds the new picture.
 */
#include "preview/PreviewViews.h"

#include "preview/DrawingView.h"
#include "preview/PreviewCanvas.h"
#include "preview/ResultView.h"

namespace rirezod {

TPreviewViews::TPreviewViews(TNestEngineState& engine, QObject* parent)
    : QObject(parent),
      engine_(engine),
      drawingImage_(WhiteViewImage(QSize(1, 1))),
      resultImage_(WhiteViewImage(QSize(1, 1))) {}

void TPreviewViews::SetImageSizes(QSize drawing, QSize result) {
  drawingImage_ = WhiteViewImage(drawing);
  resultImage_ = WhiteViewImage(result);
}

void TPreviewViews::RedrawDrawingView(bool fileBusy, bool refit, int highlight) {
  RenderDrawingView(engine_, drawingState_, drawingImage_, fileBusy, refit, highlight);
  emit DrawingViewChanged();
}

void TPreviewViews::RedrawResultView(bool drawAll, int focusShape) {
  RenderResultView(engine_, resultState_, resultImage_, drawAll, focusShape);
  emit ResultViewChanged();
}

void TPreviewViews::RedrawViews(bool fileBusy, bool drawing, bool result) {
  if (drawing) RedrawDrawingView(fileBusy, false, 0);
  // -1 matches no shape and is not above 0, so the pan and an existing fitted scale stay as they
  // are.
  if (result) RedrawResultView(true, -1);
}

void TPreviewViews::ShowPlacedShape(int shape) { RedrawResultView(false, shape); }

}  // namespace rirezod
