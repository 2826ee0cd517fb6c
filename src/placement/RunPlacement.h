// The placement stage of a run: sheets, colour groups, sort-out.
#pragma once

#include "model/NestHost.h"

namespace rirezod {

/// Places every shape of the prepared list on sheets.
void RunPlacement(TNestEngineState& state, TNestHost& host);

}  // namespace rirezod
