// The disc of offsets that realises the minimum distance on the raster.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// All integer offsets (dx, dy) with dx² + dy² ≤ r², r = `minDistance` in
/// cells, ordered by dx ascending and, within equal dx, by dy ascending.
/// MinDistance 1 gives (-1, 0), (0, -1), (0, 0), (0, 1), (1, 0).
[[nodiscard]] TNestNodeSimpleArr BuildDiscBrush(Word minDistance);

}  // namespace rirezod
