// The deep point that proves an overlap without clipping: where it lies, and
// that a disk it finds inside two areas always means an overlap the clipping
// measures as more than negligible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "placement/DeepPoint.h"
#include "placement/FilledArea.h"
#include "placement/PlacementFixtures.h"

namespace rirezod {
namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

Path Square(ClipperLib::cInt left, ClipperLib::cInt bottom, ClipperLib::cInt side) {
  return {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}};
}

TEST(DeepPoint, LiesInsideTheFillAwayFromEveryRing) {
  const TOutlineArea square = test::MeasuredArea({Square(0, 0, 8000)});
  EXPECT_NEAR(square.DeepClearance, 3500, 1) << "the grid centres nearest the middle are 500 units off it";

  // A frame: its hole takes the middle, so the deep point lies in the band.
  Path hole = Square(1000, 1000, 6000);
  std::reverse(hole.begin(), hole.end());
  const TOutlineArea frame = test::MeasuredArea({Square(0, 0, 8000), hole});
  EXPECT_NEAR(frame.DeepClearance, 500, 1);
  const bool inBand = frame.Deep.X < 1000 || frame.Deep.X > 7000 || frame.Deep.Y < 1000 || frame.Deep.Y > 7000;
  EXPECT_TRUE(inBand) << frame.Deep.X << ", " << frame.Deep.Y;

  const TOutlineArea sliver = test::MeasuredArea({{{0, 0}, {8000, 0}, {8000, 1}}});
  EXPECT_EQ(sliver.DeepClearance, 0) << "no grid centre inside a sliver";
  EXPECT_TRUE(sliver.ProofPoints.empty());
}

TEST(DeepPoint, ProofPointsAreTheGridCentresDeepEnoughForTheProofTheDeepestFirst) {
  // A frame whose band is 1100 units wide on the left and 150 on the right:
  // only the left band's grid centres prove an overlap.
  Path hole = Square(1100, 150, 6750);
  std::reverse(hole.begin(), hole.end());
  const TOutlineArea frame = test::MeasuredArea({Square(0, 0, 8000), hole});
  ASSERT_FALSE(frame.ProofPoints.empty());
  EXPECT_EQ(frame.ProofPoints.front(), frame.Deep);
  const std::vector<const Path*> rings = test::RingsOf(frame);
  int deepEnough = 0;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) {
      const IntPoint p{500 + 1000 * i, 500 + 1000 * j};
      const bool proves = DiskInside({static_cast<double>(p.X), static_cast<double>(p.Y)}, ProvenOverlapRadius + 1, rings);
      deepEnough += proves ? 1 : 0;
      EXPECT_EQ(std::count(frame.ProofPoints.begin(), frame.ProofPoints.end(), p), proves ? 1 : 0)
          << p.X << ", " << p.Y;
    }
  }
  EXPECT_EQ(static_cast<std::size_t>(deepEnough), frame.ProofPoints.size());
  EXPECT_GT(deepEnough, 8);
}

TEST(DeepPoint, ADiskIsInsideOnlyWhereTheFillHoldsAllOfIt) {
  Path hole = Square(3000, 3000, 2000);
  std::reverse(hole.begin(), hole.end());
  const TOutlineArea plate = test::MeasuredArea({Square(0, 0, 8000), hole});
  // Two plates overlapping: the non-zero fill of both together.
  const TOutlineArea pair = test::MeasuredArea({Square(0, 0, 4000), Square(2000, 0, 4000)});
  struct TCase {
    const char* name;
    const TOutlineArea& area;
    TExactPoint p;
    double radius;
    bool inside;
  };
  const TCase cases[] = {
      {"well inside", plate, {1500, 1500}, 1000, true},
      {"too near the outer edge", plate, {1500, 900}, 1000, false},
      {"too near the hole", plate, {2500, 4000}, 600, false},
      {"in the hole", plate, {4000, 4000}, 10, false},
      {"outside", plate, {-500, 4000}, 10, false},
      {"across two overlapping rings", pair, {3000, 2000}, 900, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DiskInside(c.p, c.radius, test::RingsOf(c.area)), c.inside);
  }
}

/// A star-like ring about (cx, cy) with `points` tips of random length.
Path RandomStar(std::mt19937& random, double cx, double cy) {
  std::uniform_real_distribution<double> radius(500, 6000);
  std::uniform_int_distribution<int> count(3, 24);
  const int points = count(random);
  Path ring;
  for (int k = 0; k < points; ++k) {
    const double angle = 2 * std::numbers::pi * k / points;
    const double r = radius(random);
    ring.push_back({std::llround(cx + r * std::cos(angle)), std::llround(cy + r * std::sin(angle))});
  }
  return ring;
}

double IntersectionArea(const TOutlineArea& a, const TOutlineArea& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a.Paths, ClipperLib::ptSubject, true);
  clipper.AddPaths(b.Paths, ClipperLib::ptClip, true);
  Paths out;
  clipper.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  for (const Path& path : out) area += ClipperLib::Area(path);
  return area;
}

TEST(DeepPoint, ADiskInsideBothAreasAlwaysMeansAnOverlapTheClippingMeasures) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> offset(-9000, 9000);
  int proven = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const TOutlineArea a = test::MeasuredArea({RandomStar(random, 0, 0)});
    const TOutlineArea b = test::MeasuredArea({RandomStar(random, offset(random), offset(random))});
    const bool disk = a.DeepClearance >= ProvenOverlapRadius &&
                      DiskInside({static_cast<double>(a.Deep.X), static_cast<double>(a.Deep.Y)},
                                 ProvenOverlapRadius, test::RingsOf(b));
    if (!disk) continue;
    ++proven;
    // The negligible overlap of the outline check is 0.01 mm², 10 000 square units.
    EXPECT_GE(IntersectionArea(a, b), 10'000) << "trial " << trial;
  }
  EXPECT_GT(proven, 100) << "the random pairs must exercise the proof";
}

}  // namespace
}  // namespace rirezod
