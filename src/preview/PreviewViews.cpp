#include "preview/PreviewViews.h"

#include <QColor>

#include "preview/DrawingView.h"
#include "preview/ResultView.h"

namespace rirezod {
namespace {

QImage WhiteImage(QSize size) {
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(Qt::white));
  return image;
}

}  // namespace

TPreviewViews::TPreviewViews(TNestEngineState& engine, QObject* parent)
    : QObject(parent),
      engine_(engine),
      drawingImage_(WhiteImage(QSize(1, 1))),
      resultImage_(WhiteImage(QSize(1, 1))) {}

void TPreviewViews::SetImageSizes(QSize drawing, QSize result) {
  drawingImage_ = WhiteImage(drawing);
  resultImage_ = WhiteImage(result);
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
  if (result) RedrawResultView(true, -1);
}

void TPreviewViews::ShowPlacedShape(int shape) { RedrawResultView(false, shape); }

}  // namespace rirezod
