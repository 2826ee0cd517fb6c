/*
 * Checks a raster of occupied and free cells whose rows are split into planes: row y lies at bit q
 * of a plane, with q * stride + plane == y, so one 64-bit window holds cells a stride apart. The
 * fast reads and whole-raster operations are compared with plain loops over single cells, mostly
 * on rasters from RandomRaster. Get and Set throw outside the raster while OccupiedOrOutside
 * answers true there, and the expected values rest on that difference.
 */
#include "model/BooleanMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace rirezod {
namespace {

TEST(BooleanMatrix, StartsFreeAndKeepsEachCellApart) {
  TBooleanMatrix m(11, 7);  // a sheet of MediaWidth 10, MediaHeight 6
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 7; ++y) ASSERT_FALSE(m.Get(x, y));
  m.Set(10, 6, true);
  m.Set(3, 0, true);
  EXPECT_TRUE(m.Get(10, 6));
  EXPECT_TRUE(m.Get(3, 0));
  EXPECT_FALSE(m.Get(2, 6));
  EXPECT_FALSE(m.Get(3, 1));
  m.Set(10, 6, false);
  EXPECT_FALSE(m.Get(10, 6));
}

TEST(BooleanMatrix, EveryAccessOutsideThrows) {
  TBooleanMatrix m(11, 7);
  EXPECT_THROW((void)m.Get(-1, 0), std::out_of_range);
  EXPECT_THROW((void)m.Get(0, -1), std::out_of_range);
  EXPECT_THROW((void)m.Get(11, 0), std::out_of_range);
  EXPECT_THROW(m.Set(0, 7, true), std::out_of_range);
  // A default-constructed matrix has no cells, so even (0, 0) is outside.
  EXPECT_THROW((void)TBooleanMatrix().Get(0, 0), std::out_of_range);
}

TEST(BooleanMatrix, InvertAllFlipsEveryCellAndTwiceRestores) {
  TBooleanMatrix m(5, 13);  // 65 cells: the last word is partly padding
  m.Set(2, 2, true);
  TBooleanMatrix inverted = m;
  inverted.InvertAll();
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 13; ++y) ASSERT_NE(m.Get(x, y), inverted.Get(x, y));
  inverted.InvertAll();
  EXPECT_EQ(inverted, m);
}

/// A raster of `columns` × `rows` cells at `stride`, each occupied with the
/// given percentage.
TBooleanMatrix RandomRaster(int columns, int rows, int stride, int density, std::mt19937& random) {
  TBooleanMatrix m(columns, rows, stride);
  // random() % 100 lies in 0..99, so density 0 leaves the raster free and 100 fills it. The
  // caller's generator moves on by one number per cell, so successive rasters differ while a fixed
  // seed repeats the whole series.
  for (int x = 0; x < columns; ++x)
    for (int y = 0; y < rows; ++y) m.Set(x, y, static_cast<int>(random() % 100) < density);
  return m;
}

TEST(BooleanMatrix, KeepsEveryCellApartAtEveryStride) {
  std::mt19937 random(3);
  for (int stride : {1, 2, 5, 7, 64, 70}) {
    const TBooleanMatrix m = RandomRaster(9, 150, stride, 50, random);
    TBooleanMatrix copy(9, 150, stride);
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 150; ++y) copy.Set(x, y, m.Get(x, y));
    EXPECT_EQ(copy, m) << "stride " << stride;
    TBooleanMatrix inverted = m;
    inverted.InvertAll();
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 150; ++y) ASSERT_NE(inverted.Get(x, y), m.Get(x, y)) << x << ", " << y;
    inverted.InvertAll();
    EXPECT_EQ(inverted, m) << "stride " << stride;
  }
}

TEST(BooleanMatrix, PlaneWindowReadsSixtyFourCellsAStrideApartWithWallsOutside) {
  // Columns of 300 rows span several words of each plane; windows start below
  // row 0, inside, across the top row and wholly above it, and in columns
  // outside the raster. PlaneWindowFreeOutside reads the same cells inside
  // and none outside.
  std::mt19937 random(7);
  for (int stride : {1, 5, 13, 64}) {
    const TBooleanMatrix m = RandomRaster(7, 300, stride, 60, random);
    for (int x = -1; x <= 7; ++x) {
      for (int y = -70 * stride; y <= 310; y += 3) {
        const TPlaneRow row = SplitRow(y, stride);
        ASSERT_EQ(row.q * stride + row.plane, y);
        const std::uint64_t window = m.PlaneWindow(x, row.plane, row.q);
        const std::uint64_t freeOutside = m.PlaneWindowFreeOutside(x, row.plane, row.q);
        for (int i = 0; i < 64; ++i) {
          const int cellY = y + i * stride;
          // Bit i stands for row y + i * stride. At stride 5 and y = -11, in a column of the
          // raster, bits 0 to 2 are rows -11, -6 and -1: set in window, clear in freeOutside. Bit
          // 3 is row 4, the first real cell.
          ASSERT_EQ((window >> i) & 1U, m.OccupiedOrOutside(x, cellY) ? 1U : 0U)
              << "stride " << stride << " at " << x << ", " << y << " cell " << i;
          // Contains must come first, because Get throws outside the raster.
          ASSERT_EQ((freeOutside >> i) & 1U, m.Contains(x, cellY) && m.Get(x, cellY) ? 1U : 0U)
              << "free outside, stride " << stride << " at " << x << ", " << y << " cell " << i;
        }
      }
    }
  }
}

