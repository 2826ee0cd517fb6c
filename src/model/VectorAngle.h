// The polar angle of an integer vector, shared by the preparation, the
// placement, the previews and the result writer.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Polar angle of the vector from (x1, y1) to (x2, y2) in radians, in (-π, π].
/// Like the two-argument arc tangent, but the zero vector gives -π/2; it is
/// evaluated by quadrant with the one-argument arc tangent, which is what every
/// stored angle was computed with.
[[nodiscard]] Double VectorAngle(Integer x1, Integer y1, Integer x2, Integer y2);

}  // namespace rirezod
