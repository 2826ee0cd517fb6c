/*
 * Checks the arithmetic behind the mouse wheel: how one zoom step changes zoom and pan, and how
 * raw wheel deltas become whole notifications. Both tests walk a table of cases and name the
 * current one with SCOPED_TRACE, so a failure shows its row. The view cases are independent, while
 * the deltas of one notification case build on each other.
 */
#include "ui/WheelZoom.h"

#include <gtest/gtest.h>

namespace rirezod {
namespace {

TEST(WheelZoomView, ZoomsByOneAndAHalfAndMovesThePanAtTheNewZoom) {
  const struct {
    const char* name;
    Double zoom;
    int mouseX, mouseY, width, height;
    bool zoomIn;
    Double zoomAfter, offsetXAfter, offsetYAfter;  // offsets start at (1, -1)
  } cases[] = {
      {"in, pointer in the middle", 2, 50, 40, 100, 80, true, 3, 1, -1},
      {"in, pointer up left", 2, 20, 10, 100, 80, true, 3, 1 + 30.0 / 3 / 2, -1 - 30.0 / 3 / 2},
      {"out, pointer down right", 3, 80, 70, 100, 80, false, 2, 1 + 30.0 / 2 / 3,
       -1 - 30.0 / 2 / 3},
      {"odd sizes halve toward zero", 2, 50, 40, 101, 81, true, 3, 1, -1},
      {"in at the upper bound", 900, 60, 40, 100, 80, true, 1000, 1 - 10.0 / 1000 / 2, -1},
      {"out at the lower bound", 0.0012, 60, 40, 100, 80, false, 0.001, 1 + 10.0 / 0.001 / 3,
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With zoom going 2 to 3, a pointer at x 20 in a width of 100 is 30 pixels left of the middle,
    // so the pan grows by 30 / 3 / 2 = 5, from 1 to 6.
    Double zoom = c.zoom, offsetX = 1, offsetY = -1;
    WheelZoomView({zoom, offsetX, offsetY}, c.mouseX, c.mouseY, c.width, c.height, c.zoomIn);
    EXPECT_DOUBLE_EQ(zoom, c.zoomAfter);
    EXPECT_DOUBLE_EQ(offsetX, c.offsetXAfter);
    EXPECT_DOUBLE_EQ(offsetY, c.offsetYAfter);
  }
}

TEST(WheelNotifications, OneEveryHalfNotchInEitherDirection) {
  const struct {
    const char* name;
    std::vector<int> deltas;
    std::vector<int> notifications;
  } cases[] = {
      {"a notch of an ordinary wheel", {120}, {2}},
      {"a notch back", {-120}, {-2}},
      {"half notches", {60, 60}, {1, 1}},
      {"a touchpad's small steps", {25, 25, 25, 25, 20}, {0, 0, 1, 0, 1}},
      {"three notches at once", {360}, {6}},
      {"what is left over counts back", {50, -20, -100}, {0, 0, -1}},
      {"a sideways scroll", {0}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One counter serves the whole case, since the remainder must carry over. Steps of 25 reach 75
    // at the third, giving 1 and leaving 15; then 40, then 60 gives 1 again. Likewise 50, -20,
    // -100 runs 50, 30, -70, giving -1 only at the end.
    TWheelNotifications wheel;
    std::vector<int> got;
    for (const int delta : c.deltas) got.push_back(wheel.Add(delta));
    EXPECT_EQ(got, c.notifications);
  }
}

}  // namespace
}  // namespace rirezod
