/*
 * Turns outlines into rows of cells by a scanline fill, and points into cell offsets that can be
 * looked up in the result. InnerArea does the costly shrinking apart from any placement, so its
 * rings can be reused for each turn and position. MarkInterior places those rings, has
 * RowCrossings list where their edges cut the row centre lines, and sweeps the sorted list,
 * passing each filled stretch to MarkSpan. ProofCells needs no raster: it only turns and rounds
 * points.
 */
#include "placement/InteriorRaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "placement/FilledArea.h"

namespace rirezod {
namespace {

using ClipperLib::Path;
using ClipperLib::Paths;

/// Where an edge crosses the centre line of a row of cells, and which way it goes.
struct TCrossing {
  int row = 0;
  double x = 0;  ///< outline units
  int winding = 0;

  // MarkInterior depends on this order: a row's crossings must be adjacent and run left to right
  // for its running sum to make sense.
  bool operator<(const TCrossing& other) const {
    return row != other.row ? row < other.row : x < other.x;
  }
};

/// Every crossing of the rings' edges with the centre lines of rows
/// 0 ≤ row < rows; an edge counts at a centre line from its lower end up to,
/// not including, its upper end.
std::vector<TCrossing> RowCrossings(const Paths& rings, int rows) {
  std::vector<TCrossing> crossings;
  for (const Path& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const ClipperLib::IntPoint& a = ring[i];
      const ClipperLib::IntPoint& b = ring[(i + 1) % ring.size()];
      // A level edge would divide by zero in the slope; the edges that meet it supply the row's
      // crossings.
      if (a.Y == b.Y) continue;
      const auto low = static_cast<double>(std::min(a.Y, b.Y));
      const auto high = static_cast<double>(std::max(a.Y, b.Y));
      // With 1000 units per cell, an edge from Y 2000 to 5000 takes rows 2, 3 and 4. An edge going
      // on upward from 5000 starts at row 5, so their shared vertex counts once.
      const int first = std::max(0, static_cast<int>(std::ceil(low / OutlineUnitsPerMillimetre)));
      const int last = std::min(rows - 1, static_cast<int>(std::ceil(high / OutlineUnitsPerMillimetre)) - 1);
      const auto ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
      const double slope = (static_cast<double>(b.X) - ax) / (static_cast<double>(b.Y) - ay);
      for (int row = first; row <= last; ++row) {
        crossings.push_back({row, ax + (row * OutlineUnitsPerMillimetre - ay) * slope, a.Y < b.Y ? 1 : -1});
      }
    }
  }
  std::sort(crossings.begin(), crossings.end());
  return crossings;
}

/// Marks the cells of `row` whose centres lie strictly between x-coordinates `from` and `to`.
void MarkSpan(TBooleanMatrix& interior, int row, double from, double to) {
  // Both ends are exclusive for centres: from 2000 to 5000 gives firstCell 3 and endCell 5, so
  // cells 3 and 4.
  const double firstCell = std::floor(from / OutlineUnitsPerMillimetre) + 1;
  const double endCell = std::ceil(to / OutlineUnitsPerMillimetre);
  const int first = static_cast<int>(std::max(firstCell, 0.0));
  const int end = static_cast<int>(std::min(endCell, static_cast<double>(interior.Columns())));
  interior.OccupyRowRun(first, end, row);
}

}  // namespace

Paths InnerArea(const TOutlineArea& area) {
  ClipperLib::ClipperOffset offset(2.0, InteriorArcTolerance);
  offset.AddPaths(area.Paths, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  Paths inner;
  // The negative distance shrinks the rings; a shape too thin for it leaves none, and MarkInterior
  // then marks nothing.
  offset.Execute(inner, -InteriorDepth);
  return inner;
}

void MarkInterior(TBooleanMatrix& interior, const Paths& inner, double turn, Integer x, Integer y) {
  const std::vector<TCrossing> crossings = RowCrossings(PlacedPaths(inner, turn, x, y), interior.Rows());
  int winding = 0;
  // Written as i + 1 because size() - 1 would wrap around on an empty list.
  for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
    const TCrossing& crossing = crossings[i];
    if (i == 0 || crossings[i - 1].row != crossing.row) winding = 0;
    winding += crossing.winding;
    const TCrossing& next = crossings[i + 1];
    // Inside a hole wound against its outer ring the sum is 1 - 1 = 0, so that stretch stays
    // unmarked.
    if (winding != 0 && next.row == crossing.row) MarkSpan(interior, crossing.row, crossing.x, next.x);
  }
}

std::vector<TCellOffset> ProofCells(const TOutlineArea& grown, double turn) {
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  std::vector<TCellOffset> cells;
  for (const ClipperLib::IntPoint& point : grown.ProofPoints) {
    const auto px = static_cast<double>(point.X);
    const auto py = static_cast<double>(point.Y);
    const TCellOffset cell{static_cast<Integer>(std::nearbyint((px * c - py * s) / OutlineUnitsPerMillimetre)),
                           static_cast<Integer>(std::nearbyint((px * s + py * c) / OutlineUnitsPerMillimetre))};
    // A linear search drops repeats while keeping the order of the proof points, which sorting
    // would lose.
    const bool seen = std::any_of(cells.begin(), cells.end(), [&](const TCellOffset& other) {
      return other.dx == cell.dx && other.dy == cell.dy;
    });
    if (!seen) cells.push_back(cell);
  }
  return cells;
}

}  // namespace rirezod
