// Saving and restoring the sheets and the placements around the sort-out's
// attempts.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// What SaveEngineState does; the values are the modes the sort-out is written in.
enum class TEngineStateMode {
  SaveRasters = 0,        ///< NestBlocksSaved := every sheet's EnableToPlace and raster; the placed outlines too
  SavePlacements = 1,     ///< every shape's PlaceTemp := Place
  RestoreRasters = 2,     ///< back to the saved sheets and placed outlines; sheets added since are dropped
  RestorePlacements = 3,  ///< every shape's Place := PlaceTemp
};

/// Saves or restores the rasters or the placements. Restoring the rasters
/// keeps each retained sheet's Position; saving copies neither Position,
/// ContourCreated nor HasShape. The saved rasters reuse the memory of the
/// previous save when the sheets have not changed in size.
void SaveEngineState(TNestEngineState& state, TEngineStateMode mode);

}  // namespace rirezod
