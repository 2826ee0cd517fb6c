#include "placement/Compact.h"

#include <algorithm>
#include <cstdlib>

#include "placement/OutlineCheck.h"
#include "placement/PositionTests.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

enum class TCompactDirection { Down, Left };

/// Tries the cells from one Step before the shape's position up to the one
/// just before it, along one direction (never past the sheet's first row or
/// column), and moves the shape to the first that fits and that the true
/// outlines allow. After a miss in the raster, the positions that the occupied
/// cells right behind the blocking cell rule out are passed over.
void CompactPass(TNestEngineState& state, int shape, const TNestRectInt& rect,
                 TCompactDirection direction) {
  const bool down = direction == TCompactDirection::Down;
  TNestPlacedShape& place = state.NestShapes.Shape[shape].Place;
  Integer& moving = down ? place.y : place.x;
  const Integer old = moving;
  const Integer first =
      std::max(std::abs(down ? rect.Bottom : rect.Left) + 1, old - state.NestParams.SearchStep);
  const TBooleanMatrix& m = state.NestBlocks.Item[place.sheetNo].m;
  TBlockingCell block;
  Integer& blockAlong = down ? block.y : block.x;
  for (Integer c = first; c <= old - 1;) {
    const Integer x = down ? place.x : c;
    const Integer y = down ? c : place.y;
    if (PositionFits(state, shape, x, y, place.sheetNo, block)) {
      if (OutlineFits(state, shape, place.a, x, y, place.sheetNo)) {
        moving = c;
        return;
      }
      ++c;  // the raster names no blocking cell here
      continue;
    }
    while (blockAlong < old && m.OccupiedOrOutside(block.x + (down ? 0 : 1), block.y + (down ? 1 : 0))) {
      ++c;
      ++blockAlong;
    }
    ++c;
  }
}

}  // namespace

void Compact(TNestEngineState& state, int shape) {
  state.NestErrorStage = StageCompact;
  TNestOneRec& rec = state.NestShapes.Shape[shape];
  RotateShape(rec, rec.Place.a);
  const TNestRectInt rect = rec.AnglesSRR.Item[rec.Place.AngC].Rect;
  CompactPass(state, shape, rect, TCompactDirection::Down);
  CompactPass(state, shape, rect, TCompactDirection::Left);
  CompactPass(state, shape, rect, TCompactDirection::Down);
}

}  // namespace rirezod
