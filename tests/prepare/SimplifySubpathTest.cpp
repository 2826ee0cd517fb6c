/*
 * Checks the thinning of flattened outlines and the distance function that goes with it.
 * Millimetre nodes are turned into integer ones by SubpathThrough, SimplifySubpath changes the
 * subpath in place, and the remaining nodes are compared exactly and in order.
 */
#include "prepare/SimplifySubpath.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PrepareTestShapes.h"

namespace rirezod {
namespace {

using Polyline = std::vector<std::pair<Integer, Integer>>;

/// A flattened subpath with the given nodes, in millimetres.
TNestSbpOneRec SubpathThrough(const std::vector<std::pair<double, double>>& mm) {
  TNestSbpOneRec subpath;
  subpath.Attr = SbpAttrClosed | SbpAttrBezier | SbpAttrPositive;
  for (const auto& [x, y] : mm) {
    TNestNode node;
    node.x = static_cast<Integer>(x * 10000);
    node.y = static_cast<Integer>(y * 10000);
    subpath.Node.push_back(node);
  }
  subpath.NodeCount = static_cast<Integer>(subpath.Node.size());
  return subpath;
}

TEST(LineDistanceSq, MeasuresFromTheInfiniteLine) {
  struct Case {
    const char* name;
    double ax, ay, bx, by, cx, cy;
    double expected;
  };
  // Results are squared distances. The slanted row has C at right angles to the line and 5 away
  // from it, hence 25; the row beyond the end gives 2² = 4, however far C lies along the line.
  // Coinciding A and B define no line, and 0 is expected.
  const Case cases[] = {
      {"on the line", 0, 0, 10, 0, 4, 0, 0},
      {"above the segment", 0, 0, 10, 0, 3, 4, 16},
      {"beyond the segment's end", 0, 0, 1, 0, 100, 2, 4},
      {"slanted line", 0, 0, 3, 4, 4, -3, 25},
      {"A and B coincide", 2, 2, 2, 2, 9, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(LineDistanceSq(c.ax, c.ay, c.bx, c.by, c.cx, c.cy), c.expected);
  }
}

TEST(SimplifySubpath, KeepsTheNodesThatLeaveTheBand) {
  // Tolerance 2.5: the band's half-width is 1.25 mm.
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> nodes;
    Polyline expected;
  };
  // In the last case (1, 1.125) is within 1.25 mm of the first leg, but the chord from (0, 0) to
  // it passes about 7.5 mm from (10, 0), so (10, 0) has to stay. The wobble of 0.25 mm stays
  // inside the band and goes.
  const Case cases[] = {
      {"a straight line keeps its first, second-to-last and last node",
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}},
       {{0, 0}, {50000, 0}, {60000, 0}}},
      {"three nodes: the run ends at node 1", {{0, 0}, {1, 0}, {2, 0}},
       {{0, 0}, {10000, 0}, {20000, 0}}},
      {"two nodes stay", {{0, 0}, {1, 0}}, {{0, 0}, {10000, 0}}},
      {"a corner ends the run; each leg is thinned",
       {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}, {30, 20}, {30, 30}},
       {{0, 0}, {300000, 0}, {300000, 200000}, {300000, 300000}}},
      {"a wobble inside the band goes",
       {{0, 0}, {10, 0.25}, {20, -0.25}, {30, 0}, {40, 20}, {50, 40}},
       {{0, 0}, {300000, 0}, {400000, 200000}, {500000, 400000}}},
      {"a node far from the chord ends the run although the next is in the band",
       {{0, 0}, {10, 0}, {1, 1.125}, {50, 0}},
       {{0, 0}, {100000, 0}, {10000, 11250}, {500000, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestSbpOneRec subpath = SubpathThrough(c.nodes);
    SimplifySubpath(subpath, 2.5);
    EXPECT_EQ(test::Points(subpath), c.expected);
    // NodeCount must follow the vector when nodes are removed.
    EXPECT_EQ(subpath.NodeCount, static_cast<Integer>(subpath.Node.size()));
  }
}

}  // namespace
}  // namespace rirezod
