// The three collision tests of a candidate position, cheapest first: five
// points, every node, every edge. A position fits when all three pass.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// The first occupied cell a failed test met, (−1, −1) after a passed
/// QuickTest. The search uses it to skip rows known to be blocked.
struct TBlockingCell {
  Integer x = -1;
  Integer y = -1;
};

/// Whether cell (x, y) of `m` is occupied; if so it becomes the blocking cell.
/// A cell outside the sheet counts as occupied, as if a wall surrounded the
/// sheet: a shape whose rectangle does not hold its centre can reach past the
/// columns the search walks, and must be refused there, not read out of range.
[[nodiscard]] inline bool Blocks(const TBooleanMatrix& m, Integer x, Integer y, TBlockingCell& block) {
  if (!m.OccupiedOrOutside(x, y)) return false;
  block = {x, y};
  return true;
}

/// Whether shape `shape`, at its current rotation with its centre on cell
/// (x, y) of sheet `sheet`, leaves its centre cell (when CenterIsOnShape) and
/// the characteristic points CPS[5..8] free. Sets NestErrorStage to 16 and
/// `block` to the first occupied cell, or to (−1, −1) when all are free.
/// The search's inner loop: inline, it allocates nothing.
[[nodiscard]] inline bool QuickTest(TNestEngineState& state, int shape, Integer x, Integer y,
                                    int sheet, TBlockingCell& block) {
  state.NestErrorStage = StageQuickTest;
  const TNestOneRec& rec = state.NestShapes.Shape[shape];
  const TBooleanMatrix& m = state.NestBlocks.Item[sheet].m;
  if (rec.CenterIsOnShape && Blocks(m, x, y, block)) return false;
  for (int k = 5; k <= 8; ++k) {
    if (Blocks(m, x + rec.CPS[k].x, y + rec.CPS[k].y, block)) return false;
  }
  block = {-1, -1};
  return true;
}

/// Whether every node of every subpath lies on a free cell. Sets NestErrorStage
/// to 32 and, on failure, `block` to the first occupied cell.
[[nodiscard]] bool NodeTest(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
                            TBlockingCell& block);

/// Whether every cell on the outline's edges is free. Each subpath's nodes are
/// joined in order; the last node of the first subpath closes back to an
/// anchor at its second node (its first when it has one node only), and the
/// last node of each later subpath joins the last node of the subpath before.
/// Subpaths without nodes are passed over. Sets NestErrorStage to 48 and, on
/// failure, `block` to the first occupied cell.
[[nodiscard]] bool EdgeTest(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
                            TBlockingCell& block);

/// QuickTest, NodeTest and EdgeTest in this order, up to the first that fails.
[[nodiscard]] bool PositionFits(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
                                TBlockingCell& block);

}  // namespace rirezod
