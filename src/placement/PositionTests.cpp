#include "placement/PositionTests.h"

#include <algorithm>
#include <cstdlib>

#include "placement/CellMath.h"

namespace rirezod {
namespace {

/// Whether some cell of the segment from P to Q is occupied, walking along its
/// longer extent from the lower or left end.
bool SegmentBlocked(const TBooleanMatrix& m, Integer px, Integer py, Integer qx, Integer qy,
                    TBlockingCell& block) {
  if (px == qx && py == qy) return Blocks(m, px, py, block);
  if (px == qx) {
    for (Integer t = std::min(py, qy); t <= std::max(py, qy); ++t)
      if (Blocks(m, px, t, block)) return true;
    return false;
  }
  if (py == qy) {
    for (Integer t = std::min(px, qx); t <= std::max(px, qx); ++t)
      if (Blocks(m, t, py, block)) return true;
    return false;
  }
  if (std::abs(px - qx) < std::abs(py - qy)) {
    for (Integer t = std::min(py, qy); t <= std::max(py, qy); ++t) {
      const double dx = static_cast<double>((qx - px) * (t - py)) / (qy - py);
      if (Blocks(m, px + TruncCell(dx), t, block)) return true;
    }
    return false;
  }
  for (Integer t = std::min(px, qx); t <= std::max(px, qx); ++t) {
    const double dy = static_cast<double>((qy - py) * (t - px)) / (qx - px);
    if (Blocks(m, t, py + TruncCell(dy), block)) return true;
  }
  return false;
}

/// The node the first subpath's last edge closes to.
const TNestNode* FirstAnchor(const TNestOneRec& rec) {
  for (int k = 1; k <= rec.SbpCount; ++k) {
    const TNestNodeArr& nodes = rec.Sbp[k].Node;
    if (!nodes.empty()) return &nodes[std::min<std::size_t>(1, nodes.size() - 1)];
  }
  return nullptr;
}

}  // namespace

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
  return true;
}

bool EdgeTest(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
              TBlockingCell& block) {
  state.NestErrorStage = StageEdgeTest;
  const TNestOneRec& rec = state.NestShapes.Shape[shape];
  const TBooleanMatrix& m = state.NestBlocks.Item[sheet].m;
  const TNestNode* anchor = FirstAnchor(rec);
  if (anchor == nullptr) return true;
  Integer anchorX = x + anchor->x;
  Integer anchorY = y + anchor->y;
  for (int k = 1; k <= rec.SbpCount; ++k) {
    const TNestNodeArr& nodes = rec.Sbp[k].Node;
    for (std::size_t j = 0; j < nodes.size(); ++j) {
      const Integer px = x + nodes[j].x;
      const Integer py = y + nodes[j].y;
      Integer qx = anchorX;
      Integer qy = anchorY;
      if (j + 1 < nodes.size()) {
        qx = x + nodes[j + 1].x;
        qy = y + nodes[j + 1].y;
      } else {
        // The last node closes to the anchor, which then moves on to it.
        anchorX = px;
        anchorY = py;
      }
      if (SegmentBlocked(m, px, py, qx, qy, block)) return false;
    }
  }
  return true;
}

bool PositionFits(TNestEngineState& state, int shape, Integer x, Integer y, int sheet,
                  TBlockingCell& block) {
  return QuickTest(state, shape, x, y, sheet, block) &&
         NodeTest(state, shape, x, y, sheet, block) && EdgeTest(state, shape, x, y, sheet, block);
}

}  // namespace rirezod
