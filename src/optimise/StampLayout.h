// Writing a layout the optimiser found into the engine state, as a run that
// had placed it would leave it.
#pragma once

#include <vector>

#include "model/NestHost.h"
#include "optimise/LayoutCandidate.h"

namespace rirezod {

/// Clears the Place of each of `shapes` and starts the sheets again: none
/// of them stamped or recorded for the outline check.
void StartEmptySheets(TNestEngineState& state, const std::vector<int>& shapes);

/// Rebuilds the sheets from scratch (the container cut out, the colour rule
/// between groups) and stamps each shape of `candidate` at its place in
/// `places` (by shape index), in the candidate's order, reporting each placed
/// one through host.ShapePlaced. Each shape's Place becomes its place there.
/// Throws what the stamping throws.
void StampLayout(TNestEngineState& state, TNestHost& host, const TLayoutCandidate& candidate,
                 const std::vector<TNestPlacedShape>& places);

}  // namespace rirezod
