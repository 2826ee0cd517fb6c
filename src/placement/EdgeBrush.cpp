/*
 * Samples a line through the origin at unit steps, writing two cells per step. The 2·D + 1 steps
 * fill the brush exactly: D = 2 gives five steps and ten entries, repeated cells included.
 */
#include "placement/EdgeBrush.h"

#include <cmath>
#include <cstddef>

#include "placement/CellMath.h"

namespace rirezod {

void BuildEdgeBrush(TNestEngineState& state, Double angle) {
  const int d = state.NestParams.MinDistance;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  TNestNodeSimpleArr& brush = state.EdgeBrush;
  brush.resize(static_cast<std::size_t>(4 * d + 2));
  std::size_t next = 0;
  for (int t = -d; t <= d; ++t) {
    const Integer x = RoundCell(t * c);
    const Integer y = RoundCell(t * s);
    brush[next++] = {x, y};
    brush[next++] = {x + 1, y};
  }
}

}  // namespace rirezod
