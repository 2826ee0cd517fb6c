// The finishing pass of a load: every shape read gets its three outline sets,
// its Original data and its centre, and the drawing its bounds.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Completes a shape whose Bézier subpaths have all been read: resets what
/// the reader does not know, builds its rectangle sets, its Original box and
/// centre, and widens `bounds` (the drawing's) by each subpath's rectangle.
void FinishLoadedShape(TNestOneRec& shape, TNestRect& bounds);

/// The bounding rectangle of a Bézier subpath in whole millimetres: 33 points
/// per segment (both ends included), each coordinate truncated toward zero.
/// A subpath without a whole segment gives the empty rectangle.
[[nodiscard]] TNestRect BezierBoundingRect(const TNestSbpOneRec& subpath);

}  // namespace rirezod
