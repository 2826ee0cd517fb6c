// Paths and grouping: how the path operators build a Bézier node list and
// how each finished path becomes a shape or a further subpath of one.
#pragma once

#include "model/NestTypesAndVars.h"
#include "vecfrmt/AIOperators.h"
#include "vecfrmt/AIReaderState.h"
#include "vecfrmt/AIShapeBuilder.h"
#include "vecfrmt/AITokens.h"

namespace rirezod {

/// Illustrator points to millimetres, the stored constant (not 25.4 / 72).
inline constexpr double PointToMillimetre = 0.352777777777;

/// The path handler: grouping first, then the operators that act on an open
/// path, then the path-begin operator. Any other operator ends an open path
/// as a shape with the fill colour. Sets reader.Refused instead of exceeding
/// the point buffer or the shape count.
void PathHandler(TAIReaderState& reader, TAIShapeBuilder& shapes, TAITokenLine& line, TAIOperator op);

/// Ends the path being built and stores it: as a new object, or as a
/// further subpath of the last object inside a group or compound path. Paths
/// on a hidden layer and paths of fewer than 2 points are dropped.
void FinishPath(TAIReaderState& reader, TAIShapeBuilder& shapes, bool useStroke);

/// Adds the points of the path being built (1/10000 mm) to the last object
/// of `batch` as a Bézier subpath, closed when its first and last point
/// agree, numbers the painted member it belongs to, and gives the object
/// `color`.
void AddBezierSubpath(TAIReaderState& reader, TAIObjectBatch& batch, Integer color);

}  // namespace rirezod
