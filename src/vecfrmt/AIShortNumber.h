// The common number of a drawing, a coordinate such as "-108.272", read as
// one 64-bit word instead of byte by byte.
#pragma once

#include <cstddef>

namespace rirezod {

/// Converts the token of `size` bytes at `start` when it is a plain decimal
/// of at most 8 bytes: an optional sign, digits, and at most one "." or ","
/// with at least one digit in all. The value is exactly ParseAINumber's.
/// Returns false, leaving `value` as it was, for any other token (longer,
/// an exponent, any other byte, no digit), which the full conversion then
/// decides. Preconditions: 1 <= size <= 8, and 8 bytes from `start` are
/// readable (the bytes after the token are ignored).
[[nodiscard]] bool ConvertShortAINumber(const char* start, std::size_t size, double& value);

/// The longest token ConvertShortAINumber takes, and the bytes it reads.
inline constexpr std::size_t ShortAINumberBytes = 8;

}  // namespace rirezod
