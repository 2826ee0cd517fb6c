#include "optimise/ShapeBits.h"

#include <algorithm>
#include <bit>

#include "placement/ColumnSearch.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

void SetBit(TShapeBits& bits, std::vector<std::uint64_t>& raster, int column, int row) {
  const auto word = static_cast<std::size_t>(row * bits.Words + column / 64);
  raster[word] |= std::uint64_t{1} << (column % 64);
}

/// Sets the cells of `runs` in `raster`.
void SetRuns(TShapeBits& bits, std::vector<std::uint64_t>& raster,
             const std::vector<TBooleanMatrix::TRowRun>& runs) {
  for (const TBooleanMatrix::TRowRun& run : runs) {
    for (int column = run.First; column < run.Last; ++column) SetBit(bits, raster, column, run.Row);
  }
}

/// The 64 bits of `row` (of `words` words, at least one) from bit `offset`
/// on; bits before the row's first one or past its last read as clear.
std::uint64_t BitsFrom(const std::uint64_t* row, int words, int offset) {
  if (offset < 0) return offset > -64 ? row[0] << -offset : 0;
  const int word = offset / 64;
  const int shift = offset % 64;
  std::uint64_t bits = word < words ? row[word] >> shift : 0;
  if (shift != 0 && word + 1 < words) bits |= row[word + 1] << (64 - shift);
  return bits;
}

/// The cells of a body's row that lie on a stamp's row, the body's column 0
/// lying over the stamp's column `offset`. A body holds only the outline's
/// cells, so most of its words are clear and are passed over.
int RowOverlap(const std::uint64_t* stamp, int stampWords, const std::uint64_t* body, int bodyWords,
               int offset) {
  int count = 0;
  for (int k = 0; k < bodyWords && offset + 64 * k < 64 * stampWords; ++k) {
    if (body[k] == 0) continue;
    const std::uint64_t both = BitsFrom(stamp, stampWords, offset + 64 * k) & body[k];
    if (both != 0) count += std::popcount(both);
  }
  return count;
}

/// The smallest box of the frame that holds every cell set in `raster`.
TCellBox SetCellsBox(const TShapeBits& bits, const std::vector<std::uint64_t>& raster) {
  TCellBox box{bits.Width, bits.Height, 0, 0};
  for (int row = 0; row < bits.Height; ++row) {
    for (int word = 0; word < bits.Words; ++word) {
      const std::uint64_t cells = raster[static_cast<std::size_t>(row * bits.Words + word)];
      if (cells == 0) continue;
      box.Left = std::min<Integer>(box.Left, 64 * word + std::countr_zero(cells));
      box.Right = std::max<Integer>(box.Right, 64 * word + 64 - std::countl_zero(cells));
      box.Bottom = std::min<Integer>(box.Bottom, row);
      box.Top = std::max<Integer>(box.Top, row + 1);
    }
  }
  return box;
}

/// The cells of b's body on a's stamp, b's column 0 lying over a's column
/// `dx` and its row 0 over a's row `dy`.
int StampOverlap(const TShapeBits& a, const TShapeBits& b, Integer dx, Integer dy) {
  const TCellBox both = a.StampBox.Meet(b.BodyBox.Moved(dx, dy));
  if (both.Empty()) return 0;
  int count = 0;
  for (Integer row = both.Bottom; row < both.Top; ++row) {
    const std::uint64_t* stampRow = a.Stamp.data() + static_cast<std::ptrdiff_t>(row) * a.Words;
    const std::uint64_t* bodyRow = b.Body.data() + static_cast<std::ptrdiff_t>(row - dy) * b.Words;
    count += RowOverlap(stampRow, a.Words, bodyRow, b.Words, static_cast<int>(dx));
  }
  return count;
}

/// Whether the probe cell of b's body lies on a's stamp, b's frame moved
/// by (dx, dy) over a's as in StampOverlap.
bool ProbeOnStamp(const TShapeBits& a, const TShapeBits& b, Integer dx, Integer dy) {
  if (b.ProbeColumn < 0) return false;
  const Integer column = b.ProbeColumn + dx;
  const Integer row = b.ProbeRow + dy;
  if (column < 0 || column >= a.Width || row < 0 || row >= a.Height) return false;
  const std::uint64_t word = a.Stamp[static_cast<std::size_t>(row * a.Words + column / 64)];
  return ((word >> (column % 64)) & 1U) != 0;
}

}  // namespace

TCellBox TCellBox::Meet(const TCellBox& other) const {
  return {std::max(Left, other.Left), std::max(Bottom, other.Bottom), std::min(Right, other.Right),
          std::min(Top, other.Top)};
}

TCellBox StampBoxAt(const TShapeBits& bits, Integer x, Integer y) {
  return bits.StampBox.Moved(x + bits.Left, y + bits.Bottom);
}

TShapeBits BuildShapeBits(TNestEngineState& state, int shape, int rotation, TShapeStamp& stamp) {
  TNestOneRec& rec = state.NestShapes.Shape.at(shape);
  rec.Place.AngC = rotation;
  rec.Place.a = rec.AnglesSRR.Item.at(rotation).Value;
  RotateShape(rec, rec.Place.a);
  stamp = BuildShapeStamp(state, shape, true, true);
  TShapeBits bits;
  bits.Left = stamp.Left;
  bits.Bottom = stamp.Bottom;
  bits.Width = static_cast<int>(stamp.Cells.Columns());
  bits.Height = static_cast<int>(stamp.Cells.Rows());
  bits.Words = (bits.Width + 63) / 64;
  const auto size = static_cast<std::size_t>(bits.Words) * static_cast<std::size_t>(bits.Height);
  bits.Body.assign(size, 0);
  bits.Stamp.assign(size, 0);
  SetRuns(bits, bits.Stamp, stamp.Runs);
  for (const TCellOffset& cell : TestCells(rec)) {
    const Integer column = cell.dx - bits.Left;
    const Integer row = cell.dy - bits.Bottom;
    if (column >= 0 && column < bits.Width && row >= 0 && row < bits.Height) {
      SetBit(bits, bits.Body, column, row);
    }
  }
  bits.BodyBox = SetCellsBox(bits, bits.Body);
  if (!bits.BodyBox.Empty()) {
    bits.ProbeRow = bits.BodyBox.Bottom;
    const std::uint64_t* row = bits.Body.data() + static_cast<std::ptrdiff_t>(bits.ProbeRow) * bits.Words;
    int word = 0;
    while (row[word] == 0) ++word;
    bits.ProbeColumn = 64 * word + std::countr_zero(row[word]);
  }
  bits.StampBox = SetCellsBox(bits, bits.Stamp);
  return bits;
}

int BitsOverlap(const TShapeBits& a, Integer ax, Integer ay, const TShapeBits& b, Integer bx, Integer by) {
  const Integer dx = (bx + b.Left) - (ax + a.Left);
  const Integer dy = (by + b.Bottom) - (ay + a.Bottom);
  return StampOverlap(a, b, dx, dy);
}

int PlacedAfterOverlap(const TShapeBits& earlier, Integer ex, Integer ey, const TShapeBits& later, Integer lx,
                       Integer ly) {
  const int overlap = BitsOverlap(earlier, ex, ey, later, lx, ly);
  const Integer dx = (ex + earlier.Left) - (lx + later.Left);
  const Integer dy = (ey + earlier.Bottom) - (ly + later.Bottom);
  if (overlap > 0 || !ProbeOnStamp(later, earlier, dx, dy)) return overlap;
  return StampOverlap(later, earlier, dx, dy);
}

}  // namespace rirezod
