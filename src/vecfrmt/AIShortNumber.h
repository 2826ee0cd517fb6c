// The common number of a drawing, a coordinate such as "-108.272", read as
// one 64-bit word instead of byte by byte.
#pragma once

#include <cstddef>

namespace rirezod {

/// The most bytes after the sign ConvertShortAINumber takes: one word.
inline constexpr std::size_t ShortAINumberBytes = 8;

/// Converts the token of `size` bytes at `start` when it is a plain decimal:
/// an optional sign, then at most ShortAINumberBytes digits with at most
/// one "." or "," among them, at least one digit in all. The value is
/// exactly ParseAINumber's. Returns false, leaving `value` as it was, for
/// any other token (longer, an exponent, any other byte, no digit), which
/// the full conversion then decides, and when fewer than ShortAINumberBytes
/// bytes after the sign lie within the `readable` bytes from `start` (the
/// bytes after the token are read but ignored). Precondition: readable >= size.
[[nodiscard]] bool ConvertShortAINumber(const char* start, std::size_t size, std::size_t readable,
                                        double& value);

}  // namespace rirezod
