// The colour both previews draw an object in.
#pragma once

#include <QRgb>

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Maps an object colour ($00BBGGRR, red in the lowest byte) to the opaque
/// ARGB colour it is drawn in, every channel capped at 160 so that no object
/// is drawn lighter than mid grey on the white view: white gives 0xFFA0A0A0.
[[nodiscard]] QRgb PreviewColor(Integer color);

}  // namespace rirezod
