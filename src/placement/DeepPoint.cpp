/*
 * Finds points far inside an area's fill and tests whether a disk fits around a point. Both go
 * through Clearance, which has Visit add up the winding number and the least squared edge distance
 * over all rings, so a hole turning against its outer ring cancels it, and the hole's edges limit
 * the distance too. FindDeepPoint needs the area's paths and box to be set first.
 */
#include "placement/DeepPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace rirezod {
namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;

/// The winding number of `ring` about `p` and the least squared distance of
/// `p` from its edges, folded into `winding` and `nearest`.
void Visit(const TExactPoint& p, const Path& ring, int& winding, double& nearest) {
  const double px = p.X;
  const double py = p.Y;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const IntPoint& a = ring[i];
    const IntPoint& b = ring[(i + 1) % ring.size()];
    const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
    const double dx = static_cast<double>(b.X) - ax, dy = static_cast<double>(b.Y) - ay;
    const double length2 = dx * dx + dy * dy;
    // The nearest point of the edge, as a fraction t of its length; a repeated point gives length
    // 0 and takes t = 0 instead of dividing by zero.
    const double t = length2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0;
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    nearest = std::min(nearest, ex * ex + ey * ey);
    // Crossings of the ray to the right of p, counted with their direction.
    const double side = dx * (py - ay) - dy * (px - ax);
    // An end at p's own height counts as below it, so a vertex there is not counted twice. For a
    // counterclockwise square from 0 to 10 and p at (5, 5), the right edge has side 50 and raises
    // the winding to 1; the left edge runs down with side 50 and adds nothing.
    if (ay <= py) {
      if (static_cast<double>(b.Y) > py && side > 0) ++winding;
    } else if (static_cast<double>(b.Y) <= py && side < 0) {
      --winding;
    }
  }
}

/// The distance of `p` from the rings when it lies inside their fill, else 0.
double Clearance(const TExactPoint& p, std::span<const Path* const> rings) {
  int winding = 0;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Path* ring : rings) Visit(p, *ring, winding, nearest);
  return winding != 0 ? std::sqrt(nearest) : 0;
}

}  // namespace

void FindDeepPoint(TOutlineArea& area) {
  std::vector<const Path*> rings;
  for (const Path& path : area.Paths) rings.push_back(&path);
  area.DeepClearance = 0;
  area.ProofPoints.clear();
  constexpr int Grid = 8;
  const auto width = static_cast<double>(area.Box.Right - area.Box.Left);
  const auto height = static_cast<double>(area.Box.Top - area.Box.Bottom);
  for (int i = 0; i < Grid; ++i) {
    for (int j = 0; j < Grid; ++j) {
      const IntPoint p{area.Box.Left + std::llround(width * (i + 0.5) / Grid),
                       area.Box.Bottom + std::llround(height * (j + 0.5) / Grid)};
      const double clearance = Clearance({static_cast<double>(p.X), static_cast<double>(p.Y)}, rings);
      if (clearance >= ProvenOverlapRadius + 1) area.ProofPoints.push_back(p);
      if (clearance > area.DeepClearance) {
        area.Deep = p;
        area.DeepClearance = clearance;
      }
    }
  }
  // Brings the deepest point to the front and keeps the order of the others. It is absent when its
  // clearance is below the limit, and then the list is empty.
  const auto deep = std::find(area.ProofPoints.begin(), area.ProofPoints.end(), area.Deep);
  if (deep != area.ProofPoints.end()) std::rotate(area.ProofPoints.begin(), deep, deep + 1);
}

bool DiskInside(const TExactPoint& p, double radius, std::span<const Path* const> rings) {
  return Clearance(p, rings) >= radius;
}

}  // namespace rirezod
