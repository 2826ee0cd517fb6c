/*
 * Checks a nesting run from the choice of each shape's outline to the reset of its results.
 * Hand-built shapes carry three outline sets with different Left values, so the Left found in the
 * working outline `Sbp` tells which set SelectOutlineLevel copied. The RunNest tests go through
 * the whole run with a recording host and look at the state, the messages and the return value.
 * Fixed seeds are passed where a run is expected to go through to placement.
 */
#include "run/NestRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>

#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

/// A subpath of one outline set, told apart by its rectangle's Left.
TNestSbpOneRec Subpath(double left, int nodes) {
  // With `nodes` 0 the subpath is a bare rectangle, as in the sets of levels 2 and 3.
  TNestSbpOneRec sbp;
  sbp.Attr = 257;
  sbp.Rect = {left, left + 10, 0, 10};
  sbp.NodeCount = nodes;
  sbp.Node.resize(nodes);
  return sbp;
}

/// A shape as the reader leaves it: level 1 has two subpaths (Left 1, 2),
/// level 2 two rectangles (Left 21, 22), level 3 one rectangle (Left 31).
TNestOneRec ReadShape() {
  TNestOneRec shape;
  shape.UserAttr = UserAttrDefault;
  // No level has this number, so the first selection cannot be mistaken for a repeated request and
  // has to copy a set.
  shape.SbpLastFillType = -1;
  shape.AnalyzeVal = 1;
  shape.SbpBezAdded = shape.SbpRecAdded = shape.SbpComAdded = true;
  shape.SbpBezCount = 2;
  shape.SbpBez = {Subpath(1, 4), Subpath(2, 7)};
  shape.SbpRecCount = 2;
  shape.SbpRec = {Subpath(21, 0), Subpath(22, 0)};
  shape.SbpComCount = 1;
  shape.SbpCom = {Subpath(31, 0)};
  return shape;
}

TNestEngineState StateWith(std::vector<TNestOneRec> shapes) {
  TNestEngineState state;
  state.NestShapes.Count = static_cast<Word>(shapes.size());
  // Element 0 stays unused: shape n is at index n, and Count leaves the extra element out.
  state.NestShapes.Shape.resize(1);
  for (auto& shape : shapes) state.NestShapes.Shape.push_back(std::move(shape));
  return state;
}

// Gives 1 for level 1, 21 for level 2 and 31 for level 3. An outline must have been selected
// before, as `Sbp` is empty until then.
double WorkingLeft(const TNestEngineState& state, int shape) {
  return state.NestShapes.Shape[shape].Sbp[1].Rect.Left;
}

