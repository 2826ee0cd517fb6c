// The placement stage of a run: sheets, colour groups, sort-out.
#pragma once

#include "model/NestHost.h"

namespace rirezod {

/// Places every prepared shape that takes part ("Nest") on sheets, colour
/// group after colour group, largest first, and reports each placed shape
/// through host.ShapePlaced. In container mode shape 1 becomes the only sheet
/// and the others are nested inside it. Without sort-out, sets GroupSize to the
/// shape count and SortOutCount to 1. Polls "Stop" before each shape and
/// between colour groups. Never throws: any error sets NestError (NestErrorStage
/// keeps the code of the test entered last; memory running out also sets
/// NestOutOfMemory), and the placements made before it stay. Sets the
/// progress bar back to 0 at the end.
void RunPlacement(TNestEngineState& state, TNestHost& host);

/// The sheets before any shape is placed: the first sheet, in container mode
/// with the media fitted to the container and only its interior free (the
/// container recorded for the outline check). Precondition: NestBlocks and
/// the placed outlines are empty.
void StartSheets(TNestEngineState& state);

/// What "Divide colors" does to the sheets once a colour group is placed:
/// "different sheets" closes every sheet, "one sheet without mix" occupies
/// each column below its highest occupied cell.
void CloseColorGroup(TNestEngineState& state);

}  // namespace rirezod
