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

/// The 64 bits of `row` (of `words` words) from bit `offset` on; bits past
/// the row read as clear.
std::uint64_t BitsFrom(const std::uint64_t* row, int words, int offset) {
  const int word = offset / 64;
  const int shift = offset % 64;
  std::uint64_t bits = word < words ? row[word] >> shift : 0;
  if (shift != 0 && word + 1 < words) bits |= row[word + 1] << (64 - shift);
  return bits;
}

/// The cells set in both rows, where bit k of `q` lies over bit `offset` + k
/// of `p` (offset ≥ 0).
int RowOverlap(const std::uint64_t* p, int pWords, const std::uint64_t* q, int qWords, int offset) {
  int count = 0;
  for (int k = 0; k < qWords && offset + 64 * k < 64 * pWords; ++k) {
    if (q[k] == 0) continue;
    const std::uint64_t both = BitsFrom(p, pWords, offset + 64 * k) & q[k];
    if (both != 0) count += std::popcount(both);
  }
  return count;
}

/// The cells set both in `p`'s raster and in `q`'s, q's column 0 lying over
/// p's column `dx` and its row 0 over p's row `dy`.
int RasterOverlap(const TShapeBits& pBits, const std::vector<std::uint64_t>& p, const TShapeBits& qBits,
                  const std::vector<std::uint64_t>& q, Integer dx, Integer dy) {
  const Integer first = std::max<Integer>(0, dy);
  const Integer last = std::min<Integer>(pBits.Height, dy + qBits.Height);
  int count = 0;
  for (Integer row = first; row < last; ++row) {
    const std::uint64_t* pRow = p.data() + static_cast<std::ptrdiff_t>(row) * pBits.Words;
    const std::uint64_t* qRow = q.data() + static_cast<std::ptrdiff_t>(row - dy) * qBits.Words;
    count += dx >= 0 ? RowOverlap(pRow, pBits.Words, qRow, qBits.Words, dx)
                     : RowOverlap(qRow, qBits.Words, pRow, pBits.Words, -dx);
  }
  return count;
}

}  // namespace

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
  return bits;
}

int BitsOverlap(const TShapeBits& a, Integer ax, Integer ay, const TShapeBits& b, Integer bx, Integer by) {
  const Integer dx = (bx + b.Left) - (ax + a.Left);
  const Integer dy = (by + b.Bottom) - (ay + a.Bottom);
  if (dx >= a.Width || -dx >= b.Width || dy >= a.Height || -dy >= b.Height) return 0;
  return RasterOverlap(a, a.Stamp, b, b.Body, dx, dy);
}

}  // namespace rirezod
