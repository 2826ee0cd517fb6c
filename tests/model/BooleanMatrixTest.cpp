#include "model/BooleanMatrix.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rirezod
