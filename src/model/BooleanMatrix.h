// The occupancy raster of a sheet: one bit per square millimetre, indexed
// m[x][y] with x = 0..MediaWidth (columns) and y = 0..MediaHeight (rows, y up).
//
// One contiguous block, column after column, so that the search's walk up a
// column reads neighbouring bits; a 15000 × 15000 sheet costs about 28 MB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rirezod {

class TBooleanMatrix {
 public:
  TBooleanMatrix() = default;
  /// A raster of `columns` × `rows` cells, all free.
  TBooleanMatrix(int columns, int rows);

  [[nodiscard]] int Columns() const { return columns_; }
  [[nodiscard]] int Rows() const { return rows_; }
  [[nodiscard]] bool Contains(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(columns_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(rows_);
  }

  /// Whether cell (x, y) is occupied. Throws std::out_of_range outside the raster.
  [[nodiscard]] bool Get(int x, int y) const { return Bit(Index(x, y)); }
  /// Whether cell (x, y) is occupied, the raster being walled in: every cell
  /// outside it counts as occupied.
  [[nodiscard]] bool OccupiedOrOutside(int x, int y) const {
    return !Contains(x, y) || Bit(static_cast<std::size_t>(x) * static_cast<std::size_t>(rows_) +
                                  static_cast<std::size_t>(y));
  }
  /// Occupies or frees cell (x, y). Throws std::out_of_range outside the raster.
  void Set(int x, int y, bool occupied) {
    const std::size_t bit = Index(x, y);
    const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
    if (occupied) {
      bits_[bit >> 6] |= mask;
    } else {
      bits_[bit >> 6] &= ~mask;
    }
  }
  /// Frees every occupied cell and occupies every free one.
  void InvertAll();

  /// How many of the cells (x, y), (x, y + step), (x, y + 2·step), … up the
  /// column are occupied one after the other, the raster being walled in as
  /// for OccupiedOrOutside: stops at the first free cell and above row
  /// `lastRow`. Reads 64 cells at a time. Precondition: 1 ≤ step ≤ 64.
  [[nodiscard]] int OccupiedRunUp(int x, int y, int step, int lastRow) const;

  friend bool operator==(const TBooleanMatrix&, const TBooleanMatrix&) = default;

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    if (!Contains(x, y)) ThrowOutOfRange(x, y);
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(rows_) +
           static_cast<std::size_t>(y);
  }
  [[noreturn]] void ThrowOutOfRange(int x, int y) const;
  [[nodiscard]] bool Bit(std::size_t bit) const { return (bits_[bit >> 6] >> (bit & 63)) & 1U; }
  /// OccupiedRunUp within the raster: from a cell inside it up to `lastRow`,
  /// at most the top row.
  [[nodiscard]] int OccupiedRunUpInside(int x, int y, int step, int lastRow) const;
  /// The 64 cells from bit `bit` on, the first in the lowest bit; bits past the end read free.
  [[nodiscard]] std::uint64_t Window(std::size_t bit) const;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint64_t> bits_;
};

}  // namespace rirezod
