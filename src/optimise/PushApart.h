// One-cell pushes that clear the jams a strip's search leaves behind. When
// the guided moves stall, the least-overlap layout of a strip often holds a
// few pairs that share a single cell each, wedged between neighbours: no
// object can move alone without meeting another, so no move of one object
// lowers the overlap. A push moves one object of such a pair a cell away
// from the other and carries along every object it comes to meet, so that a
// whole row of objects shifts into the room at its end.
#pragma once

#include <atomic>
#include <functional>

#include "optimise/OverlapLayout.h"

namespace rirezod {

/// Whether object `item` may lie at `position` (on the strip and not a spot
/// refused before).
using TPositionAllowed = std::function<bool(int item, const TItemPosition& position)>;

/// For each overlapping pair, pushes one object a cell along an axis while
/// the other holds its place, carrying along every object that the moved
/// ones come to overlap; keeps a push that lowers the total overlap and
/// takes back any other, and repeats while some push helps.
/// Every object moved lies where `allowed` lets it. `stop` is read before
/// each push. Returns whether the total overlap fell.
bool PushApart(TOverlapLayout& layout, const TPositionAllowed& allowed, const std::atomic<bool>& stop);

}  // namespace rirezod
