// The outline check against an oracle that only clips: its quick proof of an
// overlap must never change an answer, at any turn of the shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>

#include "lang/TranslateForm.h"
#include "placement/AddSheet.h"
#include "placement/ColumnSearch.h"
#include "placement/FilledArea.h"
#include "placement/InteriorRaster.h"
#include "placement/OutlineCheck.h"
#include "placement/PlacementFixtures.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

using ClipperLib::Path;
using ClipperLib::Paths;


using test::OverlapArea;

// The record keeps OptimalAngle in degrees while placements and probes use radians, so only the
// first term is converted: an OptimalAngle of 90 and an angle of 0 give pi / 2.
double Turn(const TNestOneRec& rec, double angle) { return rec.OptimalAngle * std::numbers::pi / 180 + angle; }

/// A drawing and the probes made beside each of its shapes.
struct TOracleCase {
  std::filesystem::path drawing;
  // Probes are made per fixed shape, not per drawing: 60 on a drawing of three shapes makes 180.
  int probes = 0;
};

class OutlineOracle : public testing::TestWithParam<TOracleCase> {};

// The sample shapes, and L shapes whose deepest points lie far from their centres.
INSTANTIATE_TEST_SUITE_P(Drawings, OutlineOracle,
                         testing::Values(TOracleCase{test::Example("shapes.ai"), 60},
                                         TOracleCase{test::TestDataFolder() / "placement" / "l-shapes.ai", 3000}));

TEST_P(OutlineOracle, AnswersAsTheClippingAloneDoesAtEveryTurn) {
  TNestEngineState state;
  test::TRecordingHost host;
  LoadAIFile(state, GetParam().drawing, host);
  TRunControls controls;
  // The run is here to prepare the shape records and NestParams. The place it gave each fixed
  // shape is overwritten below.
  ASSERT_TRUE(RunNest(state, host, controls, BuiltInLanguageTables(), TRunOptions{1}));
  ASSERT_GE(state.NestShapes.Count, 3);
  ASSERT_TRUE(host.messages.empty());

  std::mt19937 random(9);
  std::uniform_real_distribution<double> anyTurn(0, 2 * std::numbers::pi);
  int refused = 0;
  int fitting = 0;
  int refusedByInterior = 0;
  for (int fixed = 1; fixed <= state.NestShapes.Count; ++fixed) {
    // Pairs each shape with the next and wraps at the end: with three shapes the pairs are 1-2,
    // 2-3 and 3-1. The count asserted above keeps a shape from being paired with itself.
    const int moving = fixed % state.NestShapes.Count + 1;
    // Starts afresh for each pair, because the oracle clips against this one fixed shape alone. It
    // must also come before the fixed shape is recorded.
    BeginOutlineCheck(state);
    TNestPlacedShape& place = state.NestShapes.Shape[fixed].Place;
    place = {};
    place.placed = true;
    place.sheetNo = 1;
    place.x = 500;
    place.y = 500;
    place.a = anyTurn(random);
    RecordPlacedOutline(state, fixed);
    const TNestOneRec& fixedRec = state.NestShapes.Shape[fixed];
    const TNestOneRec& movingRec = state.NestShapes.Shape[moving];
    const Paths fixedArea = test::TurnedRings(FilledArea(fixedRec).Paths, Turn(fixedRec, place.a), 500, 500);
    // The whole clearance goes on the moving shape and the fixed one stays as it is, so "too
    // close" becomes a plain overlap of the two areas.
    const TOutlineArea grown =
        GrownArea(FilledArea(movingRec), state.OutlineCheck.Floor + 2 * FilledAreaChordTolerance);
    const auto fits = [&](double angle, Integer x, Integer y) {
      // Slivers count as fitting: an overlap of 9,999 in the paths' own area units still fits, one
      // of 10,000 does not.
      return OverlapArea(test::TurnedRings(grown.Paths, Turn(movingRec, angle), x, y), fixedArea) < 10'000;
    };
    // The column search on a free sheet raster, with the interior raster's
    // test alone: every row it passes over must be one the clipping refuses.
    const TBooleanMatrix freeSheet = EmptySheetRaster(state.NestParams);
    const TBooleanMatrix* interior = InteriorRaster(state, 1);
    ASSERT_NE(interior, nullptr);
    // Offsets of at most 60 either way from the fixed shape's 500, so that both fitting and
    // refused positions turn up.
    std::uniform_int_distribution<Integer> near(440, 560);
    for (int probe = 0; probe < GetParam().probes; ++probe) {
      const double angle = anyTurn(random);
      const Integer x = near(random);
      const Integer y = near(random);
      const bool expected = fits(angle, x, y);
      ASSERT_EQ(OutlineFits(state, moving, angle, x, y, 1), expected)
          << "shape " << moving << " beside " << fixed << " at " << x << ", " << y << " turned " << angle;
      (expected ? fitting : refused) += 1;

      const std::vector<TCellOffset> proofCells = InteriorTestCells(state, moving, angle);
      // The search covers the 60 rows on either side of the probe: for y = 500 it runs from 440 to
      // 560.
      const Integer ys = y - 60;
      TPlaneCells noCells;
      TInteriorTest test{interior, {}};
      BuildPlaneCells(proofCells, ys, freeSheet, test.Cells);
      // With no cells of its own and an empty sheet, the moving shape can be stopped only by the
      // interior test.
      const Integer row = FirstFreeRow(freeSheet, noCells, x, ys, ys, y + 60, test);
      // Steps by the stride, as the search does, and ends before the row it returned. That row is
      // not compared with the clipping: the interior test may miss an overlap, but must never
      // refuse a position that fits.
      for (Integer passed = ys; passed < row; passed += freeSheet.Stride()) {
        ASSERT_FALSE(fits(angle, x, passed))
            << "shape " << moving << " beside " << fixed << " refused at " << x << ", " << passed
            << " turned " << angle;
        ++refusedByInterior;
      }
    }
  }
  // Without these three counts the test could pass with nothing shown, for instance if every probe
  // fitted or the search never passed over a row.
  EXPECT_GT(refused, 20);
  EXPECT_GT(fitting, 20);
  EXPECT_GT(refusedByInterior, 20);
}

