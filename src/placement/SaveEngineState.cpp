#include "placement/SaveEngineState.h"

#include <cstddef>

namespace rirezod {
namespace {

void SaveRasters(TNestEngineState& state) {
  const TBlock& blocks = state.NestBlocks;
  TBlock& saved = state.NestBlocksSaved;
  saved.Count = blocks.Count;
  saved.Item.resize(static_cast<std::size_t>(blocks.Count) + 1);
  for (int i = 1; i <= blocks.Count; ++i) {
    saved.Item[i].EnableToPlace = blocks.Item[i].EnableToPlace;
    saved.Item[i].m = blocks.Item[i].m;
  }
}

void RestoreRasters(TNestEngineState& state) {
  TBlock& blocks = state.NestBlocks;
  const TBlock& saved = state.NestBlocksSaved;
  blocks.Count = saved.Count;
  blocks.Item.resize(static_cast<std::size_t>(saved.Count) + 1);
  for (int i = 1; i <= saved.Count; ++i) {
    blocks.Item[i].EnableToPlace = saved.Item[i].EnableToPlace;
    blocks.Item[i].m = saved.Item[i].m;
  }
}

}  // namespace

void SaveEngineState(TNestEngineState& state, TEngineStateMode mode) {
  switch (mode) {
    case TEngineStateMode::SaveRasters:
      SaveRasters(state);
      break;
    case TEngineStateMode::SavePlacements:
      for (int i = 1; i <= state.NestShapes.Count; ++i) {
        state.NestShapes.Shape[i].PlaceTemp = state.NestShapes.Shape[i].Place;
      }
      break;
    case TEngineStateMode::RestoreRasters:
      RestoreRasters(state);
      break;
    case TEngineStateMode::RestorePlacements:
      for (int i = 1; i <= state.NestShapes.Count; ++i) {
        state.NestShapes.Shape[i].Place = state.NestShapes.Shape[i].PlaceTemp;
      }
      break;
  }
}

}  // namespace rirezod
