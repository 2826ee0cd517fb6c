// The proof that two sets of rings fill apart: it never says so where the
// clipping finds any area in common, and it does say so for rings plainly
// apart, in each other's holes included, so the clipping is really skipped.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "placement/PlacementFixtures.h"
#include "placement/RingsApart.h"

namespace rirezod {
namespace {

using ClipperLib::cInt;
using ClipperLib::Path;
using ClipperLib::Paths;

using test::OverlapArea;
using test::Rectangle;
using test::Reversed;

std::vector<const Path*> Pointers(const Paths& rings) {
  std::vector<const Path*> pointers;
  for (const Path& ring : rings) pointers.push_back(&ring);
  return pointers;
}

bool ProvenApart(const Paths& grown, const Paths& near) {
  return RingsProvenApart(Pointers(grown), Pointers(near));
}

Paths Scaled(Paths rings, cInt factor, cInt offset) {
  for (Path& ring : rings) {
    for (ClipperLib::IntPoint& p : ring) p = {p.X * factor + offset, p.Y * factor - offset};
  }
  return rings;
}

struct TRingsCase {
  std::string Name;
  Paths Grown;
  Paths Near;
  bool Overlap;      ///< whether the fills share some area
  bool ProvenApart;  ///< what the proof answers
};

std::vector<TRingsCase> RingsCases() {
  const Path square = Rectangle(0, 0, 10, 10);
  const Paths frame = {Rectangle(0, 0, 30, 30), Reversed(Rectangle(10, 10, 20, 20))};
  return {
      {"apart side by side", {square}, {Rectangle(12, 0, 20, 10)}, false, true},
      {"apart, one turning the other way", {square}, {Reversed(Rectangle(0, 11, 10, 20))}, false, true},
      {"crossing", {square}, {Rectangle(5, 5, 15, 15)}, true, false},
      {"a long near edge across the grown area", {square}, {Rectangle(-1000, 4, 1000, 6)}, true, false},
      {"placed object in the grown area's hole", frame, {Rectangle(12, 12, 18, 18)}, false, true},
      {"grown area in a placed object's hole", {Rectangle(12, 12, 18, 18)}, frame, false, true},
      {"placed object wholly inside the grown area", {Rectangle(0, 0, 30, 30)}, {Rectangle(10, 10, 20, 20)}, true,
       false},
      {"grown area wholly inside a placed object", {Rectangle(10, 10, 20, 20)}, {Rectangle(0, 0, 30, 30)}, true,
       false},
      {"grown area inside a placed ring turning the other way", {Rectangle(10, 10, 20, 20)},
       {Reversed(Rectangle(0, 0, 30, 30))}, true, false},
      {"grown area in the hole and over the band", {Rectangle(12, 12, 25, 18)}, frame, true, false},
      {"touching at a vertex", {square}, {Rectangle(10, 10, 20, 20)}, false, false},
      {"a vertex on an edge, from outside", {square}, {{{5, 10}, {8, 20}, {2, 20}}}, false, false},
      // The first vertex lies on the square's top edge, where counting
      // crossings alone would call it outside.
      {"a vertex on an edge, the rest inside", {{{5, 10}, {3, 5}, {7, 5}}}, {square}, true, false},
      {"collinear overlapping edges", {square}, {Rectangle(10, 5, 20, 15)}, false, false},
      {"an edge along the inside of an edge", {Rectangle(2, 5, 8, 10)}, {square}, true, false},
      {"several placed objects, one inside the grown area",
       {square},
       {Rectangle(-10, 0, -1, 10), Rectangle(11, 0, 20, 10), Rectangle(0, 11, 10, 20), Rectangle(3, 3, 4, 4)},
       true,
       false},
      {"several placed objects around",
       {square},
       {Rectangle(-10, 0, -1, 10), Rectangle(11, 0, 20, 10), Rectangle(0, 11, 10, 20), Rectangle(0, -10, 10, -1)},
       false,
       true},
  };
}

TEST(RingsApart, ProvesApartOnlyWhatTheClippingFindsApart) {
  for (const TRingsCase& c : RingsCases()) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(OverlapArea(c.Grown, c.Near) > 0, c.Overlap) << "the case itself";
    EXPECT_EQ(ProvenApart(c.Grown, c.Near), c.ProvenApart);
  }
}

TEST(RingsApart, SameAnswersFarBeyondTheSheet) {
  // Cross products of these coordinates overflow 64 bits.
  const cInt factor = 1'000'000'000'000;
  const cInt offset = 3'000'000'000'000'000;
  for (const TRingsCase& c : RingsCases()) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ProvenApart(Scaled(c.Grown, factor, offset), Scaled(c.Near, factor, offset)), c.ProvenApart);
  }
}

TEST(RingsApart, EmptyRingsHaveNothingInCommon) {
  EXPECT_TRUE(ProvenApart({}, {Rectangle(0, 0, 10, 10)}));
  EXPECT_TRUE(ProvenApart({Rectangle(0, 0, 10, 10)}, {Path{}}));
}

/// A random ring of 3 to 8 vertices in a small square, often crossing itself,
/// so that vertices on edges and shared edges are common.
Path RandomRing(std::mt19937& random, cInt left, cInt bottom, cInt size) {
  std::uniform_int_distribution<int> vertices(3, 8);
  std::uniform_int_distribution<cInt> coordinate(0, size);
  Path ring(vertices(random));
  for (ClipperLib::IntPoint& p : ring) p = {left + coordinate(random), bottom + coordinate(random)};
  return ring;
}

Paths RandomRings(std::mt19937& random) {
  std::uniform_int_distribution<int> count(1, 3);
  std::uniform_int_distribution<cInt> corner(0, 12);
  std::uniform_int_distribution<cInt> size(1, 12);
  Paths rings(count(random));
  for (Path& ring : rings) ring = RandomRing(random, corner(random), corner(random), size(random));
  return rings;
}

TEST(RingsApart, RandomRingsProvenApartHaveNoCommonArea) {
  std::mt19937 random(20261217);
  int proven = 0;
  int notProvenYetApart = 0;
  for (int i = 0; i < 20000; ++i) {
    const Paths grown = RandomRings(random);
    const Paths near = RandomRings(random);
    const double common = OverlapArea(grown, near);
    if (ProvenApart(grown, near)) {
      ++proven;
      ASSERT_EQ(common, 0) << "case " << i;
    } else if (common == 0) {
      ++notProvenYetApart;
    }
  }
  // Both answers occur often enough for the property to mean something.
  EXPECT_GT(proven, 1000);
  EXPECT_GT(notProvenYetApart, 100);
}

}  // namespace
}  // namespace rirezod
