// Hand-built engine states for the preview tests: rectangle-shaped objects
// drawn with straight Bézier segments, and pixel helpers.
#pragma once

#include <QImage>
#include <vector>

#include "model/NestTypesAndVars.h"

namespace rirezod::test {

/// A shape whose one Bézier subpath is the outline of `rect` (mm), drawn with
/// straight cubic segments starting in the middle of its left side; its
/// centre is (centerX, centerY) mm. UserAttr is as read, unless given.
TNestOneRec RectangleShape(TNestRect rect, Integer color, Double centerX, Double centerY,
                           Integer userAttr = UserAttrDefault);

/// The same with the centre in the middle of the rectangle.
TNestOneRec RectangleShape(TNestRect rect, Integer color, Integer userAttr = UserAttrDefault);

/// An engine state holding `shapes` (1-based from the first) with the
/// drawing bounds of their rectangles, as the reader leaves them.
TNestEngineState StateWithShapes(std::vector<TNestOneRec> shapes);

/// Adds a sheet at `position` (its lower-left corner, mm).
void AddSheet(TNestEngineState& state, TBezierNode position);

/// Marks shape `index` placed on `sheet` with its centre on cell (x, y),
/// turned by `a` radians.
void Place(TNestEngineState& state, int index, int sheet, int x, int y, Double a = 0);

/// An image of width × height pixels filled with `fill`.
QImage Canvas(int width, int height, QRgb fill = 0xFFFFFFFF);

/// How many pixels of `image` have exactly colour `color`.
int CountPixels(const QImage& image, QRgb color);

}  // namespace rirezod::test
