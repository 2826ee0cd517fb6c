// The preparation stage of a run: every shape's working outline becomes
// integer polygons in polar form about its centre, analysed for placement.
#pragma once

#include "model/NestHost.h"

namespace rirezod {

/// Prepares every shape of the list, whether or not it takes part, and builds
/// DiscBrush and NestColorOrder from NestParams (MinDistance, ByColor,
/// FixAngle, ContainerMode as ReadRunParameters left them).
/// A first pass flattens each outline (depth limit 5, tolerance MinDistance / 2)
/// and measures its area, reporting progress i / n for shape i of n; a second
/// pass simplifies each Bézier subpath, makes every node an offset from the
/// shape's centre in polar form, and analyses the shape, reporting (i − 1) / n
/// + j / SbpCount / n for subpath j. A shape without subpaths, or whose outline
/// cannot be flattened or offset within the Integer range, gets no candidate
/// rotation (AnglesSRR.Count 0), so the placement never tries it.
/// Precondition: each shape's Sbp holds SbpCount subpaths.
void PrepareShapes(TNestEngineState& state, TNestHost& host);

}  // namespace rirezod
