// Sheets of media: creating one and laying it out beside the drawing.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// A sheet's raster of MediaWidth + 1 columns by MediaHeight + 1 rows, all
/// free, read fastest a search Step at a time.
[[nodiscard]] TBooleanMatrix EmptySheetRaster(const TNestParams& params);

/// Appends an empty sheet to NestBlocks: a raster of MediaWidth + 1 columns by
/// MediaHeight + 1 rows, all free, accepting shapes. A BlockPosition of 0
/// ("Auto") is resolved here for the rest of the run: "Right -> Left" when the
/// media is at least as high as wide, otherwise "Bottom -> Top". The sheet's
/// Position (drawing millimetres) lies beside DrawingBounds: the first sheet
/// just left of the drawing (just right of it for "Left -> Right"), bottom-
/// aligned, each further one BlockDistance millimetres on in the chosen direction.
void AddSheet(TNestEngineState& state);

/// Adds sheets until there are `sheet` of them.
void AddSheetsUpTo(TNestEngineState& state, int sheet);

}  // namespace rirezod
