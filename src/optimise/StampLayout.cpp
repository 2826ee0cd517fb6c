/*
 * Replays a finished layout through the engine's own steps, without searching for positions: the
 * sheets start empty, then each placed shape is turned, stamped and recorded in sequence order.
 */
#include "optimise/StampLayout.h"

#include "optimise/LayoutEvaluator.h"
#include "placement/AddSheet.h"
#include "placement/OutlineCheck.h"
#include "placement/RunPlacement.h"
#include "placement/StampShape.h"
#include "prepare/RotateShape.h"

namespace rirezod {

void StartEmptySheets(TNestEngineState& state, const std::vector<int>& shapes) {
  for (const int shape : shapes) ClearPlace(state.NestShapes.Shape[shape]);
  state.NestBlocks = {0, std::vector<TBlockSingle>(1)};
  state.OutlineCheck.Placed = {};
  state.OutlineCheck.Saved = {};
  StartSheets(state);
}

void StampLayout(TNestEngineState& state, TNestHost& host, const TLayoutCandidate& candidate,
                 const std::vector<TNestPlacedShape>& places) {
  StartEmptySheets(state, candidate.Sequence);
  CloseGroupsEndingAt(state, candidate.GroupEnds, 0);
  const int count = static_cast<int>(candidate.Sequence.size());
  for (int position = 0; position < count; ++position) {
    const int shape = candidate.Sequence[position];
    TNestOneRec& rec = state.NestShapes.Shape[shape];
    rec.Place = places[shape];
    if (rec.Place.placed) {
      // The sheet has to exist and the nodes have to be turned to the place's angle before the
      // stamping, which reads both.
      AddSheetsUpTo(state, rec.Place.sheetNo);
      RotateShape(rec, rec.Place.a);
      StampShape(state, shape, true, true);
      RecordPlacedOutline(state, shape);
      host.ShapePlaced(shape);
    }
    // Ends count shapes gone through, so an end of 3 closes after position 2, even when that shape
    // was left unplaced.
    CloseGroupsEndingAt(state, candidate.GroupEnds, position + 1);
  }
}

}  // namespace rirezod
