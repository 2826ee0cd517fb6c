#include "placement/RunPlacement.h"

namespace rirezod {

// The placement stage is built in a later step; until then a run places nothing.
void RunPlacement(TNestEngineState& /*state*/, TNestHost& /*host*/) {}

}  // namespace rirezod
