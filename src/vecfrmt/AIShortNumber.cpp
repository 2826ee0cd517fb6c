#include "vecfrmt/AIShortNumber.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace rirezod {
namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = kEachByte * 0x80;
constexpr std::uint64_t kZeroDigits = kEachByte * '0';

/// Exact in a double: every quotient below is correctly rounded.
constexpr std::array<double, 8> kPowersOfTen = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

/// The high bit of every byte of `word` that is not an ASCII digit. Below
/// 0x80 no sum carries into the next byte, so each byte is tested on its
/// own; a byte of 0x80 or more is always marked (a carry from it can only
/// mark its neighbour too), and the token is refused for it in any case.
std::uint64_t NonDigitBytes(std::uint64_t word) {
  const std::uint64_t above9 = word + kEachByte * (0x80 - ('9' + 1));
  const std::uint64_t atLeast0 = word + kEachByte * (0x80 - '0');
  return (above9 | ~atLeast0) & kHighBits;
}

/// The number of the eight digit bytes of `word`, its first byte the most
/// significant digit (the known multiply-and-shift conversion of 8 digits).
std::uint64_t EightDigitsValue(std::uint64_t word) {
  constexpr std::uint64_t kMask = 0x000000FF000000FFULL;
  constexpr std::uint64_t kMul1 = 100 + (1000000ULL << 32);
  constexpr std::uint64_t kMul2 = 1 + (10000ULL << 32);
  std::uint64_t value = word - kZeroDigits;
  value = value * 10 + (value >> 8);
  return ((value & kMask) * kMul1 + ((value >> 16) & kMask) * kMul2) >> 32;
}

/// The byte at `index` (0 the first in memory) of `word`.
unsigned ByteAt(std::uint64_t word, unsigned index) {
  return static_cast<unsigned>(word >> (8 * index)) & 0xFF;
}

}  // namespace

bool ConvertShortAINumber(const char* start, std::size_t size, std::size_t readable,
                          double& value) {
  if constexpr (std::endian::native != std::endian::little) return false;
  const bool negative = size != 0 && start[0] == '-';
  const std::size_t signBytes = negative || (size != 0 && start[0] == '+') ? 1 : 0;
  const std::size_t digitBytes = size - signBytes;  // digits and the point
  if (digitBytes == 0 || digitBytes > ShortAINumberBytes || readable - signBytes < ShortAINumberBytes) {
    return false;
  }
  std::uint64_t word = 0;
  std::memcpy(&word, start + signBytes, sizeof word);
  // The token moves to the last bytes; the bytes freed before it become
  // leading zeros, which change no value.
  const auto shift = static_cast<unsigned>(8 * (ShortAINumberBytes - digitBytes));
  word = (word << shift) | (kZeroDigits & ((std::uint64_t{1} << shift) - 1));
  const std::uint64_t others = NonDigitBytes(word);
  std::size_t fractionDigits = 0;
  if (others != 0) {
    if ((others & (others - 1)) != 0) return false;  // more than one
    const auto point = static_cast<unsigned>(std::countr_zero(others) / 8);
    if (ByteAt(word, point) != '.' && ByteAt(word, point) != ',') return false;
    if (digitBytes == 1) return false;  // the point alone
    fractionDigits = ShortAINumberBytes - 1 - point;
    // The digits before the point move up over it; a zero comes first.
    const std::uint64_t before = (std::uint64_t{1} << (8 * point)) - 1;
    word = ((word & before) << 8) | (word & ~before & ~(std::uint64_t{0xFF} << (8 * point))) | '0';
  }
  const double magnitude = static_cast<double>(EightDigitsValue(word)) / kPowersOfTen[fractionDigits];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace rirezod
