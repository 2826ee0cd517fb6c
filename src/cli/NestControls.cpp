/*
 * Holds the one table that ties each run parameter to its option, profile key, caption, accepted
 * values and field, and the two steps that use it. A value travels as a double together with a
 * pointer to its table entry. It is first validated against the entry's kind, then written through
 * the entry's member pointer into the parameters, where the cast to the field's real type takes
 * place.
 */
#include "cli/NestControls.h"

#include <cmath>
#include <sstream>

namespace rirezod {
namespace {

// A stream drops trailing zeros, so a limit reads 15000, where std::to_string would give
// 15000.000000.
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string ChoiceList(const TControlInfo& control) {
  std::string list;
  for (std::size_t i = 0; i < control.Choices.size(); ++i) {
    if (i > 0) list += ", ";
    list += std::string(control.Choices[i]) + " (" + std::to_string(i) + ")";
  }
  return list;
}

}  // namespace

std::span<const TControlInfo> RunControlTable() {
  using K = TControlKind;
  using C = TRunControls;
  // The table is static because TControlValue keeps pointers to its entries. The order of the
  // choice names matters: a name's position is the number stored in the field and used in
  // profiles, so reordering them changes what existing profiles select.
  static const TControlInfo table[] = {
      {"--width", "Media_Width", "Media width", K::Length, 10, 15000, {}, &C::Media_Width},
      {"--height", "Media_Height", "Media height", K::Length, 10, 15000, {}, &C::Media_Height},
      {"--distance", "Distance", "Minimum distance", K::Length, 1, 100, {}, &C::Distance},
      {"--by-color", "Media_ByColor", "Divide colors", K::Choice, 0, 0, {"no", "sheets", "one", "one-nomix"},
       &C::Media_ByColor},
      {"--approximation", "Approximation_CB", "Approximation", K::Choice, 0, 0, {"auto", "high", "middle", "draft"},
       &C::Approximation_CB},
      {"--rotate", "Rotate_90", "Fix angle", K::Choice, 0, 0, {"auto", "90", "180", "360"}, &C::Rotate_90},
      {"--block-position", "Orientation_CB", "Block position", K::Choice, 0, 0,
       {"auto", "right-left", "left-right", "top-bottom", "bottom-top"}, &C::Orientation_CB},
      {"--block-distance", "Orientation_distance", "Block distance", K::Length, 0, 1000, {}, &C::Orientation_distance},
      {"--group", "Genetics_Group", "Objects in group", K::Whole, 1, 1000, {}, &C::Genetics_Group},
      {"--sortout", "Genetics_Check", "Allow sortout", K::Check, 0, 0, {}, &C::Genetics_Check},
      {"--attempts", "Genetics_Mutation", "Sortout count", K::Whole, 1, 1000, {}, &C::Genetics_Mutation},
      {"--align", "Adv_1", "Align, %", K::Whole, 0, 200, {}, &C::Adv_1},
  };
  return table;
}

void ValidateControlValue(const TControlInfo& control, double value, const std::string& typed,
                          const std::string& source) {
  switch (control.Kind) {
    case TControlKind::Length:
    case TControlKind::Whole:
      // Written as a negated "inside" test so that NaN fails it; both limits are accepted.
      if (!(value >= control.Min && value <= control.Max)) {
        throw TCommandLineError(source + ": " + typed + " is outside the range " +
                                Number(control.Min) + ".." + Number(control.Max));
      }
      return;
    case TControlKind::Choice:
      // With the four entries of --rotate, 0 to 3 pass, while 4 and 1.5 are refused.
      if (!(value >= 0 && value < static_cast<double>(control.Choices.size()) &&
            std::trunc(value) == value)) {
        throw TCommandLineError(source + ": " + typed + " is not an entry; the entries are " +
                                ChoiceList(control));
      }
      return;
    case TControlKind::Check:
      return;
  }
}

TRunControls ApplyControlValues(TRunControls controls, std::span<const TControlValue> values) {
  // Each value must point to a table entry, as the pointer is followed without a test.
  for (const TControlValue& value : values) {
    std::visit(
        [&](auto field) {
          using T = std::remove_reference_t<decltype(controls.*field)>;
          if constexpr (std::is_same_v<T, bool>) {
            controls.*field = value.Value != 0;
          } else {
            // For an int field the cast cuts off a fraction, so 2.5 would become 2.
            controls.*field = static_cast<T>(value.Value);
          }
        },
        value.Control->Field);
  }
  return controls;
}

}  // namespace rirezod
