/*
 * Each mode overwrites one side with the other, between the live state and a single spare copy. A
 * second save therefore replaces the first, and a restore can be repeated. Sheets and placements
 * go by separate calls, so going back completely takes both restore modes.
 */
#include "placement/SaveEngineState.h"

#include <cstddef>

namespace rirezod {
namespace {

/// Makes `to` hold the sheets of `from`: their count, EnableToPlace and raster.
/// The Position of a sheet that `to` keeps stays.
void CopyRasters(const TBlock& from, TBlock& to) {
  to.Count = from.Count;
  // Slot 0 is unused, so 3 sheets need 4 items; shrinking drops the sheets past the copied count.
  to.Item.resize(static_cast<std::size_t>(from.Count) + 1);
  for (int i = 1; i <= from.Count; ++i) {
    to.Item[i].EnableToPlace = from.Item[i].EnableToPlace;
    to.Item[i].m = from.Item[i].m;
  }
}

// Swapping `from` and `to` turns the save into the restore.
void CopyPlacements(TNestRecords& shapes, TNestPlacedShape TNestOneRec::*from,
                    TNestPlacedShape TNestOneRec::*to) {
  for (int i = 1; i <= shapes.Count; ++i) shapes.Shape[i].*to = shapes.Shape[i].*from;
}

}  // namespace

void SaveEngineState(TNestEngineState& state, TEngineStateMode mode) {
  switch (mode) {
    case TEngineStateMode::SaveRasters:
      CopyRasters(state.NestBlocks, state.NestBlocksSaved);
      state.OutlineCheck.Saved = state.OutlineCheck.Placed;
      break;
    case TEngineStateMode::SavePlacements:
      CopyPlacements(state.NestShapes, &TNestOneRec::Place, &TNestOneRec::PlaceTemp);
      break;
    case TEngineStateMode::RestoreRasters:
      CopyRasters(state.NestBlocksSaved, state.NestBlocks);
      state.OutlineCheck.Placed = state.OutlineCheck.Saved;
      break;
    case TEngineStateMode::RestorePlacements:
      CopyPlacements(state.NestShapes, &TNestOneRec::PlaceTemp, &TNestOneRec::Place);
      break;
  }
}

}  // namespace rirezod