TEST(SelectOutlineLevel, TheShapesOwnLevelTheContainerAndTheWindowDecide) {
  struct Case {
    const char* name;
    int userAttr;
    int approximation;
    double expectedLeft;
    int expectedCount;
  };
  // In the shape's attributes 0x20 asks for level 1, 0x30 for level 2 and 0x40 for level 3, while
  // 0x10 or no level bits leave the choice to the window. So 0x141 gives Left 31 although the
  // window asks for level 1, and 0x1141, which adds the container bit 0x1000, gives Left 1
  // although its own level bits ask for level 3.
  const Case cases[] = {
      {"Auto in the window uses AnalyzeVal", UserAttrDefault, 0, 1, 2},
      {"the window's Middle", UserAttrDefault, 2, 21, 2},
      {"the window's Draft", UserAttrDefault, 3, 31, 1},
      {"level bits 0 follow the window like 16", 0x101, 3, 31, 1},
      {"the shape's own High", 0x121, 3, 1, 2},
      {"the shape's own Low", 0x141, 1, 31, 1},
      {"the container always gets level 1", 0x1141, 3, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestOneRec shape = ReadShape();
    shape.UserAttr = c.userAttr;
    // The state gets a copy of the shape, so the attributes must be set before this line.
    TNestEngineState state = StateWith({shape});
    state.NestParams.Approximation = static_cast<Word>(c.approximation);
    SelectOutlineLevel(state);
    EXPECT_EQ(state.NestShapes.Shape[1].SbpCount, c.expectedCount);
    EXPECT_EQ(WorkingLeft(state, 1), c.expectedLeft);
  }
}

TEST(SelectOutlineLevel, CopiesDeeplyAndExactlyNodeCountNodes) {
  TNestEngineState state = StateWith({ReadShape()});
  state.NestShapes.Shape[1].SbpBez[2].Node.resize(20);  // more room than NodeCount
  SelectOutlineLevel(state);
  TNestOneRec& shape = state.NestShapes.Shape[1];
  // The list counts from 1, so its size equals the number of its last subpath; the check stops the
  // test before Sbp[2] is read from a shorter list.
  ASSERT_EQ(shape.Sbp.size(), 2u);
  EXPECT_EQ(shape.Sbp[2].Node.size(), 7u);
  shape.Sbp[1].Rect.Left = 99;
  EXPECT_EQ(shape.SbpBez[1].Rect.Left, 1);  // the source set is not changed
}

TEST(SelectOutlineLevel, AMissingSetFallsBackAndTheRequestIsRemembered) {
  TNestOneRec shape = ReadShape();
  shape.UserAttr = 0x121;  // "High"
  shape.SbpBezAdded = false;
  TNestEngineState state = StateWith({shape});
  SelectOutlineLevel(state);
  EXPECT_EQ(WorkingLeft(state, 1), 21);  // level 2 instead
  // The level asked for is remembered, not level 2, which was used in its place. Otherwise the
  // next call would see a new request and copy again.
  EXPECT_EQ(state.NestShapes.Shape[1].SbpLastFillType, 1);

  // With level 2 gone as well, a fresh copy could only come from level 3 and give 31. The mark 77
  // survives only if nothing is copied.
  state.NestShapes.Shape[1].SbpRecAdded = false;
  state.NestShapes.Shape[1].Sbp[1].Rect.Left = 77;  // marks the working outline
  SelectOutlineLevel(state);
  EXPECT_EQ(WorkingLeft(state, 1), 77) << "the same request reuses the working outline";

  // The request changes from level 1 to level 2, so the working outline is chosen anew, and the
  // missing level 2 falls back to level 3.
  state.NestShapes.Shape[1].UserAttr = 0x131;  // "Middle", whose set is missing now too
  SelectOutlineLevel(state);
  EXPECT_EQ(WorkingLeft(state, 1), 31);
  EXPECT_EQ(state.NestShapes.Shape[1].SbpLastFillType, 2);
}

TEST(RunNest, WithoutShapesSaysLoadFileFirst) {
  TNestEngineState state;
  test::TRecordingHost host;
  EXPECT_FALSE(RunNest(state, host, {}, BuiltInLanguageTables()));
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Load file first!"}));
  // The run turns back before it takes over the window's controls, so the media width keeps its
  // initial value.
  EXPECT_EQ(state.NestParams.MediaWidth, 0) << "nothing else changes";
}

TEST(RunNest, ARunOverAHandBuiltListSelectsEveryOutlineAndCompletes) {
  TNestEngineState state = StateWith({ReadShape(), ReadShape()});
  // The shape's own level bits ask for level 3, so the two shapes must end with different
  // outlines, Left 1 and Left 31.
  state.NestShapes.Shape[2].UserAttr = 0x141;
  state.NestError = true;  // left from an earlier run
  state.NestShapes.Shape[1].Place.placed = true;
  test::TRecordingHost host;
  TRunControls controls;
  controls.Media_Width = 1250;
  EXPECT_TRUE(RunNest(state, host, controls, BuiltInLanguageTables(), {.Seed = 7}));
  EXPECT_FALSE(state.RunActive);
  EXPECT_FALSE(state.NestError);
  EXPECT_EQ(state.NestParams.MediaWidth, 1250);
  EXPECT_EQ(WorkingLeft(state, 1), 1);
  EXPECT_EQ(WorkingLeft(state, 2), 31);
  EXPECT_TRUE(host.messages.empty());
}

/// A host under which memory runs out in the middle of the placement.
class TMemoryRunsOutHost : public test::TRecordingHost {
 public:
  // The run asks the host this while it places shapes, so the exception comes up from inside the
  // placement, when the first sheet already exists.
  bool StopRequested() override { throw std::bad_alloc(); }
};

TEST(RunNest, MemoryRunningOutIsReportedWithTheSheetsItHeld) {
  TNestEngineState state = StateWith({ReadShape(), ReadShape()});
  TMemoryRunsOutHost host;
  TRunControls controls;
  controls.Media_Width = 15000;
  controls.Media_Height = 12000;
  // True means that the run was started, not that it succeeded; the failure shows in NestError and
  // NestOutOfMemory.
  EXPECT_TRUE(RunNest(state, host, controls, BuiltInLanguageTables(), {.Seed = 1}));
  EXPECT_TRUE(state.NestError);
  EXPECT_TRUE(state.NestOutOfMemory);
  EXPECT_EQ(host.messages, (std::vector<std::string>{
                               "Out of memory while nesting on 1 sheet(s) of 15000 x 12000 mm.\r"
                               "A smaller media size or fewer colour sheets need less memory."}));

  // The same state is used again, to show that the flags of the failed run do not carry over.
  test::TRecordingHost plain;
  EXPECT_TRUE(RunNest(state, plain, {}, BuiltInLanguageTables(), {.Seed = 1}));
  EXPECT_FALSE(state.NestOutOfMemory) << "the next run starts afresh";
  EXPECT_TRUE(plain.messages.empty());
}

TEST(RunNest, AShapeWhoseRectanglesMissItsCentreIsPlacedInsideTheSheet) {
  // A thin curved sliver: once simplified, its nodes lie to one side of the
  // centre of its bounding box at every rotation, so the search's columns run
  // the centre cell past the sheet's edge, where the sheet counts as walled.
  TNestEngineState state;
  test::TRecordingHost host;
  LoadAIFile(state, test::TestDataFolder() / "run" / "thin-sliver.ai", host);
  ASSERT_EQ(state.NestShapes.Count, 1);
  // The second width runs on the state the first one left, so a repeated run is covered too.
  for (double width : {60.0, 1000.0}) {
    TRunControls controls;
    controls.Media_Width = width;
    controls.Media_Height = 60;
    EXPECT_TRUE(RunNest(state, host, controls, BuiltInLanguageTables(), {.Seed = 1}));
    EXPECT_FALSE(state.NestError) << "width " << width;
    const TNestOneRec& shape = state.NestShapes.Shape[1];
    ASSERT_TRUE(shape.Place.placed) << "width " << width;
    const TBooleanMatrix& sheet = state.NestBlocks.Item[shape.Place.sheetNo].m;
    for (const TNestNode& node : shape.Sbp[1].Node) {
      // Node coordinates are offsets from the shape's centre cell, so adding the placement gives
      // the cell on the sheet. The centre itself may lie outside.
      EXPECT_TRUE(sheet.Contains(shape.Place.x + node.x, shape.Place.y + node.y))
          << "width " << width << ": node " << node.x << ", " << node.y;
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
  }
}

TEST(RunNest, RealDrawingsNestWithoutAnInternalError) {
  if (const auto missing = test::MissingShared("fixtures/real")) GTEST_SKIP() << *missing;
  const std::filesystem::path real = test::SharedFolder() / "fixtures" / "real";
  for (const auto& entry : std::filesystem::directory_iterator(real)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".ai" && extension != ".eps") continue;
    SCOPED_TRACE(entry.path().filename().string());
    TNestEngineState state;
    test::TRecordingHost host;
    LoadAIFile(state, entry.path(), host);
    // RunNest returns false for a state without shapes, which would fail the check below.
    if (state.NestShapes.Count == 0) continue;
    EXPECT_TRUE(RunNest(state, host, {}, BuiltInLanguageTables(), {.Seed = 1}));
    EXPECT_FALSE(state.NestError) << "stage " << state.NestErrorStage;
  }
}

TEST(RunNest, DoesNothingWhileARunIsActive) {
  TNestEngineState state = StateWith({ReadShape()});
  state.RunActive = true;
  test::TRecordingHost host;
  EXPECT_FALSE(RunNest(state, host, {}, BuiltInLanguageTables()));
  // A run that went ahead would have selected an outline and left 2 here.
  EXPECT_EQ(state.NestShapes.Shape[1].SbpCount, 0);
  EXPECT_TRUE(host.messages.empty());
}

TEST(RunNest, TellsTheHostWhenASortOutRunsAndNotWhenAContainerTurnsItOff) {
  TRunControls controls;
  controls.Genetics_Check = true;
  struct TCase {
    int secondShapeAttr;
    int sortOutStarts;
  };
  // The container attribute on one shape is enough to turn the sort-out off for the whole run,
  // though the controls ask for it.
  for (const TCase& c : {TCase{UserAttrDefault, 1}, TCase{UserAttrDefault | UserAttrContainer, 0}}) {
    TNestEngineState state = StateWith({ReadShape(), ReadShape()});
    state.NestShapes.Shape[2].UserAttr = c.secondShapeAttr;
    test::TRecordingHost host;
    EXPECT_TRUE(RunNest(state, host, controls, BuiltInLanguageTables(), {.Seed = 3}));
    EXPECT_EQ(host.sortOutStarts, c.sortOutStarts) << "attributes " << c.secondShapeAttr;
  }
  TNestEngineState state = StateWith({ReadShape()});
  test::TRecordingHost host;
  EXPECT_TRUE(RunNest(state, host, {}, BuiltInLanguageTables(), {.Seed = 3}));
  EXPECT_EQ(host.sortOutStarts, 0) << "sort-out not asked for";
}

TEST(InternalErrorMessage, BuiltFromEntries14And15) {
  EXPECT_EQ(InternalErrorMessage(BuiltInLanguageTables(), 48),
            "Внутренняя ошибка (48)\rНевозможно обработать объекты");
  const test::TTempFolder folder;
  // The entries come from the file here, so the message must follow the loaded tables and not the
  // built-in texts.
  const auto file = folder.Write("LangR5.ini", "[Errors]\n014=Internal error\n015=Cannot nest\n");
  EXPECT_EQ(InternalErrorMessage(LoadLanguageTables(file), 16), "Internal error (16)\rCannot nest");
}

TEST(ResetRun, ClearsTheResultsButKeepsTheOldPosition) {
  TNestEngineState state = StateWith({ReadShape()});
  TNestPlacedShape& place = state.NestShapes.Shape[1].Place;
  place = {.x = 51, .y = 26, .a = 1.5, .AngC = 2, .EnableToPlace = true, .placed = true,
           .sheetNo = 3, .VeryMinY = 4};
  state.NestBlocks.Count = 1;
  state.NestBlocks.Item.resize(2);
  state.NestErrorStage = 64;
  ResetRun(state);
  const TNestOneRec& shape = state.NestShapes.Shape[1];
  EXPECT_FALSE(shape.Place.placed);
  EXPECT_FALSE(shape.Place.EnableToPlace);
  EXPECT_EQ(shape.Place.sheetNo, 0);
  EXPECT_EQ(shape.Place.VeryMinY, 0);
  EXPECT_EQ(shape.Place.x, 51);
  EXPECT_EQ(shape.Place.AngC, 2);
  // PlaceTemp was not set in this test: its 51 shows that the reset copies the cleaned placement
  // into it.
  EXPECT_EQ(shape.PlaceTemp.x, 51);
  EXPECT_FALSE(shape.PlaceTemp.placed);
  EXPECT_EQ(state.NestBlocks.Count, 0);
  EXPECT_EQ(state.NestErrorStage, 0);
}

}  // namespace
}  // namespace rirezod
