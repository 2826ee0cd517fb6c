/*
 * Turns the text of an operator token into its effect, and carries out the effects that change
 * layer visibility or the current colours. The two handlers take their operands from the token
 * line and leave the result in the reader state, where FinishPath later picks it up when a path is
 * painted. A colour passes through optional values on its way, so one failed operand or channel
 * drops the whole colour and the previous one stays in force.
 */
#include "vecfrmt/AIOperators.h"

#include <array>
#include <cmath>
#include <optional>

namespace rirezod {
namespace {

// Case cannot be folded here: "l" and "L" share an effect, but "n" closes the path before painting
// and "N" does not, and "g" sets the fill where "G" sets the stroke.
TAIOperator ClassifyOneCharacter(char c) {
  switch (c) {
    case 'g': return TAIOperator::FillGrey;
    case 'k': return TAIOperator::FillCMYK;
    case 'x': return TAIOperator::FillCustom;
    case 'G': return TAIOperator::StrokeGrey;
    case 'K': return TAIOperator::StrokeCMYK;
    case 'X': return TAIOperator::StrokeCustom;
    case 'u': return TAIOperator::GroupBegin;
    case 'U': return TAIOperator::GroupEnd;
    case 'm': return TAIOperator::MoveTo;
    case 'l': case 'L': return TAIOperator::LineTo;
    case 'c': case 'C': return TAIOperator::CurveTo;
    case 'v': case 'V': return TAIOperator::CurveFromCurrent;
    case 'y': case 'Y': return TAIOperator::CurveToEnd;
    case 'N': case 'F': return TAIOperator::PaintFill;
    case 'n': case 'f': return TAIOperator::CloseFill;
    case 'S': case 'B': return TAIOperator::PaintStroke;
    case 's': case 'b': return TAIOperator::CloseStroke;
    case '*': case '&': case '@': return TAIOperator::Discard;
    default: return TAIOperator::Other;
  }
}

struct TNamedOperator {
  std::string_view Text;
  TAIOperator Op;
};

// "@c" needs its own entry apart from the single "@": Discard ends an open path, while NoEffect
// leaves it open for the next segment. The array size must grow with each added entry.
constexpr std::array<TNamedOperator, 14> kLongerOperators{{
    {"Lb", TAIOperator::LayerBegin},     {"cmyk", TAIOperator::FillCMYK},
    {"Xx", TAIOperator::FillCustom},     {"Xa", TAIOperator::FillRGB},
    {"XX", TAIOperator::StrokeCustom},   {"XA", TAIOperator::StrokeRGB},
    {"*u", TAIOperator::CompoundBegin},  {"*U", TAIOperator::CompoundEnd},
    {"mo", TAIOperator::MoveTo},         {"ln", TAIOperator::LineTo},
    {"cv", TAIOperator::CurveTo},        {"ef", TAIOperator::PaintFill},
    {"@c", TAIOperator::NoEffect},       {"clp", TAIOperator::Discard},
}};

/// One channel 0..255 from its computed value: truncated toward zero, clamped
/// (the format writes operands of 0..1, other programs may not); none for NaN.
std::optional<Integer> Channel(double value) {
  // NaN would pass both comparisons below unchanged, and converting it to an integer is undefined.
  // Clamping comes before the cast for the same reason: a huge operand may not fit Integer.
  if (std::isnan(value)) return std::nullopt;
  const double whole = std::trunc(value);
  return static_cast<Integer>(whole < 0 ? 0 : whole > 255 ? 255 : whole);
}

std::optional<Integer> Pack(std::optional<Integer> red, std::optional<Integer> green,
                            std::optional<Integer> blue) {
  if (!red || !green || !blue) return std::nullopt;
  // Red sits in the lowest byte: red 255, green 128, blue 0 gives 255 + 256 * 128 = 33023.
  return *red + 256 * *green + 65536 * *blue;
}

std::optional<Integer> GreyColour(double v) {
  const std::optional<Integer> channel = Channel(v * 255);
  return Pack(channel, channel, channel);
}

std::optional<Integer> RGBColour(double r, double g, double b) {
  return Pack(Channel(r * 255), Channel(g * 255), Channel(b * 255));
}

/// One channel of a CMYK colour, evaluated in the order the formula is written.
double CMYKChannel(double ink, double black) {
  // Ink 0.5 with black 0.5 gives 0.5 * 50 / 100 * 255 = 63.75, which Channel cuts to 63. Because
  // of that truncation, an algebraically equal rewrite could round differently and shift a channel
  // by one.
  return (100 - ink * 100) / 100 * (100 - black * 100) / 100 * 255;
}

std::optional<Integer> CMYKColour(double c, double m, double y, double k) {
  return Pack(Channel(CMYKChannel(c, k)), Channel(CMYKChannel(m, k)), Channel(CMYKChannel(y, k)));
}

/// A custom colour read leftwards from its operator: the tint (unused), the
/// parenthesised name, a bracketed array, then four CMYK or three RGB numbers.
std::optional<Integer> CustomColour(TAITokenLine& line) {
  std::array<double, 1> tint{};
  if (!line.PopOperands(tint)) return std::nullopt;
  line.DropEnclosed('(', ')');
  line.DropEnclosed('[', ']');
  std::array<double, 3> last3{};
  if (!line.PopOperands(last3)) return std::nullopt;
  std::array<double, 1> cyan{};
  // A fourth number to the left decides the colour model: with it the three already read are
  // magenta, yellow and black, without it they are red, green and blue.
  if (line.PopOperands(cyan)) return CMYKColour(cyan[0], last3[0], last3[1], last3[2]);
  return RGBColour(last3[0], last3[1], last3[2]);
}

std::optional<Integer> ReadGrey(TAITokenLine& line) {
  std::array<double, 1> v{};
  if (!line.PopOperands(v)) return std::nullopt;
  return GreyColour(v[0]);
}

std::optional<Integer> ReadRGB(TAITokenLine& line) {
  std::array<double, 3> v{};
  if (!line.PopOperands(v)) return std::nullopt;
  return RGBColour(v[0], v[1], v[2]);
}

std::optional<Integer> ReadCMYK(TAITokenLine& line) {
  std::array<double, 4> v{};
  if (!line.PopOperands(v)) return std::nullopt;
  return CMYKColour(v[0], v[1], v[2], v[3]);
}

}  // namespace

TAIOperator ClassifyAIOperator(std::string_view token) {
  // Single characters are settled by the switch alone, so a one-character entry in the table would
  // never be found.
  if (token.size() == 1) return ClassifyOneCharacter(token[0]);
  for (const TNamedOperator& named : kLongerOperators) {
    if (named.Text == token) return named.Op;
  }
  return TAIOperator::Other;
}

void LayerHandler(TAIReaderState& reader, TAITokenLine& line, TAIOperator op) {
  if (op != TAIOperator::LayerBegin) return;
  std::array<double, 10> operands{};
  // Operands are stored in written order, so index 0 is the one farthest from the operator. If ten
  // cannot be read, the visibility set earlier stands.
  if (line.PopOperands(operands)) reader.LayerVisible = operands[0] == 1;
}

void ColourHandler(TAIReaderState& reader, TAITokenLine& line, TAIOperator op) {
  // Leaving before any operand is popped keeps the token line intact, and the colours cannot
  // change between a path's start and its painting.
  if (reader.InPath) return;
  std::optional<Integer> colour;
  switch (op) {
    case TAIOperator::FillGrey: case TAIOperator::StrokeGrey: colour = ReadGrey(line); break;
    case TAIOperator::FillCMYK: case TAIOperator::StrokeCMYK: colour = ReadCMYK(line); break;
    case TAIOperator::FillRGB: case TAIOperator::StrokeRGB: colour = ReadRGB(line); break;
    case TAIOperator::FillCustom: case TAIOperator::StrokeCustom: colour = CustomColour(line); break;
    default: return;
  }
  if (!colour) return;
  // The switch has already returned for operators that set no colour, so whatever is not a fill
  // here is a stroke.
  const bool fill = op == TAIOperator::FillGrey || op == TAIOperator::FillCMYK ||
                    op == TAIOperator::FillRGB || op == TAIOperator::FillCustom;
  (fill ? reader.FillColor : reader.StrokeColor) = *colour;
}

}  // namespace rirezod
