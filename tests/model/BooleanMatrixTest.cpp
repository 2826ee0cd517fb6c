#include "model/BooleanMatrix.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <stdexcept>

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
int RunCellByCell(const TBooleanMatrix& m, int x, int y, int step, int lastRow) {
  int run = 0;
  while (y + run * step <= lastRow && m.OccupiedOrOutside(x, y + run * step)) ++run;
  return run;
}

TEST(BooleanMatrix, OccupiedRunUpCountsTheOccupiedCellsAStepApart) {
  // Columns of 300 rows span several words and start at odd bit positions;
  // runs are mostly occupied so that they cross whole windows. Runs start
  // below, inside, above and beside the raster, where the wall counts.
  std::mt19937 random(12);
  for (int density : {50, 90, 99, 100}) {
    TBooleanMatrix m(7, 300);
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 300; ++y) m.Set(x, y, static_cast<int>(random() % 100) < density);
    for (int x = -1; x <= 7; ++x) {
      for (int y = -70; y <= 370; y += 3) {
        for (int step : {1, 5, 13, 64}) {
          for (int lastRow : {-5, y - 1, y, y + 4, y + 64, y + 65, y + 66, 299, 1000}) {
            ASSERT_EQ(m.OccupiedRunUp(x, y, step, lastRow), RunCellByCell(m, x, y, step, lastRow))
                << "density " << density << " at " << x << ", " << y << " step " << step
                << " up to row " << lastRow;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace rirezod
