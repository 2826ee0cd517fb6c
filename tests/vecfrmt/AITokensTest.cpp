/*
 * Checks how a line of AI text is cut into tokens from its end and how number tokens become
 * doubles. Popping a token moves the reading place in a TAITokenLine towards the front, so the
 * order of calls in a test matters: the operator is taken first, then its operands. Number
 * conversion is checked in layers: the accepted grammar, the full conversion against
 * std::from_chars, and the short conversion against the full one. Tables cover the chosen edge
 * cases, while seeded random loops cover combinations nobody would list.
 */
#include "vecfrmt/AITokens.h"
#include "vecfrmt/AIShortNumber.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace rirezod {
namespace {

TEST(IsAINumber, AcceptsDecimalsWithEitherSeparatorAndNothingElse) {
  struct Case {
    const char* token;
    bool number;
  };
  // Only the form counts here, not the range: "1e+400" is a number although no finite double can
  // hold it. A separator needs a digit on at least one side, so "5." and "-,25" pass while "."
  // fails.
  const Case cases[] = {
      {"0", true},      {"-12", true},     {"+7", true},      {"3.5", true},
      {"1,5", true},    {".5", true},      {"5.", true},      {"-,25", true},
      {"1e3", true},    {"2.5E-4", true},  {"1e+400", true},  {"", false},
      {"-", false},     {".", false},      {"1e", false},     {"1e+", false},
      {"e5", false},    {"1.2.3", false},  {"1,5.2", false},  {"0x10", false},
      {"inf", false},   {"nan", false},    {"12)", false},    {"(12", false},
      {"[1", false},    {"+-1", false},    {"1 ", false},     {"m", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(IsAINumber(c.token), c.number);
    // The test for a number and the conversion must agree on each token, or a token could be
    // classed as a number and then yield no value.
    EXPECT_EQ(ParseAINumber(c.token).has_value(), c.number);
  }
}

TEST(ParseAINumber, ReadsCommaAsPointAndSaturatesOutOfRange) {
  struct Case {
    const char* token;
    double value;
  };
  // Overflow gives a signed infinity and underflow gives zero. 0.00001e-320 is 1e-325, less than
  // half the smallest subnormal double (about 4.9e-324), so it rounds to zero. The very long
  // exponent shows that the exponent's own digits must not overflow an int while being read.
  const Case cases[] = {
      {"1,5", 1.5},
      {"+2.25", 2.25},
      {"-.5", -0.5},
      {"0.352777777777", 0.352777777777},
      {"1e400", HUGE_VAL},
      {"-1e400", -HUGE_VAL},
      {"123456e-500", 0.0},
      {"0.00001e-320", 0.0},
      {"1e99999999999999999999", HUGE_VAL},
      {"1.55555555555555555555555555555555555555555555555555555555555555555555555",
       1.5555555555555556},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    // Comparing the optional itself with the value makes a refused token fail the check without
    // dereferencing an empty optional.
    EXPECT_EQ(ParseAINumber(c.token), c.value);
  }
  // -0.0 == 0.0 holds, so an equality check would miss a lost sign.
  EXPECT_TRUE(std::signbit(*ParseAINumber("-0")));
}

TEST(ParseAINumber, AgreesWithTheLibrarysCorrectlyRoundedConversion) {
  // Plain decimals take a fast path; it must give exactly what from_chars
  // gives, on either side of the 19 digits that the fast path accumulates.
  std::mt19937_64 random(7);
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 24);
    std::string text = random() % 2 ? "-" : "";
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    // A place at the very front, or just after the minus, leaves the text without a point. For
    // "-123", places 0 and 1 change nothing, 2 gives "-1.23" and 4 gives "-123.".
    const std::size_t point = random() % (text.size() + 1);
    if (point > (text[0] == '-' ? 1u : 0u)) {
      // Appended, not inserted: GCC 12, optimising fully, wrongly warns of
      // overlapping copies (-Wrestrict) when a string grows in its middle.
      std::string pointed = text.substr(0, point);
      pointed += '.';
      pointed.append(text, point);
      text = std::move(pointed);
    }
    double expected = 0;
    // std::from_chars takes a leading minus but no plus, and only "." as separator, so the
    // generated texts keep to those.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(ParseAINumber(text), expected) << text;
  }
}

