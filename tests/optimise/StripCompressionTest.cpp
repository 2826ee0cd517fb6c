// The strip compression: its rasters of bits against the engine's own raster
// test, the overlaps it keeps as objects move, and whole searches checked
// with the placement tests' geometry.

#include "optimise/StripCompression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "TrueOutlines.h"
#include "lang/TranslateForm.h"
#include "optimise/OverlapLayout.h"
#include "optimise/SearchChain.h"
#include "optimise/ShapeBits.h"
#include "optimise/StampLayout.h"
#include "placement/OutlineCheck.h"
#include "placement/PositionTests.h"
#include "prepare/RotateShape.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

class TQuietHost : public test::TRecordingHost {
 public:
  void ProgressChanged(int) override {}
};

/// A plain run of `drawing` on one sheet 600 mm wide and `height` mm high,
/// 3 mm apart.
void RunOnSheet(TNestEngineState& state, const std::filesystem::path& drawing, double height) {
  TQuietHost host;
  LoadAIFile(state, drawing, host);
  TRunControls controls;
  controls.Media_Width = 600;
  controls.Media_Height = height;
  controls.Distance = 3;
  ASSERT_TRUE(RunNest(state, host, controls, BuiltInLanguageTables(), {.Seed = 5}));
}

/// A plain run of shapes.ai on one sheet of 600 × 2000 mm, 3 mm apart.
void RunShapes(TNestEngineState& state) {
  RunOnSheet(state, test::Example("shapes.ai"), 2000);
  ASSERT_GT(state.NestShapes.Count, 8);
}

/// Places `shape` at `rotation` with its centre on cell (x, y) of sheet 1
/// and stamps it there, as the engine does.
void StampOnSheet(TNestEngineState& state, int shape, int rotation, Integer x, Integer y) {
  TNestOneRec& rec = state.NestShapes.Shape[shape];
  rec.Place = {x, y, rec.AnglesSRR.Item[rotation].Value, rotation, true, true, 1, 0};
  RotateShape(rec, rec.Place.a);
  StampShape(state, shape, true, true);
}

/// Empty sheets of the run's size, nothing placed.
TNestEngineState EmptySheets(const TNestEngineState& state) {
  TNestEngineState empty = state;
  StartEmptySheets(empty, StartCandidate(empty).Sequence);
  return empty;
}

TEST(ShapeBits, NoCellsMetExactlyWhereTheEngineLetsTheLaterShapeStand) {
  TNestEngineState run;
  RunShapes(run);
  int fitting = 0;
  int refused = 0;
  // Pairs of shapes at rotations of all kinds, the earlier one stamped in the
  // middle of the sheet and the later one tried all around it.
  for (const auto& [earlier, later] : {std::pair{1, 2}, {3, 1}, {2, 5}, {6, 4}}) {
    TNestEngineState state = EmptySheets(run);
    const int earlierRotation = state.NestShapes.Shape[earlier].AnglesSRR.Count;
    const int laterRotation = (earlier % state.NestShapes.Shape[later].AnglesSRR.Count) + 1;
    TShapeStamp stamp;
    const TShapeBits earlierBits = BuildShapeBits(state, earlier, earlierRotation, stamp);
    const TShapeBits laterBits = BuildShapeBits(state, later, laterRotation, stamp);
    StampOnSheet(state, earlier, earlierRotation, 300, 1000);
    TNestOneRec& moving = state.NestShapes.Shape[later];
    RotateShape(moving, moving.AnglesSRR.Item[laterRotation].Value);
    for (Integer dy = -earlierBits.Height; dy <= earlierBits.Height; dy += 3) {
      for (Integer dx = -earlierBits.Width; dx <= earlierBits.Width; dx += 2) {
        const Integer x = 300 + dx;
        const Integer y = 1000 + dy;
        TBlockingCell block;
        const bool fits = PositionFits(state, later, x, y, 1, block);
        ASSERT_EQ(fits, BitsOverlap(earlierBits, 300, 1000, laterBits, x, y) == 0)
            << "shapes " << earlier << ", " << later << " at " << dx << ", " << dy;
        (fits ? fitting : refused) += 1;
      }
    }
  }
  EXPECT_GT(fitting, 100);
  EXPECT_GT(refused, 100);
}

