/*
 * Paints a referenced image at the widget's top left corner and re-emits mouse and wheel events as
 * signals, with positions rounded to whole pixels.
 */
#include "ui/PreviewImage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace rirezod {

TPreviewImage::TPreviewImage(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  // The image covers the whole widget; nothing behind it needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // moves without a button pressed reach MouseMove too
}

void TPreviewImage::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The widget has promised to paint every pixel itself, so the white fill covers whatever area
  // the image leaves free.
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(QPoint(0, 0), image_);
}

void TPreviewImage::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->position().toPoint(), event->button(), event->buttons(), event->modifiers());
}

void TPreviewImage::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
}

void TPreviewImage::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(event->position().toPoint(), event->button(), event->buttons(), event->modifiers());
}

void TPreviewImage::wheelEvent(QWheelEvent* event) {
  emit Wheel(event->position().toPoint(), event->angleDelta(), event->modifiers());
  // Accepting the event keeps it from going on to the parent, which might scroll as well.
  event->accept();
}

}  // namespace rirezod
