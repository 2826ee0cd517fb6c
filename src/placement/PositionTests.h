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

/// Whether shape `shape`, at its current rotation with its centre on cell
/// (x, y) of sheet `sheet`, leaves its centre cell (when CenterIsOnShape) and
/// the characteristic points CPS[5..8] free. Sets NestErrorStage to 16 and
/// `block` to the first occupied cell, or to (−1, −1) when all are free.
/// Throws std::out_of_range when a cell lies outside the sheet.
[[nodiscard]] bool QuickTest(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
                             TBlockingCell& block);

/// Whether every node of every subpath lies on a free cell. Sets NestErrorStage
/// to 32 and, on failure, `block` to the first occupied cell. Throws like QuickTest.
[[nodiscard]] bool NodeTest(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
                            TBlockingCell& block);

/// Whether every cell on the outline's edges is free. Each subpath's nodes are
/// joined in order; the last node of the first subpath closes back to an
/// anchor at its second node (its first when it has one node only), and the
/// last node of each later subpath joins the last node of the subpath before.
/// Subpaths without nodes are passed over. Sets NestErrorStage to 48 and, on
/// failure, `block` to the first occupied cell. Throws like QuickTest.
[[nodiscard]] bool EdgeTest(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
                            TBlockingCell& block);

/// QuickTest, NodeTest and EdgeTest in this order, up to the first that fails.
[[nodiscard]] bool PositionFits(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
                                TBlockingCell& block);

}  // namespace rirezod