// The raster test reads only the later shape's outline, so a large shape
// placed over a small one passes it; the check on the true outlines refuses
// it, and the overlap counts the small one's outline instead.
TEST(ShapeBits, ALaterShapeHoldingTheEarlierInsideItOverlapsByTheEarliersOutline) {
  const test::TTempFolder folder;
  TNestEngineState run;
  RunOnSheet(run, folder.Write("two.ai", "%!PS-Adobe-3.0\n" + test::FilledRectangle(0, 0, 200, 200) +
                                           test::FilledRectangle(300, 0, 20, 20)),
             600);
  ASSERT_EQ(run.NestShapes.Count, 2);
  const bool firstIsLarge = run.NestShapes.Shape[1].AnglesSRR.Item[1].Rect.Right > 50;
  const int large = firstIsLarge ? 1 : 2;
  const int small = firstIsLarge ? 2 : 1;
  TNestEngineState state = EmptySheets(run);
  TShapeStamp stamp;
  const TShapeBits largeBits = BuildShapeBits(state, large, 1, stamp);
  const TShapeBits smallBits = BuildShapeBits(state, small, 1, stamp);
  int smallOutline = 0;
  for (const std::uint64_t word : smallBits.Body) smallOutline += std::popcount(word);

  StampOnSheet(state, small, 1, 300, 300);
  RecordPlacedOutline(state, small);
  TNestOneRec& over = state.NestShapes.Shape[large];
  RotateShape(over, over.AnglesSRR.Item[1].Value);
  TBlockingCell block;
  EXPECT_TRUE(PositionFits(state, large, 350, 350, 1, block)) << "the raster test does not see it";
  EXPECT_FALSE(OutlineFits(state, large, over.AnglesSRR.Item[1].Value, 350, 350, 1));
  EXPECT_EQ(BitsOverlap(smallBits, 300, 300, largeBits, 350, 350), 0);
  EXPECT_EQ(PlacedAfterOverlap(smallBits, 300, 300, largeBits, 350, 350), smallOutline);

  // Where the outlines cross, apart, or the other way round, as the raster test.
  for (const auto& [dx, dy] : {std::pair{100, 0}, {0, -112}, {130, 0}, {0, 200}}) {
    EXPECT_EQ(PlacedAfterOverlap(smallBits, 300, 300, largeBits, 300 + dx, 300 + dy),
              BitsOverlap(smallBits, 300, 300, largeBits, 300 + dx, 300 + dy))
        << dx << ", " << dy;
  }
  EXPECT_EQ(PlacedAfterOverlap(largeBits, 350, 350, smallBits, 300, 300),
            BitsOverlap(largeBits, 350, 350, smallBits, 300, 300));
  EXPECT_GT(BitsOverlap(largeBits, 350, 350, smallBits, 300, 300), 0);
}

/// The cells every pair shares, counted afresh, the earlier of each pair by index.
std::int64_t FreshTotal(const std::vector<TShapeBits>& bits, const std::vector<TItemPosition>& at) {
  std::int64_t total = 0;
  for (std::size_t a = 0; a < at.size(); ++a) {
    for (std::size_t b = a + 1; b < at.size(); ++b) {
      total += PlacedAfterOverlap(bits[a], at[a].X, at[a].Y, bits[b], at[b].X, at[b].Y);
    }
  }
  return total;
}

/// The weighted overlap of object `k` with every other while every pair's
/// weight is 1: each pair's cells times the two objects' sizes, the square
/// root of each area as a part of the mean one.
double FreshWeighted(const std::vector<TShapeBits>& bits, const std::vector<TItemPosition>& at,
                     const std::vector<double>& areas, std::size_t k) {
  double meanSize = 0;
  for (const double area : areas) meanSize += std::sqrt(area) / static_cast<double>(areas.size());
  double sum = 0;
  for (std::size_t j = 0; j < at.size(); ++j) {
    if (j == k) continue;
    const std::size_t a = std::min(j, k);
    const std::size_t b = std::max(j, k);
    sum += PlacedAfterOverlap(bits[a], at[a].X, at[a].Y, bits[b], at[b].X, at[b].Y) * std::sqrt(areas[k]) *
           std::sqrt(areas[j]) / (meanSize * meanSize);
  }
  return sum;
}

