// The occupancy raster of a sheet: one bit per square millimetre, indexed
// m[x][y] with x = 0..MediaWidth (columns) and y = 0..MediaHeight (rows, y up).
//
// The position search walks up columns a fixed stride of rows at a time (its
// Step), so each column is stored as `stride` bit planes: row y lies in plane
// y mod stride at bit y div stride. One 64-bit read then answers for 64 rows a
// stride apart. The words of a plane lie side by side for all columns, so the
// search, moving from column to column, reads neighbouring words. A
// 15000 × 15000 sheet costs about 28 MB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rirezod {

class TBooleanMatrix {
 public:
  TBooleanMatrix() = default;
  /// A raster of `columns` × `rows` cells, all free, whose columns are read
  /// fastest `stride` rows at a time. Throws std::invalid_argument for a size
  /// below zero or a stride below 1.
  TBooleanMatrix(int columns, int rows, int stride = 1);

  [[nodiscard]] int Columns() const { return columns_; }
  [[nodiscard]] int Rows() const { return rows_; }
  [[nodiscard]] int Stride() const { return stride_; }
  [[nodiscard]] bool Contains(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(columns_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(rows_);
  }

  /// Whether cell (x, y) is occupied. Throws std::out_of_range outside the raster.
  [[nodiscard]] bool Get(int x, int y) const {
    if (!Contains(x, y)) ThrowOutOfRange(x, y);
    return Bit(IndexInside(x, y));
  }
  /// Whether cell (x, y) is occupied, the raster being walled in: every cell
  /// outside it counts as occupied.
  [[nodiscard]] bool OccupiedOrOutside(int x, int y) const {
    return !Contains(x, y) || Bit(IndexInside(x, y));
  }
  /// Occupies or frees cell (x, y). Throws std::out_of_range outside the raster.
  void Set(int x, int y, bool occupied) {
    if (!Contains(x, y)) ThrowOutOfRange(x, y);
    const TBit at = IndexInside(x, y);
    const std::uint64_t mask = std::uint64_t{1} << at.bit;
    if (occupied) {
      bits_[at.word] |= mask;
    } else {
      bits_[at.word] &= ~mask;
    }
  }
  /// Occupies the cells (x, y) of row y for x = first..last − 1: the same
  /// bit of neighbouring words. Precondition: they lie inside the raster.
  void OccupyRowRun(int first, int last, int y) {
    if (first >= last) return;
    const TBit at = IndexInside(first, y);
    const std::uint64_t mask = std::uint64_t{1} << at.bit;
    const auto count = static_cast<std::size_t>(last - first);
    for (std::size_t k = 0; k < count; ++k) bits_[at.word + k] |= mask;
  }
  /// Frees every occupied cell and occupies every free one.
  void InvertAll();
  /// Turns every cell into the parity of the occupied cells of its row from
  /// column 0 up to it, 64 rows at a time: a row whose edge crossings are
  /// marked becomes filled from each odd crossing up to the next one.
  void PrefixXorAlongRows();

  /// Occupied cells First..Last − 1 of row Row.
  struct TRowRun {
    int Row = 0;
    int First = 0;
    int Last = 0;
    friend bool operator==(const TRowRun&, const TRowRun&) = default;
  };
  /// Every run of occupied cells along a row, found 64 rows at a time; runs
  /// of one row come in order of their columns, rows in no particular order.
  [[nodiscard]] std::vector<TRowRun> RowRuns() const;

  /// The 64 cells (x, r), (x, r + stride), …, (x, r + 63·stride) of column x,
  /// r = q·stride + plane, the first in the lowest bit; cells outside the
  /// raster read occupied. Any x and q; precondition 0 ≤ plane < stride.
  [[nodiscard]] std::uint64_t PlaneWindow(int x, int plane, int q) const {
    return Window(x, plane, q, ~std::uint64_t{0});
  }
  /// Where the column search finds plane `plane` of column x: plane bit q
  /// lies in word PlaneWord(plane) + x + (q div 64)·Columns().
  [[nodiscard]] std::ptrdiff_t PlaneWord(int plane) const {
    return static_cast<std::ptrdiff_t>(static_cast<std::size_t>(plane) * planeWords_ *
                                       static_cast<std::size_t>(columns_));
  }
  /// The plane bits that every plane holds: a read from plane bit q with
  /// 0 ≤ q ≤ ShortestPlane() − 64 lies wholly inside the raster.
  [[nodiscard]] int ShortestPlane() const { return fullPlaneRows_; }
  /// As PlaneWindow, for a read that lies wholly inside the raster, from the
  /// word of its column that PlaneWord gives: without the checks and the
  /// branch, for the column search's innermost loop.
  [[nodiscard]] std::uint64_t PlaneWindowInside(std::ptrdiff_t columnWord, int q) const {
    const auto word = static_cast<std::size_t>(columnWord) +
                      static_cast<std::size_t>(q >> 6) * static_cast<std::size_t>(columns_);
    const unsigned shift = static_cast<unsigned>(q) & 63;
    // Shifting the next word by 64 − shift in two steps gives 0 when shift is
    // 0; the padding word makes that read safe.
    return bits_[word] >> shift | (bits_[word + static_cast<std::size_t>(columns_)] << 1) << (63 - shift);
  }
  /// As PlaneWindow, but cells outside the raster read free.
  [[nodiscard]] std::uint64_t PlaneWindowFreeOutside(int x, int plane, int q) const {
    return Window(x, plane, q, 0);
  }

  /// How many of the cells (x, y), (x, y + stride), (x, y + 2·stride), … up
  /// the column are occupied one after the other, the raster being walled in
  /// as for OccupiedOrOutside: stops at the first free cell and above row
  /// `lastRow`. Reads 64 cells at a time.
  [[nodiscard]] int OccupiedRunUp(int x, int y, int lastRow) const;

  friend bool operator==(const TBooleanMatrix&, const TBooleanMatrix&) = default;

 private:
  /// The word and bit of cell (x, y).
  struct TBit {
    std::size_t word = 0;
    unsigned bit = 0;
  };
  /// Precondition: Contains(x, y).
  [[nodiscard]] TBit IndexInside(int x, int y) const {
    const int q = y / stride_;
    return {WordOf(x, y - q * stride_, q), static_cast<unsigned>(q) & 63};
  }
  /// The word of plane bit q ≥ 0 of a column's plane.
  [[nodiscard]] std::size_t WordOf(int x, int plane, int q) const {
    return (static_cast<std::size_t>(plane) * planeWords_ + static_cast<std::size_t>(q >> 6)) *
               static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(x);
  }
  /// 64 bits of a plane from bit q ≥ 0 on; the padding word makes the read safe.
  [[nodiscard]] std::uint64_t ReadPlane(int x, int plane, int q) const {
    const std::size_t word = WordOf(x, plane, q);
    const unsigned shift = static_cast<unsigned>(q) & 63;
    std::uint64_t window = bits_[word] >> shift;
    if (shift != 0) window |= bits_[word + static_cast<std::size_t>(columns_)] << (64 - shift);
    return window;
  }
  [[nodiscard]] bool Bit(TBit at) const { return (bits_[at.word] >> at.bit) & 1U; }
  /// A plane window whose cells outside the raster read as the bits of `outside`.
  [[nodiscard]] std::uint64_t Window(int x, int plane, int q, std::uint64_t outside) const {
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(columns_)) return outside;
    const int planeRows = fullPlaneRows_ + (plane < longPlanes_ ? 1 : 0);
    if (q >= 0 && q <= planeRows - 64) return ReadPlane(x, plane, q);
    return PlaneWindowAtEdge(x, plane, q, planeRows, outside);
  }
  [[nodiscard]] std::uint64_t PlaneWindowAtEdge(int x, int plane, int q, int planeRows,
                                                std::uint64_t outside) const;
  [[noreturn]] void ThrowOutOfRange(int x, int y) const;

  int columns_ = 0;
  int rows_ = 0;
  int stride_ = 1;
  /// Every plane holds fullPlaneRows_ rows; the first longPlanes_ one more.
  int fullPlaneRows_ = 0;
  int longPlanes_ = 0;
  /// Words of each column's plane, with at least one word of free padding at its end.
  std::size_t planeWords_ = 0;
  std::vector<std::uint64_t> bits_;
};

/// Row y split by a stride: y = q·stride + plane with 0 ≤ plane < stride
/// (rounded down, also below zero).
struct TPlaneRow {
  int plane = 0;
  int q = 0;
};
[[nodiscard]] inline TPlaneRow SplitRow(int y, int stride) {
  int q = y / stride;
  if (y - q * stride < 0) --q;
  return {y - q * stride, q};
}

}  // namespace rirezod