TEST(BooleanMatrix, PlaneWindowInsideReadsAsPlaneWindowWhereverTheReadLiesInside) {
  std::mt19937 random(8);
  for (int stride : {1, 5, 13}) {
    const TBooleanMatrix m = RandomRaster(6, 1000, stride, 50, random);
    // The inside read is compared only where all 64 bits lie in the plane, so with fewer than 64
    // cells the loop over q would check nothing. At stride 13 the 1000 rows give each plane at
    // least 76.
    ASSERT_GE(m.ShortestPlane(), 64) << "stride " << stride;
    for (int plane = 0; plane < stride; ++plane) {
      for (int x = 0; x < m.Columns(); ++x) {
        for (int q = 0; q <= m.ShortestPlane() - 64; ++q) {
          ASSERT_EQ(m.PlaneWindowInside(m.PlaneWord(plane) + x, q), m.PlaneWindow(x, plane, q))
              << "stride " << stride << " plane " << plane << " column " << x << " bit " << q;
        }
      }
    }
  }
}

TEST(BooleanMatrix, PrefixXorAndRowRunsFollowTheirCellByCellMeaning) {
  // Empty, half and full rasters, at strides whose planes end inside a word
  // and at a word's end, columns fewer and more than 64.
  std::mt19937 random(21);
  for (int density : {0, 50, 100}) {
    for (int stride : {1, 5, 64}) {
      for (int columns : {1, 9, 70}) {
        SCOPED_TRACE(::testing::Message() << "density " << density << " stride " << stride << " columns " << columns);
        const TBooleanMatrix m = RandomRaster(columns, 130, stride, density, random);
        TBooleanMatrix xored = m;
        xored.PrefixXorAlongRows();
        std::vector<TBooleanMatrix::TRowRun> expected;
        for (int y = 0; y < 130; ++y) {
          bool parity = false;
          for (int x = 0; x < columns; ++x) {
            // On bool, != is exclusive or, so parity covers cells 0..x of the row. With only cells
            // 2, 3 and 4 occupied it reads 0, 0, 1, 0, 1 and then stays 1.
            parity = parity != m.Get(x, y);
            ASSERT_EQ(xored.Get(x, y), parity) << x << ", " << y;
            // Only the first cell of a run gets past this line. last then stops one past the run,
            // so occupied cells 2 to 4 give {y, 2, 5}.
            if (!m.Get(x, y) || (x > 0 && m.Get(x - 1, y))) continue;
            int last = x;
            while (last < columns && m.Get(last, y)) ++last;
            expected.push_back({y, x, last});
          }
        }
        std::vector<TBooleanMatrix::TRowRun> runs = m.RowRuns();
        // RowRuns may deliver the rows in any order, but the runs within a row must come left to
        // right: the stable sort compares rows alone and so leaves that order to be checked.
        std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.Row < b.Row; });
        EXPECT_EQ(runs, expected);
      }
    }
  }
}

TEST(BooleanMatrix, CellsOutsideTheRasterCountAsOccupied) {
  TBooleanMatrix m(4, 3);
  m.Set(1, 1, true);
  EXPECT_TRUE(m.OccupiedOrOutside(1, 1));
  EXPECT_FALSE(m.OccupiedOrOutside(2, 1));
  for (auto [x, y] : {std::pair{-1, 1}, {4, 1}, {2, -1}, {2, 3}, {-7, 40}}) {
    EXPECT_TRUE(m.OccupiedOrOutside(x, y)) << x << ", " << y;
  }
}

/// OccupiedRunUp cell by cell, as its documentation states it: the raster
/// walled in.
int RunCellByCell(const TBooleanMatrix& m, int x, int y, int lastRow) {
  int run = 0;
  // Above the raster the cells count as occupied without end, so lastRow is what stops the loop
  // there. In a full raster y = 0, step 5 and lastRow 12 count rows 0, 5 and 10, giving 3; a
  // lastRow below y gives 0.
  const int step = m.Stride();
  while (y + run * step <= lastRow && m.OccupiedOrOutside(x, y + run * step)) ++run;
  return run;
}

TEST(BooleanMatrix, OccupiedRunUpCountsTheOccupiedCellsAStrideApart) {
  // Runs are mostly occupied so that they cross whole windows. Runs start
  // below, inside, above and beside the raster, where the wall counts.
  std::mt19937 random(12);
  for (int density : {50, 90, 99, 100}) {
    for (int stride : {1, 5, 13, 64}) {
      const TBooleanMatrix m = RandomRaster(7, 300, stride, density, random);
      for (int x = -1; x <= 7; ++x) {
        for (int y = -70; y <= 370; y += 3) {
          // y - 1 allows no cell and y allows one. At stride 1, y + 64 to y + 66 allow 65 to 67
          // cells, just over one 64-cell window.
          for (int lastRow : {-5, y - 1, y, y + 4, y + 64, y + 65, y + 66, 299, 1000}) {
            ASSERT_EQ(m.OccupiedRunUp(x, y, lastRow), RunCellByCell(m, x, y, lastRow))
                << "density " << density << " at " << x << ", " << y << " stride " << stride
                << " up to row " << lastRow;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace rirezod
