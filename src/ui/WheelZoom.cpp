#include "ui/WheelZoom.h"

#include <algorithm>

namespace rirezod {

void WheelZoomView(TZoomPan view, int mouseX, int mouseY, int width, int height, bool zoomIn) {
  const int w = width / 2;
  const int h = height / 2;
  // The new zoom is the one the pan moves by.
  if (zoomIn) {
    view.Zoom = std::min(view.Zoom * 1.5, ZoomMax);
    view.OffsetX -= (mouseX - w) / view.Zoom / 2;
    view.OffsetY += (mouseY - h) / view.Zoom / 2;
  } else {
    view.Zoom = std::max(view.Zoom / 1.5, ZoomMin);
    view.OffsetX += (mouseX - w) / view.Zoom / 3;
    view.OffsetY -= (mouseY - h) / view.Zoom / 3;
  }
}

int TWheelNotifications::Add(int angleDeltaY) {
  pending_ += angleDeltaY;
  const int notifications = pending_ / AnglePerNotification;  // toward zero, either sign
  pending_ -= notifications * AnglePerNotification;
  return notifications;
}

}  // namespace rirezod
