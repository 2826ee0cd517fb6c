/*
 * Converts between doubles or integers and the text of a numeric edit. Formatting goes through
 * TDecimalDigits: SignificantDecimal splits a number into 15 decimal digits and a point position,
 * RoundHalfAwayFromZero shortens the digits if a fixed number of places is wanted, and FixedText
 * lays them out. Rounding on decimal digits instead of the binary value is what makes halves
 * behave as people expect. The parsers check each character themselves before std::from_chars sees
 * the text, and report bad input by exception.
 */
#include "controls/KerfaNumbers.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace rirezod {
namespace {

constexpr int SignificantDigits = 15;

// A decimal number as its digits, with the decimal point after the first
// `pointPosition` of them; positions outside the digits are zeros, so a point
// position of -2 means "0,00" followed by the digits.
struct TDecimalDigits {
  bool negative = false;
  std::string digits;
  int pointPosition = 0;
};

// The number must be finite, which both callers check first. 2.675 is printed as
// 2.67500000000000e+00 and gives the digits 267500000000000 with point position 1; 0.05 has
// exponent -2 and gives position -1.
TDecimalDigits SignificantDecimal(double n) {
  char buffer[64];
  const auto written = std::to_chars(std::begin(buffer), std::end(buffer), n,
                                     std::chars_format::scientific, SignificantDigits - 1);
  std::string_view text(buffer, written.ptr);  // "-d.dddddddddddddde+XX"
  TDecimalDigits decimal;
  if (text.front() == '-') {
    decimal.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  for (const char c : text.substr(0, e)) {
    if (c != '.') decimal.digits += c;
  }
  std::string_view exponentText = text.substr(e + 1);
  // The sign is taken off by hand because std::from_chars does not accept a leading "+".
  const bool negativeExponent = exponentText.front() == '-';
  exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  decimal.pointPosition = (negativeExponent ? -exponent : exponent) + 1;
  return decimal;
}

void RoundHalfAwayFromZero(TDecimalDigits& decimal, int places) {
  // The number of leading digits that survive. For 2.675 at two places it is 3, the next digit is
  // 5, and 267 becomes 268.
  const int kept = decimal.pointPosition + places;
  if (kept >= static_cast<int>(decimal.digits.size())) return;
  if (kept < 0) {  // below half a unit of the last place shown
    decimal.digits.clear();
    return;
  }
  const bool up = decimal.digits[kept] >= '5';
  decimal.digits.resize(kept);
  if (!up) return;
  int i = kept - 1;
  // Carries through trailing nines. 9.99 at one place keeps 99, which turns to 00, gains a leading
  // 1 and moves the point: 10.0. With no digits kept, 0.05 becomes 0.1 the same way.
  for (; i >= 0 && decimal.digits[i] == '9'; --i) decimal.digits[i] = '0';
  if (i >= 0) {
    ++decimal.digits[i];
  } else {
    decimal.digits.insert(0, 1, '1');
    ++decimal.pointPosition;
  }
}

QString FixedText(const TDecimalDigits& decimal, int places, QChar separator) {
  const auto digitAt = [&decimal](int i) {
    return i >= 0 && i < static_cast<int>(decimal.digits.size()) ? decimal.digits[i] : '0';
  };
  QString integerPart;
  for (int i = 0; i < decimal.pointPosition; ++i) integerPart += QChar(digitAt(i));
  if (integerPart.isEmpty()) integerPart = "0";
  QString fraction;
  for (int i = 0; i < places; ++i) fraction += QChar(digitAt(decimal.pointPosition + i));

  // Judged after rounding, so -0.004 at two places, whose digits are all gone, shows no minus
  // sign.
  const bool zero = decimal.digits.find_first_not_of('0') == std::string::npos;
  QString text = decimal.negative && !zero ? "-" + integerPart : integerPart;
  if (places > 0) text += separator + fraction;
  return text;
}

}  // namespace

QChar SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return point.isEmpty() ? QChar('.') : point.front();
}

QString FormatFixed(double n, int decimals, QChar separator) {
  if (!std::isfinite(n)) throw std::domain_error("no fixed-point form for infinity or NaN");
  TDecimalDigits decimal = SignificantDecimal(n);
  RoundHalfAwayFromZero(decimal, decimals);
  return FixedText(decimal, decimals, separator);
}

QString FormatGeneral(double n, QChar separator) {
  if (!std::isfinite(n)) throw std::domain_error("no general form for infinity or NaN");
  // Zero has to leave early: stripping trailing zeros below would remove all of its digits.
  if (n == 0) return "0";
  TDecimalDigits decimal = SignificantDecimal(n);
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  const int exponent = decimal.pointPosition - 1;
  const int digitCount = static_cast<int>(decimal.digits.size());
  if (exponent >= SignificantDigits || exponent < -5) {
    TDecimalDigits mantissa = decimal;
    mantissa.pointPosition = 1;
    return FixedText(mantissa, digitCount - 1, separator) + "E" + QString::number(exponent);
  }
  // 0.25 has digits 25 and position 0, hence two decimals. 1500 has digits 15 and position 4,
  // hence none, and FixedText fills in the zeros.
  return FixedText(decimal, std::max(0, digitCount - decimal.pointPosition), separator);
}

QString FormatRounded(double n) {
  const double rounded = std::nearbyint(n);
  // 2^63: the first double beyond the 64-bit integers.
  constexpr double Limit = 9223372036854775808.0;
  // Checked before the cast, which is undefined for values that do not fit. The negated form also
  // catches NaN, and -2^63 itself is allowed.
  if (!(rounded >= -Limit && rounded < Limit)) {
    throw std::out_of_range("the rounded number does not fit 64 bits");
  }
  return QString::number(static_cast<std::int64_t>(rounded));
}

// The text is rebuilt with "." because std::from_chars ignores the locale. With a comma as
// separator, "-5,5" becomes "-5.5".
double ParseReal(const QString& text, QChar separator) {
  std::string plain;  // the text with "." for the separator
  bool separatorSeen = false;
  bool digitSeen = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c >= '0' && c <= '9') {
      plain += static_cast<char>(c.unicode());
      digitSeen = true;
    } else if (c == '-' && i == 0) {
      plain += '-';
    } else if (c == separator && !separatorSeen) {
      plain += '.';
      separatorSeen = true;
    } else {
      throw std::invalid_argument("not a real number");
    }
  }
  if (!digitSeen) throw std::invalid_argument("not a real number");
  double value = 0;
  const auto [end, error] =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) throw std::out_of_range("real number out of range");
  if (error != std::errc() || end != plain.data() + plain.size()) {
    throw std::invalid_argument("not a real number");
  }
  return value;
}

int ParseInteger(const QString& text) {
  std::string plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!(c >= '0' && c <= '9') && !(c == '-' && i == 0)) {
      throw std::invalid_argument("not an integer");
    }
    plain += static_cast<char>(c.unicode());
  }
  int value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) throw std::out_of_range("integer out of range");
  // An empty text or a lone "-" passes the loop above and is refused here.
  if (error != std::errc() || end != plain.data() + plain.size()) {
    throw std::invalid_argument("not an integer");
  }
  return value;
}

// The minimum is tested first, which matters if the bounds are reversed: with 10 and 5, 7 becomes
// 10 and 12 becomes 5.
double ClampToRange(double x, double minValue, double maxValue) {
  if (minValue == maxValue) return x;
  if (!(x >= minValue)) return minValue;
  if (x > maxValue) return maxValue;
  return x;
}

}  // namespace rirezod
