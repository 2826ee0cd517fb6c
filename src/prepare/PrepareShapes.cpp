#include "prepare/PrepareShapes.h"

namespace rirezod {

// The preparation stage is built in the next step; until then a run prepares nothing.
void PrepareShapes(TNestEngineState& /*state*/, TNestHost& /*host*/) {}

}  // namespace rirezod