/// The tokens still unread, in the order PopToken gives them, until EndOfLine.
std::vector<std::string> RemainingTokens(TAITokenLine& tokens) {
  std::vector<std::string> out;
  while (true) {
    // The end shows only after a pop that found no token: the pop that returns the last token
    // still leaves EndOfLine false. Testing before the pop would therefore add one empty token to
    // the list.
    const TAIToken token = tokens.PopToken();
    if (tokens.EndOfLine()) break;
    out.emplace_back(token.Text);
  }
  return out;
}

std::vector<std::string> AllTokens(const std::string& line) {
  TAITokenLine tokens(line);
  return RemainingTokens(tokens);
}

TEST(PopToken, TakesTokensFromTheEndUntilTheLineOrADoubleBlankEnds) {
  using ::testing::ElementsAre;
  EXPECT_THAT(AllTokens("10 20 m"), ElementsAre("m", "20", "10"));
  EXPECT_THAT(AllTokens("   10 20 m   "), ElementsAre("m", "20", "10"));
  // Reading backwards, the two blanks before "200" end the line, so "100" is never given. Blanks
  // after the last token, as in the case above, do not end it.
  EXPECT_THAT(AllTokens("100  200 m"), ElementsAre("m", "200"));
  EXPECT_THAT(AllTokens("0 0 m 10 10 l"), ElementsAre("l", "10", "10", "m", "0", "0"));
  // Blanks split tokens inside parentheses too; a name is passed over whole only through
  // DropEnclosed.
  EXPECT_THAT(AllTokens("(a name) 1 x"), ElementsAre("x", "1", "name)", "(a"));
  EXPECT_THAT(AllTokens(""), ElementsAre());
  EXPECT_THAT(AllTokens("    "), ElementsAre());
}

TEST(PopToken, TellsNumbersFromOperators) {
  TAITokenLine tokens("1,5 f");
  const TAIToken op = tokens.PopToken();
  EXPECT_EQ(op.Text, "f");
  EXPECT_FALSE(op.IsNumber);
  const TAIToken number = tokens.PopToken();
  EXPECT_EQ(number.Text, "1,5");
  EXPECT_TRUE(number.IsNumber);
}

TEST(PopOperands, FillsInFileOrderAndStopsAtANonNumberLeavingIt) {
  TAITokenLine tokens("(x) 1 2 3 4 K");
  ASSERT_EQ(tokens.PopToken().Text, "K");
  std::array<double, 3> three{};
  // Popping yields 4, 3, 2, so the array has to be filled from its last place to its first to end
  // up as 2, 3, 4.
  ASSERT_TRUE(tokens.PopOperands(three));
  EXPECT_THAT(three, ::testing::ElementsAre(2, 3, 4));
  std::array<double, 2> two{};
  // The failed call has already used up "1"; only the token that is not a number stays unread.
  EXPECT_FALSE(tokens.PopOperands(two));  // "1" then "(x)"
  EXPECT_FALSE(tokens.EndOfLine());
  EXPECT_EQ(tokens.PopToken().Text, "(x)");  // left for the main loop
}

TEST(PopOperands, FailsAtTheEndOfTheLineAndEndsIt) {
  TAITokenLine tokens("5 m");
  ASSERT_EQ(tokens.PopToken().Text, "m");
  std::array<double, 2> two{};
  // "5" fills one of the two places, then the line runs out. The line stays ended, so asking for a
  // single operand afterwards fails as well.
  EXPECT_FALSE(tokens.PopOperands(two));
  EXPECT_TRUE(tokens.EndOfLine());
  std::array<double, 1> one{};
  EXPECT_FALSE(tokens.PopOperands(one));
}

