// The brush that grows a slanted edge of a stamped shape by the minimum distance.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Fills EdgeBrush with 4·D + 2 offsets (D = MinDistance): for t = −D..D the
/// cell (round(t·cos), round(t·sin)) and its right neighbour, a segment two
/// cells wide across an edge whose normal points at `angle` (radians). Rounds
/// halves to even. Reuses the brush's memory.
void BuildEdgeBrush(TNestEngineState& state, Double angle);

}  // namespace rirezod