TEST(OverlapLayout, KeepsEveryPairsOverlapAsObjectsMoveAndWeighsThePairsThatStayOverlapping) {
  TNestEngineState state;
  RunShapes(state);
  constexpr int Items = 8;
  // One rotation per object keeps the fresh count simple.
  std::vector<TShapeBits> bits;
  TShapeStamp stamp;
  for (int item = 0; item < Items; ++item) bits.push_back(BuildShapeBits(state, item + 1, 1, stamp));
  std::mt19937_64 random(7);
  std::uniform_int_distribution<Integer> near(200, 320);
  std::vector<TItemPosition> at(Items);
  for (TItemPosition& position : at) position = {1, near(random), near(random)};
  // Objects of unequal sizes: 1, 4, 9, … mm².
  std::vector<double> areas;
  for (int item = 0; item < Items; ++item) areas.push_back((item + 1.0) * (item + 1.0));
  TOverlapLayout layout(Items, [&](int item, int) -> const TShapeBits& { return bits[item]; }, at, areas);
  constexpr double NoLimit = std::numeric_limits<double>::infinity();
  for (int move = 0; move < 60; ++move) {
    const auto item = static_cast<int>(random() % Items);
    at[item] = {1, near(random), near(random)};
    layout.Move(item, at[item]);
    ASSERT_EQ(layout.TotalOverlap(), FreshTotal(bits, at)) << "move " << move;
    std::int64_t sum = 0;
    for (int k = 0; k < Items; ++k) {
      sum += layout.Overlap(k);
      // Every weight is still 1: only the sizes weigh.
      const double weighted = layout.WeightedOverlap(k, at[k], NoLimit);
      const double expected = FreshWeighted(bits, at, areas, static_cast<std::size_t>(k));
      EXPECT_NEAR(weighted, expected, 1e-9 * (1 + expected)) << "object " << k;
    }
    EXPECT_EQ(sum, 2 * layout.TotalOverlap());
  }
  ASSERT_GT(layout.TotalOverlap(), 0) << "objects this close overlap";
  layout.RaiseWeights();
  for (int k = 0; k < Items; ++k) {
    const double weighted = layout.WeightedOverlap(k, at[k], NoLimit);
    if (layout.Overlap(k) > 0) {
      EXPECT_GE(weighted, 1.1 * FreshWeighted(bits, at, areas, static_cast<std::size_t>(k)) * (1 - 1e-9));
      // Past the limit the sum stops as it stands, never below it.
      const double limited = layout.WeightedOverlap(k, at[k], 0.5);
      EXPECT_GT(limited, 0.5);
      EXPECT_LE(limited, weighted);
    }
  }
  // Apart, every object weighs nothing however its pairs were weighed.
  for (int k = 0; k < Items; ++k) layout.Move(k, {1, 1000 + 400 * Integer{k}, 1000});
  EXPECT_EQ(layout.TotalOverlap(), 0);
}

