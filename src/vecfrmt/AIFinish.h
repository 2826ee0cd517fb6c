// The finishing pass of a load: every shape read gets its three outline sets,
// its Original data and its centre, and the drawing its bounds.
#pragma once

#include "model/NestHost.h"
#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Completes every shape of state.NestShapes after the whole file has been
/// read and sets DrawingBounds; moves the progress from 70 towards 100, one
/// report per shape. Does nothing when no shape was read.
void FinishLoadedShapes(TNestEngineState& state, TNestHost& host);

/// The bounding rectangle of a Bézier subpath in whole millimetres: 33 points
/// per segment (both ends included), each coordinate truncated toward zero.
/// A subpath without a whole segment gives the empty rectangle.
[[nodiscard]] TNestRect BezierBoundingRect(const TNestSbpOneRec& subpath);

}  // namespace rirezod
