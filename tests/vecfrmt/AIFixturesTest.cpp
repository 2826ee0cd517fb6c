// The project's sample drawings and the real files of other programs in the
// shared folder: each is recognised and yields its objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

struct TFixture {
  const char* file;  ///< in examples/, or below fixtures/ of the shared folder
  bool shared;  ///< another program's file, in the shared folder
  int objects;  ///< top-level objects the reading rules give
  int singleContour;  ///< objects of one subpath
  int colours;  ///< distinct object colours
};

/// The counts follow the files' structure: the sample drawings as
/// examples/README.md lists them (the hidden layer dropped; an open line
/// painted with its stroke colour); real files as their groups, compound
/// paths and loose painted paths give, less one-point paths and guides.
const TFixture kFixtures[] = {
    {"sign-job.ai", false, 17, 8, 4},
    {"shapes.ai", false, 60, 47, 4},
    {"mixed.ai", false, 300, 190, 8},
    {"real/hjweide_logo.eps", true, 97, 87, 1},
    {"real/rug_logo.eps", true, 3, 1, 1},
    {"real/maciossek_logo.eps", true, 2, 0, 2},
    {"real/mrbbp_custom_piece_ill8.ai", true, 52, 52, 1},
    {"real/cc_by-nc-sa.eps", true, 2, 0, 1},
    {"real/sk1_probe.ai", true, 1, 1, 1},
    {"real/tiger_ai1.eps", true, 239, 239, 37},
};

void PrintTo(const TFixture& fixture, std::ostream* out) { *out << fixture.file; }

class SampleDrawing : public ::testing::TestWithParam<TFixture> {};

TEST_P(SampleDrawing, LoadsEveryObjectWithConsistentRecords) {
  const TFixture& fixture = GetParam();
  const std::filesystem::path relative = std::filesystem::path("fixtures") / fixture.file;
  if (fixture.shared) {
    if (const auto missing = test::MissingShared(relative)) GTEST_SKIP() << *missing;
  }
  TNestEngineState state;
  test::TRecordingHost host;
  LoadAIFile(state, fixture.shared ? test::SharedFolder() / relative : test::Example(fixture.file), host);
  EXPECT_THAT(host.messages, ::testing::IsEmpty());
  ASSERT_EQ(state.NestShapes.Count, fixture.objects);

  int singleContour = 0;
  std::set<Integer> colours;
  TNestRect bounds = EmptyNestRect;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& shape = state.NestShapes.Shape[i];
    singleContour += shape.SbpBezCount == 1 ? 1 : 0;
    colours.insert(shape.Original.Color);
    ASSERT_EQ(shape.SbpRecCount, shape.SbpBezCount);
    // Each set holds its subpaths and nothing else.
    ASSERT_EQ(shape.SbpBez.size(), static_cast<std::size_t>(shape.SbpBezCount));
    ASSERT_EQ(shape.SbpRec.size(), static_cast<std::size_t>(shape.SbpRecCount));
    ASSERT_EQ(shape.SbpComCount, 1);
    ASSERT_EQ(shape.SbpCom.size(), 1u);
    const TNestRect& whole = shape.SbpCom[1].Rect;
    for (int j = 1; j <= shape.SbpBezCount; ++j) {
      const TNestRect& part = shape.SbpRec[j].Rect;
      EXPECT_TRUE(part.Left >= whole.Left && part.Right <= whole.Right &&
                  part.Bottom >= whole.Bottom && part.Top <= whole.Top);
      EXPECT_EQ(shape.SbpBez[j].Center.x, static_cast<Integer>(shape.Original.CenterX * 10000));
    }
    EXPECT_EQ(shape.Original.Width, whole.Right - whole.Left);
    bounds = {std::min(bounds.Left, whole.Left), std::max(bounds.Right, whole.Right),
              std::min(bounds.Bottom, whole.Bottom), std::max(bounds.Top, whole.Top)};
  }
  EXPECT_EQ(singleContour, fixture.singleContour);
  EXPECT_EQ(static_cast<int>(colours.size()), fixture.colours);
  EXPECT_EQ(state.DrawingBounds.Rect.Left, bounds.Left);
  EXPECT_EQ(state.DrawingBounds.Rect.Top, bounds.Top);
  EXPECT_EQ(state.DrawingBounds.Width, bounds.Right - bounds.Left);
  EXPECT_EQ(state.DrawingBounds.Height, bounds.Top - bounds.Bottom);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SampleDrawing, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<TFixture>& param) {
                           std::string name = param.param.file;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(SampleDrawing, TheDrawingLiesWithinItsBoundingBoxComment) {
  // sign-job.ai: %%BoundingBox: 28 28 3294 808, in points.
  TNestEngineState state;
  test::TRecordingHost host;
  LoadAIFile(state, test::Example("sign-job.ai"), host);
  const double mm = 0.352777777777;
  EXPECT_GE(state.DrawingBounds.Rect.Left, std::trunc(28 * mm));
  EXPECT_GE(state.DrawingBounds.Rect.Bottom, std::trunc(28 * mm));
  EXPECT_LE(state.DrawingBounds.Rect.Right, 3294 * mm);
  EXPECT_LE(state.DrawingBounds.Rect.Top, 808 * mm);
  EXPECT_GT(state.DrawingBounds.Rect.Right, 3293 * mm - 1);
  EXPECT_GT(state.DrawingBounds.Rect.Top, 807 * mm - 1);
}

}  // namespace
}  // namespace rirezod
