// The memory of refused spots: which positions it keeps an object from, and
// how many spots it keeps.

#include "optimise/RefusedSpots.h"

#include <gtest/gtest.h>

namespace rirezod {
namespace {

TEST(RefusedSpots, KeepsTheObjectFromTheSpotAndTheCellsNextToItAtThatRotation) {
  TRefusedSpots spots(4);
  spots.Add(3, {2, 100, 200});
  struct TCase {
    int item;
    TItemPosition at;
    bool near;
  };
  // The spot added is item 3 at rotation 2 on cell (100, 200). One cell off on both axes at once,
  // as at (101, 199), is still near; two cells off on one axis, as at (102, 200), is not, nor is
  // the same cell for another rotation or another item.
  for (const TCase& check : {TCase{3, {2, 100, 200}, true},
                             {3, {2, 101, 199}, true},
                             {3, {2, 99, 201}, true},
                             {3, {2, 102, 200}, false},
                             {3, {2, 100, 198}, false},
                             {3, {1, 100, 200}, false},
                             {4, {2, 100, 200}, false}}) {
    EXPECT_EQ(spots.Near(check.item, check.at), check.near)
        << "item " << check.item << " rotation " << check.at.Rotation << " at " << check.at.X << ", " << check.at.Y;
  }
  spots.Clear();
  EXPECT_FALSE(spots.Near(3, {2, 100, 200}));
}

TEST(RefusedSpots, ForgetsTheOldestSpotOnceFull) {
  // The room for two spots is shared by all items, so adding item 3's spot drops item 1's, the
  // first one added.
  TRefusedSpots spots(2);
  spots.Add(1, {1, 10, 10});
  spots.Add(2, {1, 20, 20});
  spots.Add(3, {1, 30, 30});
  EXPECT_FALSE(spots.Near(1, {1, 10, 10}));
  EXPECT_TRUE(spots.Near(2, {1, 20, 20}));
  EXPECT_TRUE(spots.Near(3, {1, 30, 30}));
}

}  // namespace
}  // namespace rirezod
