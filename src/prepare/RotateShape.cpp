/*
 * Turns a shape by recomputing integer x, y from the polar q and a, which stay unwritten, so
 * repeated turns do not add up truncation errors. OutlineBounds reads those integers and so
 * describes the turn applied last.
 */
#include "prepare/RotateShape.h"

#include <algorithm>
#include <cmath>

namespace rirezod {
namespace {

// The cast truncates toward zero: q 10.9 and a 0 give x 10 at angle 0 and -10 at pi.
void RotateNode(TNestNode& node, Double angle) {
  // q is a distance in millimetres of an Integer coordinate, so both products fit.
  node.x = static_cast<Integer>(node.q * std::cos(node.a + angle));
  node.y = static_cast<Integer>(node.q * std::sin(node.a + angle));
}

}  // namespace

void RotateShape(TNestOneRec& shape, Double angle) {
  for (int s = 1; s <= shape.SbpCount; ++s) {
    for (TNestNode& node : shape.Sbp[s].Node) RotateNode(node, angle);
  }
  for (int k = 1; k <= 8; ++k) RotateNode(shape.CPS[k], angle);
}

TNestRectInt OutlineBounds(const TNestOneRec& shape) {
  TNestRectInt bounds{2147483647, -2147483647, 2147483647, -2147483647};
  for (int s = 1; s <= shape.SbpCount; ++s) {
    for (const TNestNode& node : shape.Sbp[s].Node) {
      bounds.Left = std::min(bounds.Left, node.x);
      bounds.Right = std::max(bounds.Right, node.x);
      bounds.Bottom = std::min(bounds.Bottom, node.y);
      bounds.Top = std::max(bounds.Top, node.y);
    }
  }
  return bounds;
}

}  // namespace rirezod
