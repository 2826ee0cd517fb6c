/*
 * Checks edits of UserAttr, which packs four settings into one nibble each. An entry's tag is the
 * nibble's value in its place, so ticking clears that nibble and writes the tag, and an entry
 * shows as ticked when the nibble equals its tag. The container nibble has a further rule across
 * shapes: ticking it for one shape clears it in the others.
 */
#include "model/UserAttrEdit.h"

#include <gtest/gtest.h>

namespace rirezod {
namespace {

TNestRecords Shapes(std::initializer_list<Integer> attrs) {
  TNestRecords shapes;
  shapes.Count = static_cast<Word>(attrs.size());
  // One slot more than there are shapes, because their numbers start at 1.
  shapes.Shape.resize(attrs.size() + 1);
  int i = 1;
  for (const Integer attr : attrs) shapes.Shape[i++].UserAttr = attr;
  return shapes;
}

struct TEntryCase {
  const char* name;
  Integer before;
  Integer tag;
  bool ticked;
  Integer after;
};

TEST(SetUserAttrEntry, WritesOnlyTheEntrysNibble) {
  // Tag 32 is 0x0020: ticking it first clears the nibble, 0x0111 to 0x0101, then writes the tag,
  // giving 0x0121. Unticking only clears, so 0x0121 ends as 0x0101.
  const TEntryCase cases[] = {
      {"untick Nest", 0x0111, 1, false, 0x0110},
      {"tick Nest", 0x0110, 1, true, 0x0111},
      {"High replaces Auto", 0x0111, 32, true, 0x0121},
      {"unticking High clears the group", 0x0121, 32, false, 0x0101},
      {"180 replaces By default", 0x0111, 1024, true, 0x0411},
      {"360", 0x0211, 1280, true, 0x0511},
      {"container", 0x0111, 4096, true, 0x1111},
      {"no container", 0x1111, 4096, false, 0x0111},
      {"bits above 15 are dropped", 0x30111, 16, true, 0x0111},
      {"a stray container value is replaced", 0x7111, 4096, true, 0x1111},
  };
  for (const TEntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    TNestRecords shapes = Shapes({c.before});
    SetUserAttrEntry(shapes, 1, c.tag, c.ticked);
    EXPECT_EQ(shapes.Shape[1].UserAttr, c.after);
  }
}

TEST(SetUserAttrEntry, TheContainerMovesAndCanBeCleared) {
  TNestRecords shapes = Shapes({0x0111, 0x0111, 0x0121, 0x0111, 0x1111});
  SetUserAttrEntry(shapes, 2, UserAttrContainer, true);
  EXPECT_EQ(shapes.Shape[2].UserAttr, 0x1111);
  EXPECT_EQ(shapes.Shape[5].UserAttr, 0x0111);
  EXPECT_EQ(shapes.Shape[3].UserAttr, 0x0121) << "other nibbles of other shapes stay";

  SetUserAttrEntry(shapes, 2, UserAttrContainer, false);
  // Unticking does not hand the mark back to shape 5: no shape holds it afterwards.
  for (int i = 1; i <= shapes.Count; ++i) {
    EXPECT_EQ(shapes.Shape[i].UserAttr & UserAttrContainerMask, 0) << "shape " << i;
  }
}

TEST(SetUserAttrEntry, OtherEntriesLeaveTheOtherShapesContainerAlone) {
  TNestRecords shapes = Shapes({0x0111, 0x1111});
  SetUserAttrEntry(shapes, 1, UserAttrLevelLow, true);
  // A tick in another nibble must not trigger the clearing that a container tick performs on other
  // shapes.
  EXPECT_EQ(shapes.Shape[2].UserAttr, 0x1111);
}

TEST(UserAttrEntryTicked, TicksTheEntryWhoseValueTheNibbleHolds) {
  EXPECT_TRUE(UserAttrEntryTicked(0x0111, 1));
  EXPECT_TRUE(UserAttrEntryTicked(0x0111, 16));
  EXPECT_FALSE(UserAttrEntryTicked(0x0111, 32));
  EXPECT_TRUE(UserAttrEntryTicked(0x0111, 256));
  EXPECT_FALSE(UserAttrEntryTicked(0x0111, 4096));
  EXPECT_TRUE(UserAttrEntryTicked(0x1000, 4096));
  EXPECT_FALSE(UserAttrEntryTicked(0x3000, 4096)) << "a nibble of 3 ticks no container entry";
  EXPECT_FALSE(UserAttrEntryTicked(0x0101, 16)) << "a nibble of 0 ticks nothing";
  EXPECT_TRUE(UserAttrEntryTicked(0x0501, 1280));
  // 5 and 1 share their lowest bit, so testing that bit instead of comparing the whole nibble
  // would tick this entry too.
  EXPECT_FALSE(UserAttrEntryTicked(0x0501, 256));
}

}  // namespace
}  // namespace rirezod
