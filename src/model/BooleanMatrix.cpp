#include "model/BooleanMatrix.h"

#include <array>
#include <bit>
#include <stdexcept>
#include <string>

namespace rirezod {

TBooleanMatrix::TBooleanMatrix(int columns, int rows, int stride)
    : columns_(columns), rows_(rows), stride_(stride) {
  if (columns < 0 || rows < 0) throw std::invalid_argument("raster size below zero");
  if (stride < 1) throw std::invalid_argument("raster stride below 1");
  fullPlaneRows_ = rows / stride;
  longPlanes_ = rows % stride;
  const std::size_t planeBits = static_cast<std::size_t>(fullPlaneRows_ + (longPlanes_ > 0 ? 1 : 0));
  planeWords_ = (planeBits + 63) / 64 + 1;
  bits_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(stride) * planeWords_, 0);
}

void TBooleanMatrix::InvertAll() {
  for (std::uint64_t& word : bits_) word = ~word;
  // Keep every plane's bits past its last row free, so that equal rasters
  // compare equal and plane reads see free padding.
  for (int plane = 0; plane < stride_; ++plane) {
    const int rows = fullPlaneRows_ + (plane < longPlanes_ ? 1 : 0);
    const std::uint64_t lastWordMask = (rows & 63) != 0 ? (std::uint64_t{1} << (rows & 63)) - 1 : 0;
    for (int q = rows & ~63; q < static_cast<int>(planeWords_) * 64; q += 64) {
      const std::uint64_t keep = q == (rows & ~63) ? lastWordMask : 0;
      for (int x = 0; x < columns_; ++x) bits_[WordOf(x, plane, q)] &= keep;
    }
  }
}

std::uint64_t TBooleanMatrix::PlaneWindowAtEdge(int x, int plane, int q, int planeRows,
                                                std::uint64_t outside) const {
  // Cells below row 0 and from the plane's last row on read as `outside`;
  // the bits a read finds past the last row are free padding.
  if (q >= planeRows || q <= -64) return outside;
  std::uint64_t window = 0;
  if (q >= 0) {
    window = ReadPlane(x, plane, q);
  } else {
    window = ReadPlane(x, plane, 0) << -q | (outside & ((std::uint64_t{1} << -q) - 1));
  }
  if (const int above = planeRows - q; above < 64) window |= outside & (~std::uint64_t{0} << above);
  return window;
}

void TBooleanMatrix::PrefixXorAlongRows() {
  // A word holds 64 rows of one column; the next column's word of the same
  // rows lies beside it.
  const auto columns = static_cast<std::size_t>(columns_);
  for (std::size_t first = 0; first < bits_.size(); first += columns) {
    for (std::size_t x = 1; x < columns; ++x) bits_[first + x] ^= bits_[first + x - 1];
  }
}

std::vector<TBooleanMatrix::TRowRun> TBooleanMatrix::RowRuns() const {
  std::vector<TRowRun> runs;
  std::array<int, 64> runStart{};
  const auto columns = static_cast<std::size_t>(columns_);
  for (int plane = 0; plane < stride_; ++plane) {
    for (std::size_t wordRow = 0; wordRow < planeWords_; ++wordRow) {
      const std::size_t first = (static_cast<std::size_t>(plane) * planeWords_ + wordRow) * columns;
      const int firstRow = static_cast<int>(wordRow) * 64 * stride_ + plane;
      std::uint64_t previous = 0;
      for (std::size_t x = 0; x <= columns; ++x) {
        const std::uint64_t current = x < columns ? bits_[first + x] : 0;
        for (std::uint64_t starts = current & ~previous; starts != 0; starts &= starts - 1) {
          runStart[static_cast<std::size_t>(std::countr_zero(starts))] = static_cast<int>(x);
        }
        for (std::uint64_t ends = previous & ~current; ends != 0; ends &= ends - 1) {
          const int bit = std::countr_zero(ends);
          runs.push_back({firstRow + bit * stride_, runStart[static_cast<std::size_t>(bit)], static_cast<int>(x)});
        }
        previous = current;
      }
    }
  }
  return runs;
}

int TBooleanMatrix::OccupiedRunUp(int x, int y, int lastRow) const {
  if (lastRow < y) return 0;
  const TPlaneRow start = SplitRow(y, stride_);
  // The cells the run may cover, from row y up to lastRow; plane reads see the wall.
  const int cells = (lastRow - y) / stride_ + 1;
  for (int run = 0;; run += 64) {
    const std::uint64_t occupied = PlaneWindow(x, start.plane, start.q + run);
    const int length = run + std::countr_one(occupied);
    if (length < run + 64 || length >= cells) return length < cells ? length : cells;
  }
}

void TBooleanMatrix::ThrowOutOfRange(int x, int y) const {
  throw std::out_of_range("raster cell (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") outside a sheet of " + std::to_string(columns_) + " x " +
                          std::to_string(rows_) + " cells");
}

}  // namespace rirezod
