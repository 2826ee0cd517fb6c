// A point deep inside a filled area. Most positions that the outline check
// refuses have one object lying well inside the other; a point deep inside
// both areas proves that they overlap without clipping them.
#pragma once

#include <polyclipping/clipper.hpp>

#include <span>

#include "model/PlacedOutlines.h"

namespace rirezod {

/// The clearance a disk must have around a point inside two areas to prove an
/// overlap the clipping measures at 0.03 mm² or more, outline units. The
/// clipping rounds each crossing point to the unit, which moves the area's
/// boundary by less than 1 unit, so a disk of this radius keeps a disk of
/// radius 99 units in the clipped area.
inline constexpr double ProvenOverlapRadius = 100;

/// Sets area.Deep to the candidate point (the centres of an 8 × 8 grid over the
/// area's box) that lies inside the area (non-zero fill) farthest from every
/// ring, and area.DeepClearance to that distance; 0 when no candidate lies
/// inside. Sets area.ProofPoints to the candidates that lie at least
/// ProvenOverlapRadius + 1 inside.
void FindDeepPoint(TOutlineArea& area);

/// A point in outline units, not rounded.
struct TExactPoint {
  double X = 0;
  double Y = 0;
};

/// Whether the disk of `radius` about `p` lies inside the non-zero fill of
/// `rings`: `p` is inside, and no edge comes closer than `radius`.
[[nodiscard]] bool DiskInside(const TExactPoint& p, double radius,
                              std::span<const ClipperLib::Path* const> rings);

}  // namespace rirezod