TEST(StripCompression, ShortensTheRunsLayoutAndTheEngineStampsItSound) {
  TNestEngineState state;
  RunShapes(state);
  const TLayoutScore plain = ScoreLayout(state);
  TStripCompression search(state, StartCandidate(state), 11);
  TStripCompression again(state, StartCandidate(state), 11);
  const std::atomic<bool> stop{false};
  int shorter = 0;
  for (int k = 0; k < 300; ++k) {
    const Integer strip = *search.StripLength();
    const Integer best = search.BestScore()->UsedLength;
    ASSERT_TRUE(search.Step(stop));
    ASSERT_TRUE(again.Step(stop));
    // A new best layout lies within the strip it was found on, and the next
    // strip is shorter still.
    if (search.BestScore()->UsedLength != best) {
      EXPECT_LE(search.BestScore()->UsedLength, strip);
      ++shorter;
    }
    ASSERT_TRUE(search.StripLength());
    ASSERT_LT(*search.StripLength(), search.BestScore()->UsedLength);
  }
  EXPECT_GT(shorter, 0);
  ASSERT_TRUE(search.BestScore());
  EXPECT_EQ(search.BestScore()->Unplaced, 0);
  EXPECT_LT(search.BestScore()->UsedLength, plain.UsedLength);
  TNestEngineState stamped = state;
  TNestEngineState stampedAgain = state;
  TQuietHost host;
  StampLayout(stamped, host, search.BestCandidate(), search.BestPlaces());
  StampLayout(stampedAgain, host, again.BestCandidate(), again.BestPlaces());
  EXPECT_EQ(test::PlacementsText(stamped), test::PlacementsText(stampedAgain))
      << "the same seed and steps, the same layout";
  EXPECT_EQ(ScoreLayout(stamped), *search.BestScore());
  (void)test::ExpectSoundPlacements(stamped, {state.NestParams.MinDistance / 2.0, 1.0});
  const std::atomic<bool> stopped{true};
  EXPECT_FALSE(search.Step(stopped));
  EXPECT_EQ(search.Steps(), 300U);
}

// Squares side by side in one row: no square fits on a shorter strip at any
// rotation, so there is nothing to compress, and the search says so at once
// rather than taking empty steps while the other searches work.
TEST(StripCompression, EndsAtOnceWhenNoShorterStripHoldsEveryObject) {
  const test::TTempFolder folder;
  std::string drawing = "%!PS-Adobe-3.0\n";
  for (int k = 0; k < 4; ++k) drawing += test::FilledRectangle(80.0 * k, 0, 50, 50);
  TNestEngineState state;
  RunOnSheet(state, folder.Write("row.ai", drawing), 300);
  ASSERT_EQ(state.NestShapes.Count, 4);
  ASSERT_LT(ScoreLayout(state).UsedLength, 60) << "one row";

  TStripCompression search(state, StartCandidate(state), 11);
  EXPECT_FALSE(search.StripLength());
  const std::atomic<bool> stop{false};
  EXPECT_FALSE(search.Step(stop));
  EXPECT_EQ(search.Steps(), 0U);
  EXPECT_EQ(*search.BestScore(), ScoreLayout(state));
}

// On dagli the rasters let pieces come closer than the outline check allows
// now and then (it keeps them half the distance apart plus 0.2 mm): such a
// layout is refused and the search goes on, and every layout it keeps
// keeps that margin.
TEST(StripCompression, KeepsOnlyLayoutsTheTrueOutlinesAllow) {
  if (const auto missing = test::MissingShared("benchmarks/esicup-ai/dagli.ai")) GTEST_SKIP() << *missing;
  TNestEngineState state;
  TQuietHost host;
  LoadAIFile(state, test::SharedFolder() / "benchmarks/esicup-ai/dagli.ai", host);
  TRunControls controls;
  controls.Media_Width = 1000;
  controls.Media_Height = 15000;
  controls.Distance = 2;
  controls.Rotate_90 = 2;
  ASSERT_TRUE(RunNest(state, host, controls, BuiltInLanguageTables(), {.Seed = 1}));
  TStripCompression search(state, StartCandidate(state), ChainSeed(1, 1));
  const std::atomic<bool> stop{false};
  int kept = 0;
  for (int k = 0; k < 2000; ++k) {
    const Integer best = search.BestScore()->UsedLength;
    ASSERT_TRUE(search.StripLength());
    const Integer strip = *search.StripLength();
    ASSERT_TRUE(search.Step(stop));
    if (search.BestScore()->UsedLength == best) continue;
    ++kept;
    EXPECT_LE(search.BestScore()->UsedLength, strip);
    TNestEngineState stamped = state;
    StampLayout(stamped, host, search.BestCandidate(), search.BestPlaces());
    ASSERT_EQ(ScoreLayout(stamped), *search.BestScore());
    (void)test::ExpectSoundPlacements(stamped, {state.NestParams.MinDistance / 2.0 + 0.15, 1.0});
  }
  EXPECT_GT(kept, 0);
}

}  // namespace
}  // namespace rirezod
