// Paths and grouping: how the path operators build a Bézier node list and
// how each finished path becomes a shape or a further subpath of one.
#pragma once

#include "model/NestTypesAndVars.h"
#include "vecfrmt/AIOperators.h"
#include "vecfrmt/AIReaderState.h"
#include "vecfrmt/AITokens.h"

namespace rirezod {

/// Illustrator points to millimetres, the stored constant (not 25.4 / 72).
inline constexpr double PointToMillimetre = 0.352777777777;

/// The path handler: grouping first, then the operators that act on an open
/// path, then the path-begin operator. Any other operator ends an open path
/// as a shape with the fill colour. Sets reader.Refused instead of exceeding
/// the point buffer or the shape count.
void PathHandler(TAIReaderState& reader, TNestRecords& shapes, TAITokenLine& line, TAIOperator op);

/// Ends the path being built and stores it: as a new shape, or as a further
/// subpath of the last shape inside a group or compound path. Paths on a
/// hidden layer and paths of fewer than 2 points are dropped.
void FinishPath(TAIReaderState& reader, TNestRecords& shapes, bool useStroke);

/// Adds the points of the path being built (1/10000 mm) to `shape`, the last
/// shape, as a Bézier subpath in millimetres, closed when its first and last
/// point agree, and numbers the painted member it belongs to. The subpath
/// waits in reader.ObjectSubpaths until StoreObjectSubpaths.
void AddBezierSubpath(TAIReaderState& reader, TNestOneRec& shape);

/// Moves the gathered subpaths into the last shape's SbpBez: before a new
/// shape is begun, and once the whole file has been read.
void StoreObjectSubpaths(TAIReaderState& reader, TNestRecords& shapes);

}  // namespace rirezod
