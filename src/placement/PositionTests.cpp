/*
 * Tests a candidate position against a sheet's occupancy matrix, where the first occupied cell
 * ends the search and is handed back in `block`.
 */
#include "placement/PositionTests.h"

#include "placement/OutlineCells.h"

namespace rirezod {

bool NodeTest(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
              TBlockingCell& block) {
  state.NestErrorStage = StageNodeTest;
  const TNestOneRec& rec = state.NestShapes.Shape[shape];
  const TBooleanMatrix& m = state.NestBlocks.Item[sheet].m;
  for (int k = 1; k <= rec.SbpCount; ++k) {
    for (const TNestNode& node : rec.Sbp[k].Node) {
      if (Blocks(m, x + node.x, y + node.y, block)) return false;
    }
  }
  // Blocks writes only on a hit, so a pass leaves `block` unchanged.
  return true;
}

bool EdgeTest(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
              TBlockingCell& block) {
  state.NestErrorStage = StageEdgeTest;
  const TBooleanMatrix& m = state.NestBlocks.Item[sheet].m;
  // The visitor returns true on an occupied cell, hence the negation.
  return !VisitEdgeCells(state.NestShapes.Shape[shape], x, y,
                         [&](Integer cx, Integer cy) { return Blocks(m, cx, cy, block); });
}

bool PositionFits(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
                  TBlockingCell& block) {
  // Short-circuiting leaves NestErrorStage at the last test entered.
  return QuickTest(state, shape, x, y, sheet, block) &&
         NodeTest(state, shape, x, y, sheet, block) && EdgeTest(state, shape, x, y, sheet, block);
}

}  // namespace rirezod
