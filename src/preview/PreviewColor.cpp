#include "preview/PreviewColor.h"

#include <algorithm>

namespace rirezod {
namespace {

/// No channel of a drawn object is lighter than this.
constexpr unsigned ChannelCap = 160;

/// One 8-bit channel of a colour value, capped.
unsigned CappedChannel(Integer color, int shift) {
  return std::min((static_cast<unsigned>(color) >> shift) & 0xFFu, ChannelCap);
}

}  // namespace

QRgb PreviewColor(Integer color) {
  const unsigned red = CappedChannel(color, 0);
  const unsigned green = CappedChannel(color, 8);
  const unsigned blue = CappedChannel(color, 16);
  return 0xFF000000u + red * 65536 + green * 256 + blue;
}

}  // namespace rirezod
