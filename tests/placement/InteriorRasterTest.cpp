// The interior raster: the cells it marks lie deep enough inside a placed
// area that any shape whose grown deep point rounds to them overlaps it, and
// it marks every cell that lies comfortably deeper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "placement/DeepPoint.h"
#include "placement/FilledArea.h"
#include "placement/PlacementFixtures.h"
#include "placement/InteriorRaster.h"

namespace rirezod {
namespace {

using ClipperLib::cInt;
using ClipperLib::Path;
using ClipperLib::Paths;

using test::Rectangle;
using test::Reversed;

TExactPoint CellCentre(int x, int y) {
  return {x * OutlineUnitsPerMillimetre, y * OutlineUnitsPerMillimetre};
}

TEST(InteriorRaster, MarksTheCellsAtLeastTheDepthInsideARectangle) {
  // Each side lies 815 or 817 units from the centres of the nearest cells
  // inside, just within and just past InteriorDepth (816).
  ASSERT_EQ(InteriorDepth, 816);
  for (const cInt depth : {815, 817}) {
    SCOPED_TRACE(depth);
    TBooleanMatrix interior(100, 80, 7);
    const TOutlineArea area = test::MeasuredArea({Rectangle(-9000 - depth, -14000 - depth, 9000 + depth, 14000 + depth)});
    MarkInterior(interior, InnerArea(area), 0, 50, 35);
    const int inset = static_cast<double>(depth) >= InteriorDepth ? 0 : 1;
    for (int x = 0; x < interior.Columns(); ++x) {
      for (int y = 0; y < interior.Rows(); ++y) {
        const bool inside = x >= 41 + inset && x <= 59 - inset && y >= 21 + inset && y <= 49 - inset;
        ASSERT_EQ(interior.Get(x, y), inside) << x << ", " << y;
      }
    }
  }
}

/// Every cell of `interior` marked only where a disk of the proof's radius
/// about any point rounding to it lies inside `area`, and marked wherever the
/// cell lies comfortably deeper than InteriorDepth.
void ExpectInteriorOf(const TBooleanMatrix& interior, const TOutlineArea& area) {
  const std::vector<const Path*> rings = test::RingsOf(area);
  int marked = 0;
  for (int x = 0; x < interior.Columns(); ++x) {
    for (int y = 0; y < interior.Rows(); ++y) {
      if (interior.Get(x, y)) {
        ++marked;
        ASSERT_TRUE(DiskInside(CellCentre(x, y), ProvenOverlapRadius + CellRoundingReach, rings))
            << "marked " << x << ", " << y;
      } else {
        ASSERT_FALSE(DiskInside(CellCentre(x, y), InteriorDepth + InteriorOffsetTolerance + InteriorPlacingRounding, rings))
            << "left out " << x << ", " << y;
      }
    }
  }
  EXPECT_GT(marked, 20);
}

struct TAreaCase {
  const char* name;
  Paths paths;  ///< outer rings counterclockwise, holes clockwise, in mm × 1000
};

TEST(InteriorRaster, MarksOnlyCellsDeepInsideEveryKindOfArea) {
  const TAreaCase cases[] = {
      {"a frame, its hole in the middle",
       {Rectangle(5300, 4700, 44600, 35200), Reversed(Rectangle(12400, 11900, 30550, 27300))}},
      {"an L, with its inner corner", {{{3000, 3000}, {40000, 3000}, {40000, 9500}, {9700, 9500}, {9700, 36000}, {3000, 36000}}}},
      {"a star", {{{25000, 38000}, {21500, 24000}, {10000, 21000}, {20500, 16500}, {14000, 3000},
                   {25000, 13000}, {36000, 3000}, {29500, 16500}, {40000, 21000}, {28500, 24000}}}},
      {"a triangle partly off the raster", {{{-9000, -7000}, {60000, 2000}, {10000, 45000}}}},
  };
  for (const TAreaCase& areaCase : cases) {
    SCOPED_TRACE(areaCase.name);
    // The interior is found once about the centre (25, 20) mm, then turned
    // there, as a shape's is at each of its places.
    Paths local;
    for (const Path& ring : areaCase.paths) {
      Path& out = local.emplace_back();
      for (const ClipperLib::IntPoint& p : ring) out.push_back({p.X - 25000, p.Y - 20000});
    }
    const Paths inner = InnerArea(test::MeasuredArea(local));
    for (int turn = 0; turn < 4; ++turn) {
      // Curves' chords and slanted edges cross the cell centres at every angle.
      const double angle = turn * 0.41;
      const Paths turned = test::TurnedRings(local, angle, 25, 20);
      ASSERT_TRUE(ClipperLib::Orientation(turned.front()));
      TBooleanMatrix interior(50, 40, 3);
      MarkInterior(interior, inner, angle, 25, 20);
      ExpectInteriorOf(interior, test::MeasuredArea(turned));
    }
  }
}

TEST(InteriorRaster, EachProofPointLiesWithinHalfACellDiagonalOfItsCell) {
  // A bar far right of the centre: its proof points turn with it.
  const TOutlineArea bar = test::MeasuredArea({Rectangle(12000, -3000, 30000, 3000)});
  ASSERT_GT(bar.ProofPoints.size(), 4U);
  for (int step = 0; step < 24; ++step) {
    const double turn = step * std::numbers::pi / 12;
    SCOPED_TRACE(turn);
    const std::vector<TCellOffset> cells = ProofCells(bar, turn);
    ASSERT_FALSE(cells.empty());
    ASSERT_LE(cells.size(), bar.ProofPoints.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        ASSERT_FALSE(cells[i].dx == cells[j].dx && cells[i].dy == cells[j].dy) << "a cell twice";
    for (std::size_t i = 0; i < bar.ProofPoints.size(); ++i) {
      const ClipperLib::IntPoint& p = bar.ProofPoints[i];
      const double x = static_cast<double>(p.X) * std::cos(turn) - static_cast<double>(p.Y) * std::sin(turn);
      const double y = static_cast<double>(p.X) * std::sin(turn) + static_cast<double>(p.Y) * std::cos(turn);
      const bool near = std::any_of(cells.begin(), cells.end(), [&](const TCellOffset& cell) {
        const double dx = x - cell.dx * OutlineUnitsPerMillimetre;
        const double dy = y - cell.dy * OutlineUnitsPerMillimetre;
        return std::abs(dx) <= 500 && std::abs(dy) <= 500 && std::sqrt(dx * dx + dy * dy) <= CellRoundingReach;
      });
      ASSERT_TRUE(near) << "proof point " << i;
      if (i == 0) {
        const double dx = x - cells.front().dx * OutlineUnitsPerMillimetre;
        const double dy = y - cells.front().dy * OutlineUnitsPerMillimetre;
        EXPECT_LE(std::sqrt(dx * dx + dy * dy), CellRoundingReach) << "the deep point's cell first";
      }
    }
  }
  const std::vector<TCellOffset> quarter = ProofCells(bar, std::numbers::pi / 2);
  EXPECT_EQ(quarter.front().dx, -std::lround(static_cast<double>(bar.Deep.Y) / OutlineUnitsPerMillimetre));
  EXPECT_EQ(quarter.front().dy, std::lround(static_cast<double>(bar.Deep.X) / OutlineUnitsPerMillimetre));

  // Too thin for a disk of the proof's radius once its vertices are rounded.
  const TOutlineArea thin = test::MeasuredArea({Rectangle(0, 0, 30000, 201)});
  EXPECT_TRUE(ProofCells(thin, 0.3).empty());
}

}  // namespace
}  // namespace rirezod
