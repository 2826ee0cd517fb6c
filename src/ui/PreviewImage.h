// One preview on screen: shows the image of a view (drawn by TPreviewViews)
// and passes the mouse and the wheel on as signals, so that the preview's
// interaction lives in a class of its own that connects to them.
#pragma once

#include <QPoint>
#include <QWidget>

class QImage;

namespace rirezod {

class TPreviewImage : public QWidget {
  Q_OBJECT

 public:
  /// Shows `image`, which must outlive the widget; repaint() after it changes.
  TPreviewImage(const QImage& image, QWidget* parent = nullptr);

 signals:
  /// A button was pressed, moved with or released at `position` (pixels in
  /// the image). `button` is the button that changed (Qt::NoButton on a
  /// move), `buttons` those held.
  void MouseDown(QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons,
                 Qt::KeyboardModifiers modifiers);
  void MouseMove(QPoint position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void MouseUp(QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers);
  /// The wheel turned over `position`; `angleDelta` in eighths of a degree.
  void Wheel(QPoint position, QPoint angleDelta, Qt::KeyboardModifiers modifiers);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  const QImage& image_;
};

}  // namespace rirezod
