// Hand-built engine states for the preview tests: rectangle-shaped objects
// drawn with straight Bézier segments, and pixel helpers.
#pragma once

#include <QImage>
#include <vector>

#include "model/NestTypesAndVars.h"
#include "support/TestSupport.h"

namespace rirezod::test {

inline constexpr QRgb White = 0xFFFFFFFF;
inline constexpr QRgb Black = 0xFF000000;
inline constexpr QRgb Red = 0xFFFF0000;
inline constexpr QRgb Blue = 0xFF0000FF;
/// Object colours ($00BBGGRR) below the preview's cap, so that they are
/// drawn unchanged, and the colours they are drawn in.
inline constexpr Integer DarkRed = 0x000080;
inline constexpr QRgb DarkRedDrawn = 0xFF800000;
inline constexpr Integer DarkGreen = 0x008000;
inline constexpr QRgb DarkGreenDrawn = 0xFF008000;
inline constexpr Integer DarkBlue = 0x800000;
inline constexpr QRgb DarkBlueDrawn = 0xFF000080;

/// A shape whose one Bézier subpath is the outline of `rect` (mm), drawn with
/// straight cubic segments starting in the middle of its left side; its
/// centre is (centerX, centerY) mm. UserAttr is as read, unless given.
TNestOneRec RectangleShape(TNestRect rect, Integer color, Double centerX, Double centerY,
                           Integer userAttr = UserAttrDefault);

/// The same with the centre in the middle of the rectangle.
TNestOneRec RectangleShape(TNestRect rect, Integer color, Integer userAttr = UserAttrDefault);

/// An engine state holding `shapes` (1-based from the first) with the
/// drawing bounds of their rectangles, as the reader leaves them; media
/// 1000 × 1000 mm, no sheet yet.
TNestEngineState StateWithShapes(std::vector<TNestOneRec> shapes);

/// An image of width × height pixels filled with `fill`.
QImage Canvas(int width, int height, QRgb fill = White);

/// How many pixels of `image` have exactly colour `color`.
int CountPixels(const QImage& image, QRgb color);

/// How many pixels of column x of `image`, from row `top` to row `bottom`,
/// have exactly colour `color`.
int CountInColumn(const QImage& image, int x, int top, int bottom, QRgb color);

}  // namespace rirezod::test
