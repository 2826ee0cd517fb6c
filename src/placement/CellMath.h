// Real numbers to raster cells, the way every placement formula converts them.
#pragma once

#include <cmath>

#include "model/CheckedTrunc.h"

namespace rirezod {

[[noreturn]] void ThrowCellOutOfRange(double value);

/// `value` truncated toward zero. Throws std::out_of_range when the result does
/// not fit an Integer (NaN included), so a wild value ends the run with an
/// internal error instead of an arbitrary cell.
[[nodiscard]] inline Integer TruncCell(double value) {
  if (const auto cell = TruncToInteger(value)) return *cell;
  ThrowCellOutOfRange(value);
}

/// `value` rounded to the nearest integer, halves to even. Throws like TruncCell.
[[nodiscard]] inline Integer RoundCell(double value) {
  return TruncCell(std::nearbyint(value));
}

}  // namespace rirezod
