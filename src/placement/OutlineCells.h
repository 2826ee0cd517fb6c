// The cells on a shape's outline edges, in the order the edge test reads them:
// one walk shared by the test itself and by the search's list of test cells.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "model/NestTypesAndVars.h"
#include "placement/CellMath.h"

namespace rirezod {

/// Calls `visit(cx, cy)` for every cell of the segment from P to Q, walking
/// along its longer extent from the lower or left end, until `visit` returns
/// true. Returns whether it did.
template <class Visit>
bool VisitSegmentCells(Integer px, Integer py, Integer qx, Integer qy, Visit&& visit) {
  if (px == qx && py == qy) return visit(px, py);
  if (px == qx) {
    for (Integer t = std::min(py, qy); t <= std::max(py, qy); ++t)
      if (visit(px, t)) return true;
    return false;
  }
  if (py == qy) {
    for (Integer t = std::min(px, qx); t <= std::max(px, qx); ++t)
      if (visit(t, py)) return true;
    return false;
  }
  if (std::abs(px - qx) < std::abs(py - qy)) {
    for (Integer t = std::min(py, qy); t <= std::max(py, qy); ++t) {
      const double dx = static_cast<double>((qx - px) * (t - py)) / (qy - py);
      if (visit(px + TruncCell(dx), t)) return true;
    }
    return false;
  }
  for (Integer t = std::min(px, qx); t <= std::max(px, qx); ++t) {
    const double dy = static_cast<double>((qy - py) * (t - px)) / (qx - px);
    if (visit(t, py + TruncCell(dy))) return true;
  }
  return false;
}

/// The node the first subpath's last edge closes to.
[[nodiscard]] inline const TNestNode* FirstAnchor(const TNestOneRec& rec) {
  for (int k = 1; k <= rec.SbpCount; ++k) {
    const TNestNodeArr& nodes = rec.Sbp[k].Node;
    if (!nodes.empty()) return &nodes[std::min<std::size_t>(1, nodes.size() - 1)];
  }
  return nullptr;
}

/// Calls `visit(cx, cy)` for every cell on the edges of `rec` at its current
/// rotation with its centre on cell (x, y), in the edge test's order, until
/// `visit` returns true. Returns whether it did. Each subpath's nodes are
/// joined in order; the last node of the first subpath closes back to an
/// anchor at its second node (its first when it has one node only), and the
/// last node of each later subpath joins the last node of the subpath before.
template <class Visit>
bool VisitEdgeCells(const TNestOneRec& rec, Integer x, Integer y, Visit&& visit) {
  const TNestNode* anchor = FirstAnchor(rec);
  if (anchor == nullptr) return false;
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
      if (VisitSegmentCells(px, py, qx, qy, visit)) return true;
    }
  }
  return false;
}

}  // namespace rirezod
