/*
 * Puts the shared model back to its starting state, either whole before a file is read or for a
 * single shape's placement.
 */
#include "model/NestTypesAndVars.h"

namespace rirezod {

void ClearShapes(TNestEngineState& state) {
  state.DrawingBounds.Rect = EmptyNestRect;
  state.NestError = false;
  state.NestErrorStage = 0;
  state.NestOutOfMemory = false;
  // A fresh value resets each Count together with its vector, so the two stay in step.
  state.NestShapes = {};
  state.NestColorOrder = {};
  state.NestGenOrder = {};
  state.NestBlocks = {};
  state.NestBlocksSaved = {};
  state.DiscBrush.clear();
  state.EdgeBrush.clear();
}

void ClearPlace(TNestOneRec& shape) {
  TNestPlacedShape& place = shape.Place;
  place.x = 0;
  place.y = 0;
  place.a = 0;
  place.AngC = 0;
  place.sheetNo = 0;
  place.VeryMinY = 0;
  place.placed = false;
}

}  // namespace rirezod
