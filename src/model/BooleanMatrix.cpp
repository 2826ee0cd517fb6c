#include "model/BooleanMatrix.h"

#include <stdexcept>
#include <string>

namespace rirezod {

TBooleanMatrix::TBooleanMatrix(int columns, int rows) : columns_(columns), rows_(rows) {
  if (columns < 0 || rows < 0) throw std::invalid_argument("raster size below zero");
  const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  bits_.assign((cells + 63) / 64, 0);
}

void TBooleanMatrix::InvertAll() {
  for (std::uint64_t& word : bits_) word = ~word;
  // Keep the padding bits of the last word free, so that equal rasters compare equal.
  const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  if (const std::size_t used = cells & 63; used != 0) {
    bits_.back() &= (std::uint64_t{1} << used) - 1;
  }
}

void TBooleanMatrix::ThrowOutOfRange(int x, int y) const {
  throw std::out_of_range("raster cell (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") outside a sheet of " + std::to_string(columns_) + " x " +
                          std::to_string(rows_) + " cells");
}

}  // namespace rirezod
