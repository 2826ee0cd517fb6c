// Conversions of real numbers to Integer that never overflow: a value outside
// the Integer range is a result of its own, not a wrap.
#pragma once

#include <cmath>
#include <optional>

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// `value` truncated toward zero, or nothing when the result does not fit an
/// Integer (NaN and the infinities included).
[[nodiscard]] inline std::optional<Integer> TruncToInteger(Double value) {
  const Double whole = std::trunc(value);
  // Written so that NaN fails both comparisons.
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return std::nullopt;
  return static_cast<Integer>(whole);
}

}  // namespace rirezod
