// A whole job: read a sample drawing, nest it, save the result and read the
// file back: every placed shape comes back where the placement put it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultFixtures.h"
#include "lang/TranslateForm.h"
#include "run/NestRun.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct TNestedDrawing {
  const char* file;  ///< in examples/
  std::vector<int> leftOut;  ///< shapes whose "Nest" is switched off
  int unplaced;  ///< those and the ones wider than the media
};

void PrintTo(const TNestedDrawing& drawing, std::ostream* out) { *out << drawing.file; }

class NestedDrawing : public ::testing::TestWithParam<TNestedDrawing> {};

TEST_P(NestedDrawing, ReadsBackEveryPlacedShapeWhereThePlacementPutIt) {
  const TNestedDrawing& drawing = GetParam();
  TNestEngineState state;
  test::TRecordingHost host;
  LoadAIFile(state, test::Example(drawing.file), host);
  for (int i : drawing.leftOut) state.NestShapes.Shape.at(i).UserAttr &= ~UserAttrNest;
  ASSERT_TRUE(RunNest(state, host, TRunControls{}, BuiltInLanguageTables(), TRunOptions{1}));
  ASSERT_FALSE(state.NestError);
  std::vector<int> placed;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    if (state.NestShapes.Shape[i].Place.placed) placed.push_back(i);
  }
  ASSERT_EQ(placed.size() + drawing.unplaced, state.NestShapes.Count);

  const test::TTempFolder folder;
  test::TRecordingHost saveHost;
  ASSERT_TRUE(SaveResultAsAI(state, folder.Path() / "nested.ai", saveHost));
  if (drawing.unplaced == 0) {
    EXPECT_THAT(saveHost.messages, IsEmpty());
  } else {
    EXPECT_THAT(saveHost.messages,
                ElementsAre("Warning!\rNot all objects are nested!\r" +
                            std::to_string(drawing.unplaced) + " object(s) skiped!"));
  }
  const test::TReadBack back = test::ReadBack(folder.Path() / "nested.ai");
  EXPECT_THAT(back.host.messages, IsEmpty());
  ASSERT_EQ(back.state.NestShapes.Count, placed.size());
  for (std::size_t k = 0; k < placed.size(); ++k) {
    test::ExpectSavedShape(state, placed[k], back.state.NestShapes.Shape[k + 1]);
  }
}

INSTANTIATE_TEST_SUITE_P(SampleDrawings, NestedDrawing,
                         ::testing::Values(TNestedDrawing{"shapes.ai", {}, 0},
                                           TNestedDrawing{"sign-job.ai", {2, 5, 9}, 3},
                                           TNestedDrawing{"mixed.ai", {}, 0}));

}  // namespace
}  // namespace rirezod
