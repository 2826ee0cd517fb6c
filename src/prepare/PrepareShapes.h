// The preparation stage of a run: every shape's working outline becomes
// integer polygons in polar form about its centre, analysed for placement.
#pragma once

#include "model/NestHost.h"

namespace rirezod {

/// Prepares every shape of the list and builds DiscBrush and NestColorOrder.
void PrepareShapes(TNestEngineState& state, TNestHost& host);

}  // namespace rirezod
