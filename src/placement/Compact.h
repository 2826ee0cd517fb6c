// Refining an accepted position cell by cell, below the search's grid.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Moves placed shape `shape` down, then left, then down again, each by up to
/// SearchStep cells, to the first position that fits; Place.x and Place.y
/// change, nothing else of Place. Sets NestErrorStage to 64 (the tests it runs
/// set their own codes after it) and leaves the nodes rotated to Place.a.
/// Cells outside the sheet count as occupied.
void Compact(TNestEngineState& state, int shape);

}  // namespace rirezod
