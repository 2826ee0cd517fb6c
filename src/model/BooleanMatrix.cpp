#include "model/BooleanMatrix.h"

#include <array>
#include <bit>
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

std::uint64_t TBooleanMatrix::Window(std::size_t bit) const {
  const std::size_t word = bit >> 6;
  const unsigned shift = bit & 63;
  std::uint64_t window = bits_[word] >> shift;
  if (shift != 0 && word + 1 < bits_.size()) window |= bits_[word + 1] << (64 - shift);
  return window;
}

namespace {

/// What a scan up a column at a stride of `step` cells needs of a 64-cell window.
struct TStride {
  /// The cells 0, step, 2·step, … of the window.
  std::uint64_t pattern = 0;
  /// How many of them lie below each bit n = 0..64 of the window: n / step
  /// rounded up, without a division.
  std::array<std::uint8_t, 65> cellsBelow{};
  int perWindow = 0;
};

constexpr std::array<TStride, 65> Strides = [] {
  std::array<TStride, 65> strides{};
  for (int step = 1; step <= 64; ++step) {
    TStride& stride = strides[static_cast<std::size_t>(step)];
    for (int n = 0; n <= 64; ++n) {
      stride.cellsBelow[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>((n + step - 1) / step);
      if (n < 64 && n % step == 0) stride.pattern |= std::uint64_t{1} << n;
    }
    stride.perWindow = stride.cellsBelow[64];
  }
  return strides;
}();

}  // namespace

int TBooleanMatrix::OccupiedRunUp(int x, int y, int step, int lastRow) const {
  if (lastRow < y) return 0;
  // How many cells of the column's stride lie from row `from` up to row `to`.
  const auto cells = [step](int from, int to) { return to < from ? 0 : (to - from) / step + 1; };
  if (x < 0 || x >= columns_ || y >= rows_ || lastRow < 0) return cells(y, lastRow);
  // The wall below the first row.
  const int wallBelow = y < 0 ? cells(y, -1) : 0;
  const int first = y + wallBelow * step;
  if (lastRow < first) return wallBelow;
  const int top = lastRow < rows_ - 1 ? lastRow : rows_ - 1;
  const int inside = OccupiedRunUpInside(x, first, step, top);
  if (inside < cells(first, top)) return wallBelow + inside;
  // Occupied up to the top row: the wall above carries the run on.
  return wallBelow + inside + cells(first + inside * step, lastRow);
}

int TBooleanMatrix::OccupiedRunUpInside(int x, int y, int step, int lastRow) const {
  const TStride& stride = Strides[static_cast<std::size_t>(step)];
  const int windowRows = stride.perWindow * step;
  // The rows the run may cover, from row y on.
  const int rows = lastRow - y + 1;
  std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(y);
  for (int run = 0, left = rows;; run += stride.perWindow, left -= windowRows) {
    // Only the cells within the rows left count; the window may reach beyond them.
    const std::uint64_t cells = left >= 64 ? stride.pattern : stride.pattern & ((std::uint64_t{1} << left) - 1);
    const std::uint64_t free = ~Window(bit) & cells;
    if (free != 0) return run + stride.cellsBelow[static_cast<std::size_t>(std::countr_zero(free))];
    if (left <= windowRows) return run + stride.cellsBelow[static_cast<std::size_t>(left < 64 ? left : 64)];
    bit += static_cast<std::size_t>(windowRows);
  }
}

void TBooleanMatrix::ThrowOutOfRange(int x, int y) const {
  throw std::out_of_range("raster cell (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") outside a sheet of " + std::to_string(columns_) + " x " +
                          std::to_string(rows_) + " cells");
}

}  // namespace rirezod
