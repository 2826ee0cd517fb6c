/*
 * Checks a list whose elements are numbered from 1 to size(). Each change is applied to {10, 20,
 * 30} and the result is read in two ways, by iterators and by index, since both must agree on
 * where element 1 lies. The other tests cover the bounds of at() and the equality and independence
 * of copies.
 */
#include "model/OneBasedList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace rirezod {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// The elements in iteration order, and again by index 1..size().
std::vector<int> Iterated(const TOneBasedList<int>& list) { return {list.begin(), list.end()}; }
std::vector<int> Indexed(const TOneBasedList<int>& list) {
  std::vector<int> items;
  for (std::size_t k = 1; k <= list.size(); ++k) items.push_back(list[k]);
  return items;
}

struct ListCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*change)(TOneBasedList<int>&);  ///< applied to the list {10, 20, 30}
  std::vector<int> expected;
};

TEST(OneBasedList, HoldsElementsOneToSizeAndNothingBefore) {
  const ListCase cases[] = {
      {"unchanged", [](TOneBasedList<int>&) {}, {10, 20, 30}},
      {"push_back appends element size + 1", [](TOneBasedList<int>& l) { l.push_back(40); }, {10, 20, 30, 40}},
      {"resize longer adds zeros", [](TOneBasedList<int>& l) { l.resize(5); }, {10, 20, 30, 0, 0}},
      {"resize shorter keeps the first", [](TOneBasedList<int>& l) { l.resize(2); }, {10, 20}},
      {"resize 0", [](TOneBasedList<int>& l) { l.resize(0); }, {}},
      {"assign", [](TOneBasedList<int>& l) { l.assign(2, 7); }, {7, 7}},
      {"assign 0", [](TOneBasedList<int>& l) { l.assign(0, 7); }, {}},
      {"clear", [](TOneBasedList<int>& l) { l.clear(); }, {}},
      {"reserve changes nothing", [](TOneBasedList<int>& l) { l.reserve(100); }, {10, 20, 30}},
      {"write through index 1", [](TOneBasedList<int>& l) { l[1] = 11; }, {11, 20, 30}},
      {"write through at(size)", [](TOneBasedList<int>& l) { l.at(3) = 33; }, {10, 20, 33}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, because change works on the list in place.
    TOneBasedList<int> list{10, 20, 30};
    c.change(list);
    EXPECT_EQ(list.size(), c.expected.size());
    EXPECT_EQ(list.empty(), c.expected.empty());
    EXPECT_THAT(Iterated(list), ElementsAreArray(c.expected));
    EXPECT_THAT(Indexed(list), ElementsAreArray(c.expected));
  }
}

TEST(OneBasedList, AtRefusesZeroAndPastTheEnd) {
  const TOneBasedList<int> list{10, 20, 30};
  EXPECT_EQ(list.at(1), 10);
  EXPECT_EQ(list.at(3), 30);
  EXPECT_THROW((void)list.at(0), std::out_of_range);
  EXPECT_THROW((void)list.at(4), std::out_of_range);
  // Valid indices run from 1 to size(), so an empty list refuses even 1.
  EXPECT_THROW((void)TOneBasedList<int>{}.at(1), std::out_of_range);
}

TEST(OneBasedList, CopiesAreEqualAndIndependent) {
  TOneBasedList<std::vector<int>> list{{1, 2}, {3}};
  TOneBasedList<std::vector<int>> copy = list;
  EXPECT_EQ(copy, list);
  // Writing into an inner vector shows that the copy is deep: list[2] must still be {3}
  // afterwards.
  copy[2].push_back(4);
  EXPECT_NE(copy, list);
  EXPECT_THAT(list[2], ElementsAre(3));
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_NE(list, (TOneBasedList<std::vector<int>>{{1, 2}}));  // a prefix is not equal
  // The move must carry over the changed {3, 4}; copy is not read after this.
  TOneBasedList<std::vector<int>> moved = std::move(copy);
  EXPECT_THAT(moved[2], ElementsAre(3, 4));
}

}  // namespace
}  // namespace rirezod
