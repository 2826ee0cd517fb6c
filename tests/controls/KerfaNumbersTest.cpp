/*
 * Pins the conversions between doubles and the texts of the controls: unit factors, formatting,
 * parsing and clamping. The tests run tables of cases; where accepted values depend on the decimal
 * separator, the table runs once with a comma and once with a point put in for "#". Failures are
 * exceptions whose type gives the reason: domain_error for a double without a text form,
 * invalid_argument for a text that is no number, out_of_range for what does not fit the target
 * type.
 */
#include "controls/KerfaNumbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "controls/KerfaUnits.h"

namespace rirezod {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// `pattern` with each "#" replaced by `separator`.
QString WithSeparator(const char* pattern, QChar separator) {
  return QString(pattern).replace('#', separator);
}

TEST(ConvertFactor, TheUnitsFactorsAreTheseExactDoubles) {
  EXPECT_EQ(ConvertFactor(TKerfaConvertType::ctMM), 1.0);
  EXPECT_EQ(ConvertFactor(TKerfaConvertType::ctMM2), 1.0);
  // The expected factor is given by its bits, so a result one unit off in the last place fails.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(*ConvertFactor(TKerfaConvertType::ctM)),
            0x3F50624DD2F1A9FCu);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(*ConvertFactor(TKerfaConvertType::ctInch)),
            0x3FA42850A142850Au);
  // These units have no factor of their own. The caller gets an empty optional and has to decide
  // which factor applies.
  for (const TKerfaConvertType kept : {TKerfaConvertType::ctYard, TKerfaConvertType::ctM2,
                                       TKerfaConvertType::ctInch2, TKerfaConvertType::ctYard2}) {
    EXPECT_FALSE(ConvertFactor(kept).has_value()) << static_cast<int>(kept);
  }
}

struct TFixedCase {
  const char* name;
  double n;
  int decimals;
  const char* shown;  // "#" stands for the separator
};

// Rounding happens twice: first to 15 significant digits, then to the wanted decimals with halves
// going away from zero. 2.675 is stored as 2.67499..., turns into 2.67500000000000 in the first
// step and so shows 2.68; rounding the stored value directly would give 2.67. A result of zero
// loses its minus sign, as -0.004 with two decimals shows.
TEST(FormatFixed, FifteenSignificantDigitsThenTheDecimals) {
  const TFixedCase cases[] = {
      {"whole number", 1000, 2, "1000#00"},
      {"15000 mm in inches", 15000 * InchFactor, 2, "590#55"},
      {"1000 mm in inches", 1000 * InchFactor, 2, "39#37"},
      {"1000 mm in metres", 1000 * MetreFactor, 3, "1#000"},
      {"no decimals", 1234.4, 0, "1234"},
      {"binary 2.67499.. is 2.675 at 15 digits", 2.675, 2, "2#68"},
      {"half away from zero", 0.125, 2, "0#13"},
      {"negative half away from zero", -0.125, 2, "-0#13"},
      {"half of the last place with no decimals", 2.5, 0, "3"},
      {"carry into a new digit", 999.995, 2, "1000#00"},
      {"below half the last place", 0.004, 2, "0#00"},
      {"a negative zero result has no sign", -0.004, 2, "0#00"},
      {"negative zero", -0.0, 1, "0#0"},
      {"first digit below the shown places", 0.0006, 3, "0#001"},
      {"digits past the fifteenth are zeros", 0.1234567890123456789, 18, "0#123456789012346000"},
      {"large numbers stay fixed-point", 1e20, 2, "100000000000000000000#00"},
      {"tiny numbers", 1e-20, 2, "0#00"},
  };
  for (const QChar separator : {QChar(','), QChar('.')}) {
    for (const TFixedCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " with " + QString(separator).toStdString());
      EXPECT_EQ(FormatFixed(c.n, c.decimals, separator), WithSeparator(c.shown, separator));
    }
  }
}

TEST(FormatFixed, RefusesWhatHasNoFixedPointForm) {
  EXPECT_THROW((void)FormatFixed(NaN, 2, ','), std::domain_error);
  EXPECT_THROW((void)FormatFixed(Infinity, 2, ','), std::domain_error);
  EXPECT_THROW((void)FormatFixed(-Infinity, 0, '.'), std::domain_error);
}

// The size of the number picks the form. Up to 15 digits before the point it stays fixed, so
// 999999999999999 is written out while 1e15 becomes 1E15; at the small end 0.00001 is still fixed
// and 0.0000015 is not. Rounding to 15 digits also hides binary noise: 0.1 + 0.2 is
// 0.30000000000000004 and shows 0.3.
TEST(FormatGeneral, FifteenSignificantDigitsWithoutTrailingZeros) {
  const struct {
    const char* name;
    double n;
    const char* shown;  // "#" stands for the separator
  } cases[] = {
      {"whole", 100, "100"},
      {"zero", 0, "0"},
      {"negative zero", -0.0, "0"},
      {"fraction", 12.5, "12#5"},
      {"the sixteenth digit rounds away", 0.1 + 0.2, "0#3"},
      {"fifteen digits kept", 123.456789012345678, "123#456789012346"},
      {"negative", -7.25, "-7#25"},
      {"small but fixed", 0.00001, "0#00001"},
      {"below the fixed range", 0.0000015, "1#5E-6"},
      {"largest fixed", 999999999999999.0, "999999999999999"},
      {"sixteen digits before the point", 1e15, "1E15"},
      {"large", 1e20, "1E20"},
      {"rounding carries into a new digit", 0.99999999999999994, "1"},
  };
  for (const QChar separator : {QChar(','), QChar('.')}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " with " + QString(separator).toStdString());
      EXPECT_EQ(FormatGeneral(c.n, separator), WithSeparator(c.shown, separator));
    }
  }
  EXPECT_THROW((void)FormatGeneral(NaN, '.'), std::domain_error);
}