TEST(InteriorRasters, HoldTheInteriorsOfTheirOwnSheetsObjectsAfterARun) {
  // Small sheets, so that the objects spread over several; with sort-out the
  // attempts restore the rasters before the final pass records the winner.
  for (const bool sortOut : {false, true}) {
    SCOPED_TRACE(sortOut ? "sort-out" : "plain");
    TNestEngineState state;
    test::TRecordingHost host;
    LoadAIFile(state, test::Example("shapes.ai"), host);
    TRunControls controls;
    controls.Media_Width = 300;
    controls.Media_Height = 300;
    controls.Genetics_Check = sortOut;
    ASSERT_TRUE(RunNest(state, host, controls, BuiltInLanguageTables(), TRunOptions{1}));
    ASSERT_GE(state.NestBlocks.Count, 2);
    for (int sheet = 1; sheet <= state.NestBlocks.Count; ++sheet) {
      // Rebuilds the sheet's raster from the final placements alone, so a mark left behind by an
      // abandoned attempt, or one missing, shows as a difference.
      TBooleanMatrix expected = EmptySheetRaster(state.NestParams);
      for (int i = 1; i <= state.NestShapes.Count; ++i) {
        const TNestOneRec& rec = state.NestShapes.Shape[i];
        if (!rec.Place.placed || rec.Place.sheetNo != sheet) continue;
        MarkInterior(expected, InnerArea(FilledArea(rec)), Turn(rec, rec.Place.a), rec.Place.x, rec.Place.y);
      }
      // Two empty rasters would also compare equal, so the expected one must hold some interior
      // first.
      EXPECT_FALSE(expected == EmptySheetRaster(state.NestParams)) << "sheet " << sheet << " has no interior";
      const TBooleanMatrix* interior = InteriorRaster(state, sheet);
      ASSERT_NE(interior, nullptr) << "sheet " << sheet;
      EXPECT_TRUE(*interior == expected) << "sheet " << sheet;
    }
  }
}

}  // namespace
}  // namespace rirezod
