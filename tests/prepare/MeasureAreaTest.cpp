/*
 * Checks MeasureArea, which writes a shape's area in mm² to Original.Scale and may change its
 * IsRectangle flag. Ring builds subpaths that are already flattened, so no curve handling is
 * involved, and the attribute bits decide whether a ring adds, subtracts or is skipped.
 */
#include "prepare/MeasureArea.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "PrepareTestShapes.h"

namespace rirezod {
namespace {

/// A flattened subpath through the corners (mm), closed by repeating the first.
TNestSbpOneRec Ring(Word attr, const std::vector<std::pair<double, double>>& corners) {
  TNestSbpOneRec subpath;
  subpath.Attr = attr;
  auto add = [&subpath](std::pair<double, double> mm) {
    TNestNode node;
    // Node units are 1/10000 mm. The cast truncates, which does no harm to the whole millimetres
    // used here.
    node.x = static_cast<Integer>(mm.first * 10000);
    node.y = static_cast<Integer>(mm.second * 10000);
    subpath.Node.push_back(node);
  };
  for (const auto& corner : corners) add(corner);
  // Needs at least one corner.
  add(corners.front());
  subpath.NodeCount = static_cast<Integer>(subpath.Node.size());
  return subpath;
}

// Hole lacks the positive bit and so subtracts; Open lacks the closed bit and so is left out,
// although it is positive.
constexpr Word Outer = SbpAttrClosed | SbpAttrBezier | SbpAttrPositive;
constexpr Word Hole = SbpAttrClosed | SbpAttrBezier;
constexpr Word Open = SbpAttrBezier | SbpAttrPositive;

const std::vector<std::pair<double, double>> Square10 = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<std::pair<double, double>> Square10Clockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
// 4 × 4 = 16 mm², which leaves 84 of the square's 100.
const std::vector<std::pair<double, double>> Hole4 = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};

// Both directions of travel must give the same area, so the sign comes from the attribute and not
// from the winding. The triangle has base 4 and height 4, hence 8, and its corners lie on both
// sides of the origin.
TEST(MeasureArea, AddsPositiveSubpathsSubtractsTheOthersAndSkipsOpenOnes) {
  struct Case {
    const char* name;
    std::vector<TNestSbpOneRec> subpaths;
    double expected;
  };
  const Case cases[] = {
      {"a square", {Ring(Outer, Square10)}, 100},
      {"either direction", {Ring(Outer, Square10Clockwise)}, 100},
      {"a square with a hole", {Ring(Outer, Square10), Ring(Hole, Hole4)}, 84},
      {"an open subpath adds nothing", {Ring(Open, Square10)}, 0},
      {"a triangle, about the centre", {Ring(Outer, {{-2, -1}, {2, -1}, {0, 3}})}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestOneRec shape = test::ShapeOf(c.subpaths, {0, 10, 0, 10});
    MeasureArea(shape);
    EXPECT_DOUBLE_EQ(shape.Original.Scale, c.expected);
  }
}

// The area is compared with 95 % of width times height: 100 of 105 is 95.2 % and sets the flag,
// 100 of 106 is 94.3 % and does not. A shape below the limit keeps the flag it had, whereas an
// infinite or undefined box clears it.
TEST(MeasureArea, MarksAShapeThatFillsItsBoxAsARectangle) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<TNestSbpOneRec> subpaths;
    double width, height;
    bool before, expected;
  };
  const Case cases[] = {
      {"filled box", {Ring(Outer, Square10)}, 10, 10, false, true},
      {"84 % is not a rectangle, the flag stays", {Ring(Outer, Square10), Ring(Hole, Hole4)}, 10,
       10, true, true},
      {"84 % leaves a clear flag clear", {Ring(Outer, Square10), Ring(Hole, Hole4)}, 10, 10,
       false, false},
      {"just above 95 %", {Ring(Outer, Square10)}, 10, 10.5, false, true},
      {"just below 95 %", {Ring(Outer, Square10)}, 10, 10.6, false, false},
      {"an open subpath leaves the flag", {Ring(Open, Square10)}, 10, 10, true, true},
      {"an empty box counts as a rectangle", {Ring(Open, Square10)}, 0, 10, false, true},
      {"an infinite box is an arithmetic failure", {Ring(Outer, Square10)}, inf, 10, true, false},
      {"an undefined box is an arithmetic failure", {Ring(Outer, Square10)}, nan, 10, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestOneRec shape = test::ShapeOf(c.subpaths, {0, 10, 0, 10});
    // Width and height are set apart from the outline, so the box can be varied while the measured
    // area stays the same.
    shape.Original.Width = c.width;
    shape.Original.Height = c.height;
    // The starting value tells a flag that was written from one that was left alone.
    shape.IsRectangle = c.before;
    MeasureArea(shape);
    EXPECT_EQ(shape.IsRectangle, c.expected);
  }
}

}  // namespace
}  // namespace rirezod
