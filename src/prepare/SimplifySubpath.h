// Node simplification: thins a flattened polyline by removing the nodes that
// lie within a narrow band of a straight run.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// The square of the distance (mm²) of point C from the infinite straight line
/// through A and B, all in millimetres; 0 when A and B coincide.
[[nodiscard]] Double LineDistanceSq(Double ax, Double ay, Double bx, Double by, Double cx,
                                    Double cy);

/// Removes the redundant nodes of one flattened subpath (nodes in 1/10000 mm):
/// a greedy strip from each anchor node extends a run while the next node stays
/// within the band of half-width tolerance / 2 mm around the first step of the
/// run and every node of the run stays within that band around the chord from
/// the anchor; the run's interior nodes go. The first and the last node always
/// stay, and a run never swallows the last node. Subpaths of fewer than three
/// nodes are left unchanged. Only x and y of the kept nodes are carried over.
void SimplifySubpath(TNestSbpOneRec& subpath, Double tolerance);

}  // namespace rirezod
