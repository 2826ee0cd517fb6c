/*
 * Scales millimetre content into an image and paints the background, frames and curves that the
 * views have in common. FitZoom picks the scale and ViewPan the shift; MakeViewTransform joins
 * them with centring terms, and TViewTransform::Pixel then maps points to whole pixels.
 * DrawPixelRect counts on the half-pixel shift of PreparePainter, which has to run once, before
 * it, on each new painter. Nothing is kept between calls.
 */
#include "preview/PreviewCanvas.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace rirezod {

QImage WhiteViewImage(QSize size) {
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(0xFFFFFFFF));
  return image;
}

TViewRect CanvasRect(const QImage& canvas) {
  return {0, 0, canvas.width() - 1, canvas.height() - 1};
}

void PreparePainter(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Qt puts pixel centres on half coordinates; the views' formulas put them
  // on whole ones.
  painter.translate(0.5, 0.5);
}

void ClearView(QPainter& painter, TViewRect rect) {
  DrawPixelRect(painter, QRectF(rect.X, rect.Y, rect.Width, rect.Height), 0xFF000000,
                0xFFFFFFFF);
}

void DrawPixelRect(QPainter& painter, const QRectF& rect, QRgb color, std::optional<QRgb> fill) {
  // Whole pixels are filled rather than stroked: a stroked rectangle loses
  // coverage at its corners, smoothed or not.
  const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
  // With x = 5 and w = 10 the fill spans 5.5 to 14.5, which the painter's half-pixel shift turns
  // into columns 6 to 14; the sides below take columns 5 and 15.
  if (fill) painter.fillRect(QRectF(x + 0.5, y + 0.5, w - 1, h - 1), QColor::fromRgba(*fill));
  const QColor side = QColor::fromRgba(color);
  painter.fillRect(QRectF(x - 0.5, y - 0.5, w + 1, 1), side);
  painter.fillRect(QRectF(x - 0.5, y + h - 0.5, w + 1, 1), side);
  painter.fillRect(QRectF(x - 0.5, y - 0.5, 1, h + 1), side);
  painter.fillRect(QRectF(x + w - 0.5, y - 0.5, 1, h + 1), side);
}

Double FitZoom(TViewRect rect, Double extentX, Double extentY) {
  const Double across = rect.Width - 2 * ViewMargin;
  const Double down = rect.Height - 2 * ViewMargin;
  if (extentX == 0 && extentY == 0) return 1;
  if (extentX == 0) return down / extentY;
  if (extentY == 0) return across / extentX;
  return std::min(across / extentX, down / extentY);
}

TViewPan ViewPan(Double offsetX, Double offsetY, Boolean dragging, Integer dragDX, Integer dragDY,
                 Double zoom) {
  // At zoom 2, a pointer 10 pixels right of the press has dragDX = -10 and adds 5 mm to the pan.
  if (!dragging) return {offsetX, offsetY};
  // The bitmap's y grows downward, the drawing's upward.
  return {offsetX - dragDX / zoom, offsetY + dragDY / zoom};
}

QPointF TViewTransform::Pixel(Double ox, Double oy) const {
  return {std::nearbyint(ox * Zoom + ViewMargin) + CX,
          std::nearbyint((Height - ViewMargin) - oy * Zoom) + CY};
}

TViewTransform MakeViewTransform(TViewRect rect, Double zoom, Double extentX, Double extentY,
                                 TViewPan pan) {
  // Truncation keeps the terms whole, so Pixel still yields whole pixels. With Width 199, extentX
  // 50 and zoom 2, (100 - 199 + 12) / 2 = -43.5 gives CX = 43, and the content runs from column 49
  // to 149.
  return {zoom, pan, -std::trunc((extentX * zoom - rect.Width + 2 * ViewMargin) / 2),
          std::trunc((extentY * zoom - rect.Height + 2 * ViewMargin) / 2), rect.Height};
}

qreal ShapePenWidth(const TNestOneRec& shape, bool highlighted) {
  if ((shape.UserAttr & UserAttrContainerMask) == UserAttrContainer) return 3;
  return highlighted ? 2 : 1;
}

QPen PreviewPen(QRgb color, qreal width) {
  return QPen(QBrush(QColor::fromRgba(color)), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void DrawBezierSequence(QPainter& painter, std::span<const QPointF> points) {
  if (points.empty()) return;
  QPainterPath path(points[0]);
  // Six points give one segment: at i = 4 the test 6 < 6 fails and the last two are ignored.
  for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
    path.cubicTo(points[i], points[i + 1], points[i + 2]);
  }
  painter.drawPath(path);
}

}  // namespace rirezod
