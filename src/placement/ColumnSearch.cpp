#include "placement/ColumnSearch.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "placement/OutlineCells.h"

namespace rirezod {
namespace {

/// How many cells from the front of the list are read for every group.
constexpr std::size_t FrontCells = 4;

/// The candidates of a group of 64 rows from row `from` that lie below `limit`.
std::uint64_t CandidatesBelow(Integer from, Integer limit, Integer stride) {
  const Integer count = (limit - from + stride - 1) / stride;
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

/// The rows among `alive` of the group from candidate row k that one of the
/// interior test's cells refuses.
std::uint64_t InteriorRefusals(const TInteriorTest& interior, Integer x, int k, std::uint64_t alive) {
  std::uint64_t refused = 0;
  for (const TPlaneCell& cell : interior.Cells) {
    refused |= interior.Raster->PlaneWindowFreeOutside(x + cell.dx, cell.plane, cell.q + k);
    if ((alive & ~refused) == 0) break;
  }
  return refused;
}

/// The cells without repeats, each where it first occurs.
std::vector<TCellOffset> EachOnce(const std::vector<TCellOffset>& cells) {
  Integer left = 0, right = 0, bottom = 0, top = 0;
  for (const TCellOffset& cell : cells) {
    left = std::min(left, cell.dx);
    right = std::max(right, cell.dx);
    bottom = std::min(bottom, cell.dy);
    top = std::max(top, cell.dy);
  }
  const std::size_t rows = static_cast<std::size_t>(top - bottom) + 1;
  std::vector<bool> seen((static_cast<std::size_t>(right - left) + 1) * rows);
  std::vector<TCellOffset> once;
  once.reserve(cells.size());
  for (const TCellOffset& cell : cells) {
    const std::size_t at = static_cast<std::size_t>(cell.dx - left) * rows + static_cast<std::size_t>(cell.dy - bottom);
    if (seen[at]) continue;
    seen[at] = true;
    once.push_back(cell);
  }
  return once;
}

}  // namespace

std::vector<TCellOffset> TestCells(const TNestOneRec& rec) {
  std::vector<TCellOffset> cells;
  if (rec.CenterIsOnShape) cells.push_back({0, 0});
  for (int k = 5; k <= 8; ++k) cells.push_back({rec.CPS[k].x, rec.CPS[k].y});
  for (int k = 1; k <= rec.SbpCount; ++k)
    for (const TNestNode& node : rec.Sbp[k].Node) cells.push_back({node.x, node.y});
  (void)VisitEdgeCells(rec, 0, 0, [&](Integer dx, Integer dy) {
    cells.push_back({dx, dy});
    return false;
  });
  return EachOnce(cells);
}

std::vector<TPlaneCell> PlaneCells(std::span<const TCellOffset> cells, Integer ys, int stride) {
  std::vector<TPlaneCell> planeCells;
  planeCells.reserve(cells.size());
  for (const TCellOffset& cell : cells) {
    const TPlaneRow row = SplitRow(ys + cell.dy, stride);
    planeCells.push_back({cell.dx, row.plane, row.q});
  }
  return planeCells;
}

Integer FirstFreeRow(const TBooleanMatrix& m, std::vector<TPlaneCell>& cells, Integer x,
                     Integer ys, Integer from, Integer limit, const TInteriorTest& interior) {
  const Integer stride = m.Stride();
  // The front cells refuse most groups. Read together, without a branch
  // between them, their reads wait on memory at the same time.
  const std::size_t front = std::min(cells.size(), FrontCells);
  for (Integer group = from; group < limit; group += 64 * stride) {
    const int k = (group - ys) / stride;
    std::uint64_t occupied = 0;
    for (std::size_t i = 0; i < front; ++i) {
      occupied |= m.PlaneWindow(x + cells[i].dx, cells[i].plane, cells[i].q + k);
    }
    std::uint64_t alive = CandidatesBelow(group, limit, stride) & ~occupied;
    if (alive == 0) continue;
    for (std::size_t i = front; i < cells.size(); ++i) {
      const TPlaneCell& cell = cells[i];
      alive &= ~m.PlaneWindow(x + cell.dx, cell.plane, cell.q + k);
      if (alive == 0) {
        std::swap(cells[0], cells[i]);
        break;
      }
    }
    if (alive != 0 && interior.Raster != nullptr) alive &= ~InteriorRefusals(interior, x, k, alive);
    if (alive != 0) return group + std::countr_zero(alive) * stride;
  }
  return limit;
}

}  // namespace rirezod