TEST(PopOperands, StopsAtADoubleBlank) {
  TAITokenLine tokens("1 2  3 4 l");
  ASSERT_EQ(tokens.PopToken().Text, "l");
  std::array<double, 3> three{};
  // 4 and 3 are read, then the double blank stops the call before it reaches 2.
  EXPECT_FALSE(tokens.PopOperands(three));
  EXPECT_TRUE(tokens.EndOfLine());
}

/// ConvertShortAINumber on `token` followed by `after`.
bool ConvertShort(const std::string& token, double& value, const std::string& after = "         ") {
  // The token's length and the count of readable bytes are passed separately, so the bytes in
  // `after` can be read but are not part of the number.
  const std::string bytes = token + after;
  return ConvertShortAINumber(bytes.data(), token.size(), bytes.size(), value);
}

TEST(ConvertShortAINumber, TakesPlainDecimalsAndLeavesTheRestToTheFullConversion) {
  struct Case {
    const char* token;
    bool converted;
  };
  // The limit is eight bytes after an optional sign, separator included: "-1234.567" just fits and
  // "1234567.8" is one too long. The last literal is split because a hex escape takes as many hex
  // digits as follow, and would swallow the "1".
  const Case cases[] = {
      {"108.272", true},    {"-1234.5", true},   {"+7", true},        {"1,5", true},        {".5", true},
      {"5.", true},         {"-,25", true},      {"12345678", true},  {"-.000001", true},   {"00000009", true},
      {"0", true},          {"-1234.567", true}, {"+1234567.", true}, {"123456789", false}, {"-123456789", false},
      {"1234567.8", false}, {"-", false},        {".", false},        {"-.", false},        {"+", false},
      {"1e3", false},       {"2.5E-4", false},   {"1.2.3", false},    {"1,5.2", false},     {"+-1", false},
      {"1-2", false},       {"0x10", false},     {"12)", false},      {"(12", false},       {"m", false},
      {"1 2", false},       {"\xC3\xA9" "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    // No token in the table has the value -99, so it shows whether a refused conversion wrote to
    // its output.
    double value = -99;
    // Digits and points directly after the token would change the value if they were taken as part
    // of it.
    ASSERT_EQ(ConvertShort(c.token, value, "9.9.9.9."), c.converted);
    if (c.converted) {
      EXPECT_EQ(value, *ParseAINumber(c.token));
    } else {
      EXPECT_EQ(value, -99);  // left as it was
    }
  }
  double zero = 0;
  ASSERT_TRUE(ConvertShort("-0", zero));
  EXPECT_TRUE(std::signbit(zero));
}

TEST(ConvertShortAINumber, ReadsOnlyWhereAWholeWordAfterTheSignIsReadable) {
  const std::string bytes = "-1.5 m";
  double value = 0;
  // Eight readable bytes are needed after the sign, or from the token's start when it has none.
  // The calls below give 5, 5 and 7 and are refused; the last gives 9 - 1 = 8 and converts.
  EXPECT_FALSE(ConvertShortAINumber(bytes.data(), 4, 6, value));  // 5 bytes after the sign
  EXPECT_FALSE(ConvertShortAINumber(bytes.data() + 1, 3, 5, value));
  const std::string longer = "-1.5 1 2 m";
  EXPECT_FALSE(ConvertShortAINumber(longer.data(), 4, 8, value));
  ASSERT_TRUE(ConvertShortAINumber(longer.data(), 4, 9, value));
  EXPECT_EQ(value, -1.5);
}

/// [+-]?[0-9.,]{1,8} with at least one digit and at most one "." or ",".
bool IsShortPlainDecimal(const std::string& token) {
  // Skips one sign. An empty token keeps i at 0, so the unsigned subtraction below cannot wrap.
  std::size_t i = token.empty() || (token[0] != '+' && token[0] != '-') ? 0 : 1;
  if (token.size() - i > ShortAINumberBytes) return false;
  int digits = 0;
  bool point = false;
  for (; i < token.size(); ++i) {
    if (token[i] >= '0' && token[i] <= '9') {
      ++digits;
    } else if ((token[i] == '.' || token[i] == ',') && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Refuses a lone sign, a lone separator and the empty token.
  return digits > 0;
}

TEST(ConvertShortAINumber, AgreesWithTheFullConversionOnRandomTokens) {
  // Tokens of the bytes a number is made of and a few that are not, with
  // random bytes after them; every short plain decimal takes the short path.
  const std::string alphabet = "0123456789012345678901234567890123456789..,,--+eE x\xC3";
  std::mt19937 random(31);
  const auto pick = [&] { return alphabet[random() % alphabet.size()]; };
  for (int i = 0; i < 300000; ++i) {
    std::string token;
    // Lengths run from 1 to two above the limit, so tokens that are too long occur both with and
    // without a sign.
    for (std::size_t n = 1 + random() % (ShortAINumberBytes + 2); token.size() < n;) token += pick();
    // Filled to a whole word, so a conversion is never refused for lack of readable bytes and the
    // outcome depends on the token alone.
    std::string after;
    while (after.size() < ShortAINumberBytes) after += pick();
    double value = 0;
    const bool converted = ConvertShort(token, value, after);
    ASSERT_EQ(converted, IsShortPlainDecimal(token)) << token;
    if (!converted) continue;
    const std::optional<double> expected = ParseAINumber(token);
    ASSERT_TRUE(expected.has_value()) << token;
    ASSERT_EQ(value, *expected) << token;
    ASSERT_EQ(std::signbit(value), std::signbit(*expected)) << token;
  }
}

TEST(PopOperands, ReadsShortAndLongNumbersAlike) {
  // The short ones with a word of the line after them take the word-wide
  // path; those near the line's end, the long one and the exponent the full
  // conversion.
  TAITokenLine tokens("-108.272 1,5 123456789.25 7e1 .5 +3 c");
  ASSERT_EQ(tokens.PopToken().Text, "c");
  std::array<double, 6> six{};
  // "+3" is popped first and lands in the last place, "-108.272" last and lands in the first.
  ASSERT_TRUE(tokens.PopOperands(six));
  EXPECT_THAT(six, ::testing::ElementsAre(-108.272, 1.5, 123456789.25, 70, 0.5, 3));
}

TEST(DropEnclosed, PassesOverANameOrArrayBeforeTheNumbers) {
  struct Case {
    const char* name;
    const char* line;  ///< what is left after the tint and its operator
    std::vector<std::string> rest;  ///< the tokens left after dropping
  };
  const Case cases[] = {
      {"a name with blanks", "0.5 0.2 0 0.1 (PANTONE 485 CV)", {"0.1", "0", "0.2", "0.5"}},
      {"the character before the opening one goes too", "1 2 3x(n)", {"3", "2", "1"}},
      {"so a name glued to its blank leaves a double blank", "1 2 3 x(n)", {}},
      {"exactly two characters before the opening one", "1 (n)", {"1"}},
      {"no opening character drops only the closing one", "1 2 name)", {"name", "2", "1"}},
      {"fewer than two characters before the opening one", "a(n)", {"a(n)"}},
      {"a token not ending with the closing character", "1 2 (n) 3", {"3", "(n)", "2", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAITokenLine tokens(c.line);
    // The drop runs back to the opening character and takes one more before it, normally the
    // separating blank. "1 2 3x(n)" thus becomes "1 2 3". At least two characters must precede the
    // opening one: "1 (n)" has them, "a(n)" does not and stays whole.
    tokens.DropEnclosed('(', ')');
    EXPECT_EQ(RemainingTokens(tokens), c.rest);
  }
}

}  // namespace
}  // namespace rirezod
