#include "prepare/SimplifySubpath.h"

#include <cstddef>
#include <vector>

namespace rirezod {
namespace {

/// The scratch copy of the nodes with their kept marks, and the band test on
/// it in millimetres.
class TStrip {
 public:
  TStrip(const TNestNodeArr& nodes, Double bandSq) : bandSq_(bandSq) {
    points_.reserve(nodes.size());
    for (const TNestNode& node : nodes) points_.push_back({node.x, node.y, true});
  }

  [[nodiscard]] std::size_t Size() const { return points_.size(); }

  /// Whether node c lies outside the band around the line through nodes a and b.
  [[nodiscard]] bool LeavesBand(std::size_t a, std::size_t b, std::size_t c) const {
    return LineDistanceSq(X(a), Y(a), X(b), Y(b), X(c), Y(c)) > bandSq_;
  }

  void Remove(std::size_t first, std::size_t last) {
    for (std::size_t k = first; k <= last; ++k) points_[k].B = false;
  }

  [[nodiscard]] TNestNodeArr KeptNodes() const {
    TNestNodeArr kept;
    for (const TTempPoint& point : points_) {
      if (!point.B) continue;
      TNestNode node;
      node.x = point.X;
      node.y = point.Y;
      kept.push_back(node);
    }
    return kept;
  }

 private:
  [[nodiscard]] Double X(std::size_t k) const { return points_[k].X / 10000.0; }
  [[nodiscard]] Double Y(std::size_t k) const { return points_[k].Y / 10000.0; }

  std::vector<TTempPoint> points_;
  Double bandSq_;
};

/// Whether some node of anchor + 1 .. last leaves the band around the chord
/// from the anchor to node `chordEnd`; the nodes are tested in ascending order.
bool RunLeavesChord(const TStrip& strip, std::size_t anchor, std::size_t last,
                    std::size_t chordEnd) {
  for (std::size_t k = anchor + 1; k <= last; ++k) {
    if (strip.LeavesBand(anchor, chordEnd, k)) return true;
  }
  return false;
}

/// The last node of the run that starts at `anchor`: the run grows while its
/// next node stays in the band of the run's first step and all its nodes stay
/// in the band of the chord to that next node, and stops before the last node.
std::size_t RunEnd(const TStrip& strip, std::size_t anchor) {
  const std::size_t secondToLast = strip.Size() - 2;
  std::size_t j = anchor + 1;
  while (true) {
    const std::size_t next = j + 1;
    if (strip.LeavesBand(anchor, anchor + 1, next)) return j;
    if (RunLeavesChord(strip, anchor, j, next)) return j;
    if (j == secondToLast) return j;
    j = next;
  }
}

}  // namespace

Double LineDistanceSq(Double ax, Double ay, Double bx, Double by, Double cx, Double cy) {
  const Double ex = bx - ax;
  const Double ey = by - ay;
  const Double lengthSq = ex * ex + ey * ey;
  if (lengthSq == 0) return 0;
  const Double cross = (cx - bx) * ey - (cy - by) * ex;
  return cross * cross / lengthSq;
}

void SimplifySubpath(TNestSbpOneRec& subpath, Double tolerance) {
  if (subpath.Node.size() < 3) return;
  // The band's half-width is tolerance / 2, so its square is tolerance² / 4.
  TStrip strip(subpath.Node, tolerance * tolerance / 4);
  const std::size_t n = strip.Size();
  std::size_t anchor = 0;
  while (anchor < n - 2) {
    const std::size_t end = RunEnd(strip, anchor);
    if (end > anchor + 1) strip.Remove(anchor + 1, end - 1);
    anchor = end;
  }
  subpath.Node = strip.KeptNodes();
  subpath.NodeCount = static_cast<Integer>(subpath.Node.size());
}

}  // namespace rirezod
