#include "AIObjectsDrawing.h"

#include <array>
#include <cmath>

namespace rirezod::test {
namespace {

/// The fill colours in turn ("Xa"), and what each becomes.
constexpr std::array<const char*, 3> kFillLines = {"1 0 0 Xa", "0 1 0 Xa", "0 0 1 Xa"};
constexpr std::array<Integer, 3> kFillColors = {0x0000FF, 0x00FF00, 0xFF0000};
/// The stroke colour of the drawing: CMYK yellow, red and green full.
constexpr const char* kStrokeLine = "0 0 1 0 K";
constexpr Integer kStrokeColor = 0x00FFFF;

constexpr const char* kHideLayer = "0 1 1 1 0 0 0 79 128 255 Lb";
constexpr const char* kShowLayer = "1 1 1 1 0 0 0 79 128 255 Lb";

/// A closed square path at (x, y) of side `side`, points, painted by `paint`.
std::string Square(int x, int y, int side, const char* paint = "f") {
  const std::string left = std::to_string(x);
  const std::string right = std::to_string(x + side);
  const std::string bottom = std::to_string(y);
  const std::string top = std::to_string(y + side);
  return left + " " + bottom + " m\n" + right + " " + bottom + " l\n" + right + " " + top + " l\n" +
         left + " " + top + " l\n" + left + " " + bottom + " l\n" + paint + "\n";
}

/// A path of 1000 points (333 segments) starting at (x, y).
std::string LongPath(int x, int y) {
  std::string text = std::to_string(x) + " " + std::to_string(y) + " m\n";
  for (int s = 1; s <= 333; ++s) text += std::to_string(x + s % 7) + " " + std::to_string(y + s % 5) + " l\n";
  return text + "F\n";
}

/// A coordinate in points as the reader stores it, mm.
Double Millimetres(int points) { return std::trunc(points * 10000 * 0.352777777777) / 10000; }

/// An object of `kind` at (x, y): its lines, and its subpaths' members and
/// colour; kind -1 is the big group.
std::string ObjectLines(int kind, int x, int y, TExpectedShape& shape) {
  shape.FirstX = Millimetres(x);
  if (kind < 0) {
    std::string text = "u\n";
    for (int p = 0; p < 30; ++p) {
      text += LongPath(x, y);
      shape.Members.push_back(p + 1);
    }
    return text + "U\n";
  }
  switch (kind) {
    case 0:
      shape.Members = {1};
      return Square(x, y, 10);
    case 1:
      shape.Members = {1, 2, 2, 3};
      shape.Color = kStrokeColor;  // its last path is stroked
      return "u\n" + Square(x, y, 10) + "*u\n" + Square(x, y, 8) + Square(x + 2, y + 2, 4) + "*U\n" +
             Square(x, y, 6, "S") + "U\n";
    case 2:
      shape.Members = {1, 1};
      return "*u\n" + Square(x, y, 12) + Square(x + 3, y + 3, 5) + "*U\n";
    default:
      shape.Members = {1};
      return std::string(kHideLayer) + "\n" + Square(x + 5, y + 5, 3) + kShowLayer + "\n" + Square(x, y, 10);
  }
}

}  // namespace

TObjectsDrawing ObjectsDrawing(int count, int bigGroup) {
  TObjectsDrawing drawing;
  drawing.Text = std::string("%!PS-Adobe-3.0\n") + kStrokeLine + "\n";
  for (int k = 0; k < count; ++k) {
    const bool last = k == count - 1;
    const int x = last ? 10000 : (k % 50) * 30;
    const int y = last ? 20000 : (k / 50) * 30;
    TExpectedShape& shape = drawing.Shapes.emplace_back();
    shape.Color = kFillColors[k % 3];
    drawing.Text += std::string(kFillLines[k % 3]) + "\n";
    const int kind = k == bigGroup ? -1 : last ? 0 : k % 4;
    drawing.Text += ObjectLines(kind, x, y, shape);
  }
  // The first object's corner is the origin; the last one's square of side
  // 10 points reaches 3531.3 mm right and 7059.1 mm up.
  drawing.Bounds = {0, 3531, 0, 7059};
  return drawing;
}

}  // namespace rirezod::test
