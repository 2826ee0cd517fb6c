#include "placement/RunPlacement.h"

#include <new>
#include <stdexcept>

#include "placement/AddSheet.h"
#include "placement/FindPosition.h"
#include "placement/NestGenGroup.h"
#include "placement/OutlineCheck.h"
#include "placement/PlacementOrder.h"
#include "placement/StampShape.h"

namespace rirezod {
namespace {

// The "Divide colors" entries that act between colour groups.
constexpr Word ByColorDifferentSheets = 1;
constexpr Word ByColorOneSheetWithoutMix = 3;

/// The media becomes the container's rectangle with a margin of 10 on every
/// side; the sizes wrap like the 16-bit fields they are.
void FitMediaToContainer(TNestEngineState& state) {
  TNestOneRec& container = state.NestShapes.Shape.at(1);
  const TNestRectInt& rect = container.AnglesSRR.Item.at(1).Rect;
  state.NestParams.MediaWidth = static_cast<Word>(rect.Right - rect.Left + 20);
  state.NestParams.MediaHeight = static_cast<Word>(rect.Top - rect.Bottom + 20);
  container.Place.EnableToPlace = false;
}

/// Places the container unrotated on the first sheet and leaves free only its
/// interior, less the minimum distance from its outline.
void CutOutContainer(TNestEngineState& state) {
  state.NestShapes.Shape[1].AnglesSRR.Count = 1;
  Integer usedLength = 0;
  (void)FindPosition(state, 1, usedLength);
  StampShape(state, 1, false, true);
  state.NestBlocks.Item[state.NestBlocks.Count].m.InvertAll();
  StampShape(state, 1, true, false);
  RecordContainerOutline(state, 1);
}

/// Occupies each column of a sheet from its highest occupied cell down to row
/// 1, so that what comes next can only lie above.
void CloseColumnsBelowTop(TBooleanMatrix& m, const TNestParams& params) {
  for (int x = 1; x <= params.MediaWidth; ++x) {
    for (int y = params.MediaHeight; y >= 3; --y) {
      if (!m.Get(x, y)) continue;
      for (int below = y; below >= 1; --below) m.Set(x, below, true);
      break;
    }
  }
}

/// Orders colour group `color` largest first, marks its look-alikes and nests
/// its sort-out groups one after the other.
void NestColorGroup(TNestEngineState& state, TNestHost& host, int color) {
  const TColorSingleOrder& group = state.NestColorOrder.Item[color];
  TOrder order(1, 0);
  order.insert(order.end(), group.shape.begin() + 1, group.shape.begin() + 1 + group.ShapeCount);
  SortBySize(state, order);
  MarkLookalikes(state, order);
  BuildGenOrder(state, order);
  for (int g = 1; g <= state.NestGenOrder.Count; ++g) {
    NestGenGroup(state, host, {color, state.NestColorOrder.Count, g, state.NestGenOrder.Count});
  }
}

void PlaceAll(TNestEngineState& state, TNestHost& host) {
  TNestParams& params = state.NestParams;
  StartSheets(state);
  if (!params.SortOut) {
    params.GroupSize = state.NestShapes.Count;
    params.SortOutCount = 1;
  }
  if (params.SortOutCount < 1) throw std::invalid_argument("sort-out count below 1");
  for (int c = 1; c <= state.NestColorOrder.Count; ++c) {
    NestColorGroup(state, host, c);
    if (ShouldStop(state, host)) break;
    CloseColorGroup(state);
  }
}

}  // namespace

void StartSheets(TNestEngineState& state) {
  if (state.NestParams.ContainerMode) FitMediaToContainer(state);
  AddSheet(state);
  if (state.NestParams.ContainerMode) CutOutContainer(state);
}

void CloseColorGroup(TNestEngineState& state) {
  TBlock& blocks = state.NestBlocks;
  for (int i = 1; i <= blocks.Count; ++i) {
    if (state.NestParams.ByColor == ByColorDifferentSheets) blocks.Item[i].EnableToPlace = false;
    if (state.NestParams.ByColor == ByColorOneSheetWithoutMix)
      CloseColumnsBelowTop(blocks.Item[i].m, state.NestParams);
  }
}

void RunPlacement(TNestEngineState& state, TNestHost& host) {
  state.NestBlocks.Count = 0;
  state.NestBlocks.Item.assign(1, TBlockSingle{});
  BeginOutlineCheck(state);
  try {
    PlaceAll(state, host);
  } catch (const std::bad_alloc&) {
    state.NestError = true;
    state.NestOutOfMemory = true;
  } catch (...) {
    // The one guard of the placement: whatever went wrong becomes an internal
    // error with the code of the test entered last; what was placed stays.
    state.NestError = true;
  }
  SetProgressPosition(state, host, 0);
}

}  // namespace rirezod
