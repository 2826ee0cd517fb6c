// The outer layer of the reader: cutting the file's bytes into lines, and
// deciding which lines are looked at (header recognition, prolog and setup).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "vecfrmt/AIReaderState.h"

namespace rirezod {

/// The first byte below 32 in [p, end), or end. Eight bytes are tested at a
/// time, since most bytes of a drawing are not line ends.
inline const char* FindControlByte(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (end - p >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    // Non-zero exactly when some byte of the word is below 32.
    if (((word - kOnes * 32) & ~word & kHighBits) != 0) break;
    p += 8;
  }
  while (p != end && static_cast<unsigned char>(*p) >= 32) ++p;
  return p;
}

/// Cuts a stream of bytes, given block by block, into lines. Every byte below
/// 32 (CR, LF, tab and every other control byte) ends a line, so CR LF gives
/// an empty line between. A line within one block is passed without copying;
/// only a line that crosses a block boundary is gathered in a buffer that is
/// reused. A line not ended when the stream ends is never passed.
class TAILineSplitter {
 public:
  /// Calls onLine(line, counter) for every line that ends in `block`, where
  /// counter is the number of bytes of the whole stream up to and including
  /// the byte that ended the line. Stops and returns false as soon as onLine
  /// returns false.
  template <typename OnLine>
  bool Feed(std::string_view block, OnLine&& onLine) {
    const char* const first = block.data();
    const char* const end = first + block.size();
    const char* lineStart = first;
    for (const char* stop = FindControlByte(first, end); stop != end;
         stop = FindControlByte(lineStart, end)) {
      std::string_view line(lineStart, static_cast<std::size_t>(stop - lineStart));
      if (!pending_.empty()) {
        pending_.append(line);
        line = pending_;
      }
      const bool more = onLine(line, streamBytes_ + static_cast<std::uint64_t>(stop - first) + 1);
      pending_.clear();
      lineStart = stop + 1;
      if (!more) return false;
    }
    pending_.append(lineStart, end);
    streamBytes_ += block.size();
    return true;
  }

 private:
  std::string pending_;  ///< the start of a line begun in an earlier block
  std::uint64_t streamBytes_ = 0;  ///< bytes of the blocks before this one
};

/// Header recognition and the prolog and setup sections: true when `line`
/// is to be cut into tokens. Lines before the header are ignored; comments
/// only move the prolog and setup flags; lines inside either are skipped.
[[nodiscard]] bool AILineWantsTokens(TAIReaderState& reader, std::string_view line);

}  // namespace rirezod