// Ties differ from FormatFixed: 2.5 gives 2 here but 3 there with no decimals. The last row is the
// largest double below 2^63, as doubles of that size lie 1024 apart.
TEST(FormatRounded, HalvesGoToTheEvenNeighbour) {
  const struct {
    double n;
    const char* shown;
  } cases[] = {{2.5, "2"},
               {3.5, "4"},
               {-2.5, "-2"},
               {-3.5, "-4"},
               {2.51, "3"},
               {-0.4, "0"},
               {1e15, "1000000000000000"},
               {9223372036854774784.0, "9223372036854774784"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatRounded(c.n), QString(c.shown)) << c.n;
  }
}

TEST(FormatRounded, RefusesWhatDoesNotFitSixtyFourBits) {
  // This is 2^63, the next double after the largest one accepted above and one more than a signed
  // 64-bit integer holds.
  EXPECT_THROW((void)FormatRounded(9223372036854775808.0), std::out_of_range);
  EXPECT_THROW((void)FormatRounded(-1e30), std::out_of_range);
  EXPECT_THROW((void)FormatRounded(NaN), std::out_of_range);
}

// A digit on one side of the separator is enough: "5#" is 5 and "#5" is 0.5. The "-0" row passes
// for either sign of zero, since -0.0 == 0.
TEST(ParseReal, ReadsSignDigitsAndOneSeparator) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"5#", 5}, {"#5", 0.5}, {"-5#25", -5.25}, {"007", 7}, {"590#55", 590.55}, {"-0", 0}};
  for (const QChar separator : {QChar(','), QChar('.')}) {
    for (const auto& c : cases) {
      EXPECT_EQ(ParseReal(WithSeparator(c.text, separator), separator), c.value) << c.text;
    }
  }
}

// A minus counts only as the first character, and at least one digit must be present. Blanks, a
// plus sign and an exponent make the text invalid.
TEST(ParseReal, RefusesEveryOtherText) {
  for (const char* text : {"", "#", "-", "-#", "5#5#", "5-", "--5", "1e5", " 5", "+5", "5 "}) {
    EXPECT_THROW((void)ParseReal(WithSeparator(text, ','), ','), std::invalid_argument) << text;
  }
  EXPECT_THROW((void)ParseReal("1.5", ','), std::invalid_argument) << "the other separator";
  // A one with 400 zeros is well formed but beyond the largest double, about 1.8e308, so the
  // exception type differs.
  EXPECT_THROW((void)ParseReal("1" + QString(400, '0'), ','), std::out_of_range);
}

TEST(ParseInteger, ReadsThirtyTwoBitIntegers) {
  EXPECT_EQ(ParseInteger("2147483647"), 2147483647);
  // The minimum is written as a difference because 2147483648 alone does not fit an int.
  EXPECT_EQ(ParseInteger("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(ParseInteger("-007"), -7);
  EXPECT_THROW((void)ParseInteger("2147483648"), std::out_of_range);
  EXPECT_THROW((void)ParseInteger("99999999999"), std::out_of_range);
  // The last text is an Arabic-Indic three: a digit in Unicode, but not one of 0 to 9.
  for (const char* text : {"", "-", "5-", "1,5", "1.5", "+5", "٣"}) {
    EXPECT_THROW((void)ParseInteger(QString::fromUtf8(text)), std::invalid_argument) << text;
  }
}

// Equal bounds mean that there is no range, whatever their value: 1e6 passes 5..5 unchanged. With
// a real range NaN becomes the minimum, so no NaN gets through it.
TEST(ClampToRange, KeepsTheRangeUnlessTheBoundsAreEqual) {
  const struct {
    const char* name;
    double x, minValue, maxValue, expected;
  } cases[] = {
      {"inside", 12, 10, 15000, 12},
      {"below", 2, 10, 15000, 10},
      {"above", 20000, 10, 15000, 15000},
      {"at the bounds", 15000, 10, 15000, 15000},
      {"NaN becomes the minimum", NaN, 10, 15000, 10},
      {"equal bounds clamp nothing", -123, 0, 0, -123},
      {"equal non-zero bounds too", 1e6, 5, 5, 1e6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClampToRange(c.x, c.minValue, c.maxValue), c.expected) << c.name;
  }
  // Checked apart from the table because NaN compares unequal even to itself.
  EXPECT_TRUE(std::isnan(ClampToRange(NaN, 0, 0)));
}

}  // namespace
}  // namespace rirezod
