#include "vecfrmt/AITokens.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "vecfrmt/AIShortNumber.h"

namespace rirezod {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDecimalPoint(char c) { return c == '.' || c == ','; }

/// The power of ten of the leading significant digit plus the exponent: above
/// 0 for a value that overflowed, at most 0 for one that underflowed.
std::int64_t DecimalMagnitude(std::string_view token) {
  // Far beyond any double's exponent, small enough to add without overflow.
  constexpr std::int64_t kExponentLimit = 1'000'000'000;
  std::int64_t magnitude = 0;
  bool significant = false;
  bool fraction = false;
  std::size_t i = 0;
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    const char c = token[i];
    if (IsDecimalPoint(c)) {
      fraction = true;
    } else if (IsDigit(c)) {
      if (c != '0') significant = true;
      if (!fraction && significant) ++magnitude;
      if (fraction && !significant) --magnitude;
    }
  }
  std::int64_t exponent = 0;
  bool negativeExponent = false;
  for (++i; i < token.size(); ++i) {
    if (token[i] == '-') negativeExponent = true;
    if (IsDigit(token[i]) && exponent < kExponentLimit) exponent = exponent * 10 + (token[i] - '0');
  }
  return magnitude + (negativeExponent ? -exponent : exponent);
}

/// What a number outside the range of double stands for.
double OutOfRangeValue(std::string_view token) {
  const bool negative = token.front() == '-';
  if (DecimalMagnitude(token) > 0) {
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  return negative ? -0.0 : 0.0;
}

/// The slow path: from_chars, which takes neither a leading "+" nor a
/// decimal comma.
double ConvertedValue(std::string_view token) {
  const std::string_view body = token.front() == '+' ? token.substr(1) : token;
  std::array<char, 64> buffer{};
  std::string longCopy;  // only for numbers longer than real files write
  char* first = buffer.data();
  if (body.size() > buffer.size()) {
    longCopy.resize(body.size());
    first = longCopy.data();
  }
  for (std::size_t i = 0; i < body.size(); ++i) first[i] = body[i] == ',' ? '.' : body[i];
  double value = 0;
  const std::from_chars_result result = std::from_chars(first, first + body.size(), value);
  if (result.ec == std::errc::result_out_of_range) return OutOfRangeValue(token);
  return value;
}

/// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
/// Integers up to this are exact in a double.
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;

/// A token read once: whether it is a number, and its digits as an integer
/// with the count of fraction digits when they fit the fast conversion.
struct TNumberScan {
  bool IsNumber = false;
  bool Negative = false;
  bool Fast = false;  ///< no exponent, and the digits fit 64 bits
  std::uint64_t Digits = 0;
  std::size_t FractionDigits = 0;
};

/// Nineteen decimal digits always fit 64 bits, so a run of at most this many
/// is accumulated without testing each step for overflow.
constexpr std::size_t kDigitsThatFit = 19;

/// Accumulates the digits from p onwards into `value`; returns the first
/// byte that is not a digit. A value of more than kDigitsThatFit digits
/// wraps and must not be used.
const char* AccumulateDigits(const char* p, const char* end, std::uint64_t& value) {
  for (; p != end && IsDigit(*p); ++p) value = value * 10 + static_cast<std::uint64_t>(*p - '0');
  return p;
}

TNumberScan ScanNumber(std::string_view token) {
  TNumberScan scan;
  const char* p = token.data();
  const char* const end = p + token.size();
  if (p != end && (*p == '+' || *p == '-')) scan.Negative = *p++ == '-';
  const char* const wholeStart = p;
  p = AccumulateDigits(p, end, scan.Digits);
  std::size_t digits = static_cast<std::size_t>(p - wholeStart);
  if (p != end && IsDecimalPoint(*p)) {
    const char* const fractionStart = ++p;
    p = AccumulateDigits(p, end, scan.Digits);
    scan.FractionDigits = static_cast<std::size_t>(p - fractionStart);
    digits += scan.FractionDigits;
  }
  if (digits == 0) return scan;
  scan.Fast = digits <= kDigitsThatFit;
  if (p != end && (*p == 'e' || *p == 'E')) {
    scan.Fast = false;
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    const char* const exponentStart = p;
    while (p != end && IsDigit(*p)) ++p;
    if (p == exponentStart) return scan;
  }
  scan.IsNumber = p == end;
  return scan;
}

}  // namespace

bool IsAINumber(std::string_view token) {
  // Most tokens asked about are operators, told apart by their first byte.
  const bool mayStartNumber = !token.empty() && (IsDigit(token.front()) || IsDecimalPoint(token.front()) ||
                                                 token.front() == '-' || token.front() == '+');
  return mayStartNumber && ScanNumber(token).IsNumber;
}

std::optional<double> ParseAINumber(std::string_view token) {
  const TNumberScan scan = ScanNumber(token);
  if (!scan.IsNumber) return std::nullopt;
  // Both operands are exact, so the one correctly rounded division gives the
  // correctly rounded value of the decimal (the common case in real files).
  if (scan.Fast && scan.Digits <= kExactIntegerLimit &&
      scan.FractionDigits < kExactPowersOfTen.size()) {
    const double value = static_cast<double>(scan.Digits) / kExactPowersOfTen[scan.FractionDigits];
    return scan.Negative ? -value : value;
  }
  return ConvertedValue(token);
}

TAITokenLine::TAITokenLine(std::string_view line)
    : begin_(line.data()), end_(line.data() + line.size()), lineEnd_(end_) {
  while (begin_ != end_ && *begin_ == ' ') ++begin_;
  while (end_ != begin_ && end_[-1] == ' ') --end_;
}

bool TAITokenLine::AtEnd() const { return end_ == begin_ || end_[-1] == ' '; }

void TAITokenLine::SetEndOfLine() {
  endOfLine_ = true;
  end_ = begin_;
}

const char* TAITokenLine::TokenStart() const {
  const char* p = end_;
  while (p != begin_ && p[-1] != ' ') --p;
  return p;
}

TAIToken TAITokenLine::PopToken() {
  if (AtEnd()) {
    SetEndOfLine();
    return {};
  }
  const char* start = TokenStart();
  const std::string_view text(start, static_cast<std::size_t>(end_ - start));
  end_ = start == begin_ ? begin_ : start - 1;  // the token and its blank
  return {text, IsAINumber(text)};
}

bool TAITokenLine::PopOperands(std::span<double> operands) {
  for (std::size_t i = operands.size(); i-- > 0;) {
    if (AtEnd()) {
      SetEndOfLine();
      return false;
    }
    const char* start = TokenStart();
    const auto size = static_cast<std::size_t>(end_ - start);
    // Most operands are short decimals with the rest of the line after them.
    const bool converted =
        ConvertShortAINumber(start, size, static_cast<std::size_t>(lineEnd_ - start), operands[i]);
    if (!converted) {
      const std::optional<double> value = ParseAINumber(std::string_view(start, size));
      if (!value) return false;
      operands[i] = *value;
    }
    end_ = start == begin_ ? begin_ : start - 1;
  }
  return true;
}

void TAITokenLine::DropEnclosed(char open, char close) {
  if (end_ == begin_ || end_[-1] != close) return;
  const char* p = end_ - 1;
  while (p != begin_ && p[-1] != open) --p;
  if (p == begin_) {
    --end_;  // no opening character at all
    return;
  }
  const char* opening = p - 1;
  if (opening - begin_ >= 2) end_ = opening - 1;
}

}  // namespace rirezod
