// The numbers of the numeric edit as text: the display formats, the reading of
// typed text, and the clamping to a range. Free of any widget.
#pragma once

#include <QChar>
#include <QString>

namespace rirezod {

/// The system locale's decimal separator: its first character, "." when the
/// locale names none.
[[nodiscard]] QChar SystemDecimalSeparator();

/// `n` in fixed-point notation with exactly `decimals` digits after
/// `separator` and no thousands separators. n is first rounded to 15
/// significant digits; those decimal digits are then rounded to `decimals`
/// places with halves away from zero (2.675 shows 2,68 with a comma). A result
/// of zero carries no minus sign. Throws std::domain_error for infinity and NaN.
[[nodiscard]] QString FormatFixed(double n, int decimals, QChar separator);

/// `n` in general format: rounded to 15 significant digits, without trailing
/// zeros, with `separator` for the decimal point. Fixed-point unless the
/// decimal exponent is 15 or more or below -5; then scientific with the
/// shortest exponent ("1E20", "-1#5E-6"). Throws std::domain_error for
/// infinity and NaN.
[[nodiscard]] QString FormatGeneral(double n, QChar separator);

/// `n` rounded to the nearest integer, halves to the even neighbour, in decimal
/// (2.5 shows 2, 3.5 shows 4). Throws std::out_of_range when the integer does
/// not fit 64 bits, NaN included.
[[nodiscard]] QString FormatRounded(double n);

/// `text` read as a real number: an optional leading "-", then digits with at
/// most one `separator` and at least one digit ("5,", ",5" and "-5,5" read).
/// Throws std::invalid_argument for any other text (a lone separator, an empty
/// text) and std::out_of_range for a number beyond the range of a double.
[[nodiscard]] double ParseReal(const QString& text, QChar separator);

/// `text` read as a 32-bit integer: an optional leading "-", then digits.
/// Throws std::invalid_argument for any other text and std::out_of_range beyond
/// -2147483648 .. 2147483647.
[[nodiscard]] int ParseInteger(const QString& text);

/// `x` kept within minValue .. maxValue; equal bounds mean no clamping. A value
/// that is not at least minValue (NaN too) becomes minValue, one above maxValue
/// becomes maxValue.
[[nodiscard]] double ClampToRange(double x, double minValue, double maxValue);

}  // namespace rirezod
