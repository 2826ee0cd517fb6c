// Whole runs on the sample drawings, checked with the tests' own geometry: the
// Bézier outlines as read, turned and moved to their placed positions, must
// lie inside their sheets (1 mm of the raster's rounding allowed), keep half
// the minimum distance from each other and never lie in another shape's
// filled area.
// Each run must also give exactly the placements recorded for it in
// tests/data/placement, so that making the engine faster changes no result
// (RIREZOD_UPDATE_REFERENCE=1 rewrites them after an intended change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TrueOutlines.h"
#include "lang/TranslateForm.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

void ExpectReferencePlacements(const TNestEngineState& state, const std::string& drawing) {
  const std::filesystem::path file =
      test::TestDataFolder() / "placement" / (std::filesystem::path(drawing).stem().string() + ".placements");
  const std::string actual = test::PlacementsText(state);
  if (const char* update = std::getenv("RIREZOD_UPDATE_REFERENCE"); update != nullptr && *update == '1') {
    std::ofstream(file, std::ios::binary) << actual;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "no reference placements " << file;
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str());
}

class TSilentHost : public test::TRecordingHost {
 public:
  void ProgressChanged(int) override {}
};

struct TRunCase {
  const char* drawing;
  TRunControls controls;
  /// Above 1, other threads help the run (see TRunOptions::Threads).
  int threads = 1;
};

/// Reads and nests one drawing; checks its placements against the reference,
/// and every placed shape against its sheet and every other placed shape on it.
void CheckRun(const TRunCase& c) {
  SCOPED_TRACE(c.drawing);
  TNestEngineState state;
  TSilentHost host;
  LoadAIFile(state, test::Example(c.drawing), host);
  ASSERT_GT(state.NestShapes.Count, 0);
  TRunOptions options{17};
  options.Threads = c.threads;
  ASSERT_TRUE(RunNest(state, host, c.controls, BuiltInLanguageTables(), options));
  ASSERT_FALSE(state.NestError);
  int placed = 0;
  for (int i = 1; i <= state.NestShapes.Count; ++i) placed += state.NestShapes.Shape[i].Place.placed ? 1 : 0;
  EXPECT_GT(placed, state.NestShapes.Count * 9 / 10);
  ExpectReferencePlacements(state, c.drawing);
  (void)test::ExpectSoundPlacements(state, {state.NestParams.MinDistance / 2.0, 1.0});
}

TRunControls Controls(double width, double height, double distance, bool sortOut = false, int rotate = 0) {
  TRunControls controls;
  controls.Media_Width = width;
  controls.Media_Height = height;
  controls.Distance = distance;
  controls.Genetics_Check = sortOut;
  controls.Genetics_Mutation = 3;
  controls.Rotate_90 = rotate;
  return controls;
}

TEST(Nesting, PlacedOutlinesStayOnTheirSheetsAndApartOnASignJob) {
  CheckRun({"sign-job.ai", Controls(500, 1000, 2)});
}

TEST(Nesting, PlacedOutlinesStayOnTheirSheetsAndApartOnShapesWithSortOut) {
  CheckRun({"shapes.ai", Controls(600, 800, 3, true)});
}

TEST(Nesting, PlacedOutlinesStayOnTheirSheetsAndApartOnLettersWordsAndLogos) {
  CheckRun({"mixed.ai", Controls(1250, 2500, 5, false, 1)});
}

TEST(Nesting, TheLookAheadOfThePlainRunPlacesExactlyAsOneThread) {
  // The shapes' true areas, built ahead on another thread, decide here too.
  CheckRun({"sign-job.ai", Controls(500, 1000, 2), 2});
  CheckRun({"mixed.ai", Controls(1250, 2500, 5, false, 1), 2});
}

/// A square of `side` mm with its lower-left corner at (x, y) mm, painted by
/// "f", which closes it: its last point does not repeat its first.
std::string SquareClosedByPainting(double x, double y, double side) {
  const auto point = [](double mm) { return std::to_string(mm / 0.352777777777); };
  return point(x) + " " + point(y) + " m\n" + point(x + side) + " " + point(y) + " l\n" +
         point(x + side) + " " + point(y + side) + " l\n" + point(x) + " " + point(y + side) + " l\nf\n";
}

TEST(Nesting, NothingIsNestedInsideASquareClosedByItsPaintingOperator) {
  std::string drawing = "%!PS-Adobe-3.0\n";
  for (int k = 0; k < 3; ++k) drawing += SquareClosedByPainting(150.0 * k, 0, 120);
  for (int k = 0; k < 150; ++k) drawing += SquareClosedByPainting(10.0 * (k % 15), 200 + 10.0 * (k / 15), 6);
  const test::TTempFolder folder;
  TNestEngineState state;
  TSilentHost host;
  LoadAIFile(state, folder.Write("squares.ai", drawing), host);
  ASSERT_EQ(state.NestShapes.Count, 153);
  ASSERT_TRUE(RunNest(state, host, Controls(300, 1000, 2), BuiltInLanguageTables(), {TRunOptions{1}}));
  ASSERT_FALSE(state.NestError);
  (void)test::ExpectSoundPlacements(state, {state.NestParams.MinDistance / 2.0, 1.0});
}

}  // namespace
}  // namespace rirezod
