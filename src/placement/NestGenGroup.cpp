#include "placement/NestGenGroup.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "placement/AddSheet.h"
#include "placement/FindPosition.h"
#include "placement/ParallelSortOut.h"
#include "placement/OutlineCheck.h"
#include "placement/PlacementOrder.h"
#include "placement/SaveEngineState.h"
#include "placement/ShapeLookAhead.h"
#include "placement/StampShape.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

double FinalPassFraction(const TNestEngineState& state, const TGroupPosition& at, int k) {
  const double c = at.color;
  const double cc = at.colorCount;
  const double g = at.group;
  const double gn = at.groupCount;
  const double sg = state.NestGenOrder.Item[at.group].ShapeCount;
  return (c - 1) / cc + (g - 1) / gn / cc + (1 / gn) / cc / 2 + (k - 1) / sg / gn / cc / 2;
}

/// The attempts of a group with sort-out; leaves the best one's placements in
/// Place and the sheets as they were before the group.
void SortOutAttempts(TNestEngineState& state, TNestHost& host, const TGroupPosition& at) {
  // The number of attempts is fixed at the start; "Stop sort" lowers SortOutCount meanwhile.
  const int attempts = state.NestParams.SortOutCount;
  Integer best = std::numeric_limits<Integer>::max();
  for (int t = 1; t <= attempts; ++t) {
    SaveEngineState(state, TEngineStateMode::SaveRasters);
    // An order that uses more than the best so far cannot win any more.
    const Integer usedLength =
        PlaceAttempt(state, host, at, t, [best](Integer used) { return used <= best; });
    if (usedLength <= best) {
      best = usedLength;
      SaveEngineState(state, TEngineStateMode::SavePlacements);
    }
    const TGenSingleOrder& group = state.NestGenOrder.Item[at.group];
    for (int k = 1; k <= group.ShapeCount; ++k)
      ClearPlace(state.NestShapes.Shape[group.shape[k].ShN]);
    SaveEngineState(state, TEngineStateMode::RestoreRasters);
    ShuffleGroup(state, at.group);
    if (state.NestParams.SortOutCount < t) break;
  }
  SaveEngineState(state, TEngineStateMode::RestoreRasters);
  SaveEngineState(state, TEngineStateMode::RestorePlacements);
}

/// Stamps placed shape `shape` as StampShape does with growth and fill, with
/// its stamp from `ready` when that holds one at its rotation.
void StampPlaced(TNestEngineState& state, int shape, const TReadyStamps& ready) {
  const TShapeStamp* stamp = FindReadyStamp(ready, shape, state.NestShapes.Shape[shape].Place.AngC);
  if (stamp == nullptr) {
    StampShape(state, shape, true, true);
  } else {
    CopyShapeStamp(state, shape, *stamp);
  }
}

/// Stamps the kept placements (with sort-out; without, each shape was stamped
/// when it was placed) and shows each placed shape.
void FinalPass(TNestEngineState& state, TNestHost& host, const TGroupPosition& at,
               const TReadyStamps& ready) {
  const bool sortOut = state.NestParams.SortOut;
  const TGenSingleOrder& group = state.NestGenOrder.Item[at.group];
  for (int k = 1; k <= group.ShapeCount; ++k) {
    const int shape = group.shape[k].ShN;
    TNestOneRec& rec = state.NestShapes.Shape[shape];
    if (!rec.Place.placed) continue;
    if (ShouldStop(state, host)) break;
    ShowProgress(state, host, FinalPassFraction(state, at, k));
    if (sortOut) {
      AddSheetsUpTo(state, rec.Place.sheetNo);
      RotateShape(rec, rec.Place.a);
      StampPlaced(state, shape, ready);
      RecordPlacedOutline(state, shape);
    }
    host.ShapePlaced(shape);
  }
  if (!sortOut) return;
  // A stop ends the pass early, but the shapes it did not reach stay placed:
  // the sheets they lie on must exist.
  int highestSheet = 0;
  for (int k = 1; k <= group.ShapeCount; ++k) {
    const TNestPlacedShape& place = state.NestShapes.Shape[group.shape[k].ShN].Place;
    if (place.placed) highestSheet = std::max(highestSheet, place.sheetNo);
  }
  AddSheetsUpTo(state, highestSheet);
}

}  // namespace

bool TakesPart(const TNestEngineState& state, int shape) {
  const bool container = state.NestParams.ContainerMode && shape == 1;
  return !container && (state.NestShapes.Shape[shape].UserAttr & UserAttrNest) != 0;
}

std::vector<int> ShapesTakingPart(const TNestEngineState& state, int group) {
  std::vector<int> shapes;
  const TGenSingleOrder& order = state.NestGenOrder.Item[group];
  for (int k = 1; k <= order.ShapeCount; ++k) {
    if (TakesPart(state, order.shape[k].ShN)) shapes.push_back(order.shape[k].ShN);
  }
  return shapes;
}

double AttemptFraction(const TNestEngineState& state, const TGroupPosition& at, int attempt,
                       int k) {
  const double c = at.color;
  const double cc = at.colorCount;
  const double g = at.group;
  const double gn = at.groupCount;
  const double m = state.NestParams.SortOutCount;
  const double sg = state.NestGenOrder.Item[at.group].ShapeCount;
  return (c - 1) / cc + (g - 1) / gn / cc + (attempt - 1) / m / gn / cc / 2 +
         (k - 1) / sg / m / gn / cc / 2;
}

Integer PlaceAttempt(TNestEngineState& state, TNestHost& host, const TGroupPosition& at,
                     int attempt, const TAttemptGoesOn& goesOn, bool lookAhead) {
  Integer usedLength = 0;
  const TGenSingleOrder& group = state.NestGenOrder.Item[at.group];
  std::optional<TShapeLookAhead> ahead;
  if (lookAhead) ahead.emplace(state, ShapesTakingPart(state, at.group));
  for (int k = 1; k <= group.ShapeCount; ++k) {
    const int shape = group.shape[k].ShN;
    if (!TakesPart(state, shape)) continue;
    if (ShouldStop(state, host)) break;
    ShowProgress(state, host, AttemptFraction(state, at, attempt, k));
    std::optional<TPreparedShape> prepared;
    if (ahead) prepared = ahead->Take();
    if (FindPosition(state, shape, usedLength, true, prepared ? &*prepared : nullptr)) {
      StampShape(state, shape, true, true);
      RecordPlacedOutline(state, shape);
    }
    if (!goesOn(usedLength)) break;
  }
  return usedLength;
}

void NestGenGroup(TNestEngineState& state, TNestHost& host, const TGroupPosition& position) {
  TReadyStamps ready;
  if (state.NestParams.SortOut && state.SortOutThreads > 1) {
    ready = SortOutAttemptsInParallel(state, host, position);
  } else if (state.NestParams.SortOut) {
    SortOutAttempts(state, host, position);
  } else {
    // A second thread prepares the next shapes while this one searches.
    (void)PlaceAttempt(state, host, position, 1, [](Integer) { return true; },
                       state.SortOutThreads > 1);
  }
  FinalPass(state, host, position, ready);
}

}  // namespace rirezod
