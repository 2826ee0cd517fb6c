#include "placement/ColumnSearch.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

#include "placement/OutlineCells.h"

namespace rirezod {
namespace {

/// How many cells from the front of the list are read for every group.
constexpr std::size_t FrontCells = 4;

/// The lowest `count` bits: the candidates of a group of 64 rows of which
/// `count` lie below the limit.
std::uint64_t LowestBits(Integer count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

/// The candidates among `candidates` of the group from candidate row k that
/// no cell refuses, the cells read with the raster's checks or, when the
/// caller knows they all lie inside, without.
template <bool Inside>
std::uint64_t Survivors(const TBooleanMatrix& m, std::vector<TPlaneCell>& cells, Integer x, int k,
                        std::uint64_t candidates) {
  const auto read = [&](const TPlaneCell& cell) {
    if constexpr (Inside) {
      return m.PlaneWindowInside(cell.word + x, cell.q + k);
    } else {
      return m.PlaneWindow(x + cell.dx, cell.plane, cell.q + k);
    }
  };
  // The front cells refuse most groups. Read together, without a branch
  // between them, their reads wait on memory at the same time.
  const std::size_t front = std::min(cells.size(), FrontCells);
  std::uint64_t occupied = 0;
  for (std::size_t i = 0; i < front; ++i) occupied |= read(cells[i]);
  std::uint64_t alive = candidates & ~occupied;
  if (alive == 0) return 0;
  for (std::size_t i = front; i < cells.size(); ++i) {
    alive &= ~read(cells[i]);
    if (alive == 0) {
      std::swap(cells[0], cells[i]);
      break;
    }
  }
  return alive;
}

/// The rows among `alive` of the group from candidate row k that one of the
/// interior test's cells refuses.
std::uint64_t InteriorRefusals(const TInteriorTest& interior, Integer x, int k, std::uint64_t alive) {
  std::uint64_t refused = 0;
  for (const TPlaneCell& cell : interior.Cells.cells) {
    refused |= interior.Raster->PlaneWindowFreeOutside(x + cell.dx, cell.plane, cell.q + k);
    if ((alive & ~refused) == 0) break;
  }
  return refused;
}

}  // namespace

std::vector<TCellOffset> TestCells(const TNestOneRec& rec) {
  // An edge's cells lie between its ends, so the box of the centre, CPS 5–8
  // and the nodes holds every cell; one flag per cell of that box keeps each
  // cell once, where it first occurs.
  Integer left = 0, right = 0, bottom = 0, top = 0;
  const auto widen = [&](Integer dx, Integer dy) {
    left = std::min(left, dx);
    right = std::max(right, dx);
    bottom = std::min(bottom, dy);
    top = std::max(top, dy);
  };
  for (int k = 5; k <= 8; ++k) widen(rec.CPS[k].x, rec.CPS[k].y);
  for (int k = 1; k <= rec.SbpCount; ++k)
    for (const TNestNode& node : rec.Sbp[k].Node) widen(node.x, node.y);
  const auto rows = static_cast<std::size_t>(top - bottom) + 1;
  std::vector<std::uint8_t> seen((static_cast<std::size_t>(right - left) + 1) * rows);
  std::vector<TCellOffset> cells;
  const auto add = [&](Integer dx, Integer dy) {
    assert(dx >= left && dx <= right && dy >= bottom && dy <= top);
    std::uint8_t& flag = seen[static_cast<std::size_t>(dx - left) * rows + static_cast<std::size_t>(dy - bottom)];
    if (flag == 0) cells.push_back({dx, dy});
    flag = 1;
    return false;
  };
  if (rec.CenterIsOnShape) add(0, 0);
  for (int k = 5; k <= 8; ++k) add(rec.CPS[k].x, rec.CPS[k].y);
  for (int k = 1; k <= rec.SbpCount; ++k)
    for (const TNestNode& node : rec.Sbp[k].Node) add(node.x, node.y);
  (void)VisitEdgeCells(rec, 0, 0, add);
  return cells;
}

void BuildPlaneCells(std::span<const TCellOffset> cells, Integer ys, const TBooleanMatrix& raster,
                     TPlaneCells& into) {
  into.cells.resize(cells.size());
  if (cells.empty()) {
    into.leftmost = into.rightmost = into.lowestQ = into.highestQ = 0;
    return;
  }
  Integer lowest = cells.front().dy;
  Integer highest = lowest;
  into.leftmost = into.rightmost = cells.front().dx;
  for (const TCellOffset& cell : cells) {
    lowest = std::min(lowest, cell.dy);
    highest = std::max(highest, cell.dy);
    into.leftmost = std::min(into.leftmost, cell.dx);
    into.rightmost = std::max(into.rightmost, cell.dx);
  }
  // The cells' rows split by the stride, from the lowest row up: counting
  // on is cheaper than dividing for every cell.
  thread_local std::vector<TPlaneRow> rows;
  rows.resize(static_cast<std::size_t>(highest - lowest) + 1);
  rows[0] = SplitRow(ys + lowest, raster.Stride());
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const TPlaneRow below = rows[i - 1];
    rows[i] = below.plane + 1 < raster.Stride() ? TPlaneRow{below.plane + 1, below.q} : TPlaneRow{0, below.q + 1};
  }
  into.lowestQ = rows.front().q;
  into.highestQ = rows.back().q;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const TCellOffset& cell = cells[i];
    const TPlaneRow row = rows[static_cast<std::size_t>(cell.dy - lowest)];
    into.cells[i] = {cell.dx, row.plane, row.q, raster.PlaneWord(row.plane) + cell.dx};
  }
}

Integer FirstFreeRow(const TBooleanMatrix& m, TPlaneCells& cells, Integer x, Integer ys, Integer from,
                     Integer limit, const TInteriorTest& interior) {
  const Integer stride = m.Stride();
  const bool columnsInside = x + cells.leftmost >= 0 && x + cells.rightmost < m.Columns();
  const int lastInsideQ = m.ShortestPlane() - 64;
  // The candidate rows from `from` below `limit`, the first of them number
  // `first` from ys, are read 64 at a time.
  const Integer first = (from - ys) / stride;
  const Integer count = (limit - from + stride - 1) / stride;
  for (Integer done = 0; done < count; done += 64) {
    const Integer group = from + done * stride;
    const Integer k = first + done;
    const std::uint64_t candidates = LowestBits(count - done);
    const bool inside = columnsInside && cells.lowestQ + k >= 0 && cells.highestQ + k <= lastInsideQ;
    std::uint64_t alive = inside ? Survivors<true>(m, cells.cells, x, k, candidates)
                                 : Survivors<false>(m, cells.cells, x, k, candidates);
    if (alive != 0 && interior.Raster != nullptr) alive &= ~InteriorRefusals(interior, x, k, alive);
    if (alive != 0) return group + std::countr_zero(alive) * stride;
  }
  return limit;
}

}  // namespace rirezod
