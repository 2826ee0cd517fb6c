// Turning a prepared shape: the integer node offsets recomputed from their
// polar form. The placement's inner loop; it allocates nothing.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Sets x, y of every node of Sbp[1..SbpCount] and of CPS[1..8] to the shape
/// turned by `angle` (radians) about its centre: trunc(q·cos(a + angle)),
/// trunc(q·sin(a + angle)) in whole millimetres. q and a stay.
void RotateShape(TNestOneRec& shape, Double angle);

/// The bounds of all nodes of all subpaths at the current rotation (CPS not
/// included); with no nodes Left = Bottom = 2147483647, Right = Top = -2147483647.
[[nodiscard]] TNestRectInt OutlineBounds(const TNestOneRec& shape);

}  // namespace rirezod
