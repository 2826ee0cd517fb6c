// How a placed shape lies in the output layout: its outline as read, turned by
// its preferred orientation and its placement angle about its centre, with the
// centre on its placement cell. The result view and the result writer share it.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// A drawing point of a placed shape in polar form about the shape's centre:
/// r in millimetres, Theta in radians with the shape's turn already added.
struct TPlacedPolar {
  Double r = 0;
  Double Theta = 0;
};

/// The polar form of drawing point `point` (mm) of `shape`, turned by
/// OptimalAngle (degrees) plus Place.a. The centre is Sbp[1].Center, so the
/// shape must have been prepared (SbpCount ≥ 1).
[[nodiscard]] TPlacedPolar PlacedPolar(const TNestOneRec& shape, TBezierNode point);

}  // namespace rirezod
