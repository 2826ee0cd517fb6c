#include "vecfrmt/AITokens.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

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

double ParseWithPoint(const char* first, const char* last, std::string_view token) {
  double value = 0;
  const std::from_chars_result result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) return OutOfRangeValue(token);
  return value;
}

}  // namespace

bool IsAINumber(std::string_view token) {
  std::size_t i = 0;
  const std::size_t n = token.size();
  if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < n && IsDigit(token[i]); ++i) ++digits;
  if (i < n && IsDecimalPoint(token[i])) {
    for (++i; i < n && IsDigit(token[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    for (; i < n && IsDigit(token[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == n;
}

double AINumberValue(std::string_view token) {
  // from_chars takes neither a leading "+" nor a decimal comma.
  std::string_view body = token.front() == '+' ? token.substr(1) : token;
  std::array<char, 64> buffer{};
  if (body.size() <= buffer.size()) {
    for (std::size_t i = 0; i < body.size(); ++i) buffer[i] = body[i] == ',' ? '.' : body[i];
    return ParseWithPoint(buffer.data(), buffer.data() + body.size(), token);
  }
  std::string copy(body);  // numbers this long do not occur in real files
  for (char& c : copy) c = c == ',' ? '.' : c;
  return ParseWithPoint(copy.data(), copy.data() + copy.size(), token);
}

TAITokenLine::TAITokenLine(std::string_view line)
    : begin_(line.data()), end_(line.data() + line.size()) {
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
    const std::string_view text(start, static_cast<std::size_t>(end_ - start));
    if (!IsAINumber(text)) return false;
    operands[i] = AINumberValue(text);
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
