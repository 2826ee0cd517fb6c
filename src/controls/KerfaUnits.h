// The numeric edit's kinds of number and display units, and the factor with
// which each unit converts the internal value (millimetres) for display.
#pragma once

#include <optional>

namespace rirezod {

/// Whether an edit shows and reads a whole number or a real one.
enum class TKerfaValueType { vtInteger, vtFloat };

/// The unit an edit shows its value in; the ordinals 0..7 follow this order.
enum class TKerfaConvertType { ctMM, ctM, ctInch, ctYard, ctMM2, ctM2, ctInch2, ctYard2 };

// The displayed number is the value in millimetres times the factor. The
// factors are these exact doubles (IEEE bits 3F50624DD2F1A9FC and
// 3FA42850A142850A): every displayed length and every value read back from
// the display depends on their last bit.
inline constexpr double MillimetreFactor = 1.0;
inline constexpr double MetreFactor = 0.001;
inline constexpr double InchFactor = 0.03937007874015748;  // 1 / 25.4

/// The factor of `unit`; nothing for yards and the areas other than mm², whose
/// factor an edit leaves as it was (the window never offers them).
[[nodiscard]] constexpr std::optional<double> ConvertFactor(TKerfaConvertType unit) {
  switch (unit) {
    case TKerfaConvertType::ctMM:
    case TKerfaConvertType::ctMM2:
      return MillimetreFactor;
    case TKerfaConvertType::ctM:
      return MetreFactor;
    case TKerfaConvertType::ctInch:
      return InchFactor;
    default:
      return std::nullopt;
  }
}

}  // namespace rirezod
