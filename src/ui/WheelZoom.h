// The mouse wheel on the previews: how the wheel's angle turns into zoom
// notifications, and what one acting notification does to a view.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// The wheel keeps a view's zoom within these, pixels per millimetre.
inline constexpr Double ZoomMin = 0.001;
inline constexpr Double ZoomMax = 1000;

/// One view's zoom and pan as the wheel changes them.
struct TZoomPan {
  Double& Zoom;  ///< pixels per millimetre
  Double& OffsetX;  ///< pan, millimetres
  Double& OffsetY;
};

/// One acting wheel notification on a view whose image is width × height
/// pixels with the pointer at (mouseX, mouseY): the zoom grows (zoomIn) or
/// shrinks by 1.5 within ZoomMin..ZoomMax, and the pan moves a third (out) or
/// a half (in) of the pointer's distance from the image's middle, at the new
/// zoom. The caller redraws the view.
void WheelZoomView(TZoomPan view, int mouseX, int mouseY, int width, int height, bool zoomIn);

/// Turns the angle deltas of wheel events into zoom notifications. Every
/// notification flips a toggle and only every second one acts, so a
/// notification stands for half a notch: an ordinary wheel's notch (120
/// eighths of a degree) gives two and zooms one step, while a touchpad's
/// many small deltas add up to the same rate, one step per 120, however
/// quickly they arrive.
class TWheelNotifications {
 public:
  /// The angle a notification takes, in eighths of a degree.
  static constexpr int AnglePerNotification = 60;

  /// Adds one wheel event's vertical angle delta (eighths of a degree,
  /// positive away from the user) and returns the notifications it
  /// completes: positive ones zoom in, negative ones out. What is left over
  /// stays for the next event, in either direction.
  [[nodiscard]] int Add(int angleDeltaY);

 private:
  int pending_ = 0;
};

}  // namespace rirezod
