// The sample drawings of the shared folder, generated ones and real files
// of other programs: each is recognised and yields its objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <set>
#include <string>

#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

struct TFixture {
  const char* file;  ///< below fixtures/
  int objects;  ///< top-level objects the reading rules give
  int singleContour;  ///< objects of one subpath
  int colours;  ///< distinct object colours
};

/// The counts follow the files' structure: generated files as their README
/// lists them (hidden layers dropped; "B" paints with the stroke colour);
/// real files as their groups, compound paths and loose painted paths give,
/// less one-point paths and guides.
const TFixture kFixtures[] = {
    {"letters-10.ai", 10, 7, 2},
    {"letters-200.ai", 200, 139, 2},
    {"words-40.ai", 40, 0, 3},
    {"shapes-5.ai", 5, 4, 4},
    {"shapes-150.ai", 150, 131, 5},
    {"mixed-300.ai", 300, 179, 4},
    {"real/hjweide_logo.eps", 97, 87, 1},
    {"real/rug_logo.eps", 3, 1, 1},
    {"real/maciossek_logo.eps", 2, 0, 2},
    {"real/mrbbp_custom_piece_ill8.ai", 52, 52, 1},
    {"real/cc_by-nc-sa.eps", 2, 0, 1},
    {"real/sk1_probe.ai", 1, 1, 1},
    {"real/tiger_ai1.eps", 239, 239, 37},
};

void PrintTo(const TFixture& fixture, std::ostream* out) { *out << fixture.file; }

class SharedFixture : public ::testing::TestWithParam<TFixture> {};

TEST_P(SharedFixture, LoadsEveryObjectWithConsistentRecords) {
  const TFixture& fixture = GetParam();
  TNestEngineState state;
  test::TRecordingHost host;
  LoadAIFile(state, test::SharedFolder() / "fixtures" / fixture.file, host);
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

INSTANTIATE_TEST_SUITE_P(Fixtures, SharedFixture, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<TFixture>& param) {
                           std::string name = param.param.file;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(SharedFixture, TheDrawingLiesWithinItsBoundingBoxComment) {
  // shapes-5.ai: %%BoundingBox: 28 28 1606 629, in points.
  TNestEngineState state;
  test::TRecordingHost host;
  LoadAIFile(state, test::SharedFolder() / "fixtures" / "shapes-5.ai", host);
  const double mm = 0.352777777777;
  EXPECT_GE(state.DrawingBounds.Rect.Left, std::trunc(28 * mm));
  EXPECT_GE(state.DrawingBounds.Rect.Bottom, std::trunc(28 * mm));
  EXPECT_LE(state.DrawingBounds.Rect.Right, 1606 * mm);
  EXPECT_LE(state.DrawingBounds.Rect.Top, 629 * mm);
  EXPECT_GT(state.DrawingBounds.Rect.Right, 1605 * mm - 1);
  EXPECT_GT(state.DrawingBounds.Rect.Top, 628 * mm - 1);
}

}  // namespace
}  // namespace rirezod
