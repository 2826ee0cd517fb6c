// The colour groups: which shapes are nested together, and in which order.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// The colour groups of shapes 1..Count. With `byColor` 0 ("No") one group of
/// colour 0 holding every shape; otherwise one group per Original.Color, in the
/// order in which the colours first occur, each listing its shapes in
/// ascending index order.
[[nodiscard]] TColorOrder BuildColorOrder(const TNestRecords& shapes, Word byColor);

}  // namespace rirezod
