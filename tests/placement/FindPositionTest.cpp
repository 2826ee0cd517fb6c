#include <gtest/gtest.h>

#include "placement/AddSheet.h"
#include "placement/FindPosition.h"
#include "placement/PlacementFixtures.h"

namespace rirezod {
namespace {

TEST(FindPosition, PutsARectangleOnAnEmptySheetAtItsFirstCandidate) {
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(100, 50)}, 1000, 1000);
  const TNestRectInt rect = state.NestShapes.Shape[1].AnglesSRR.Item[1].Rect;
  ASSERT_EQ(rect.Left, -50);
  ASSERT_EQ(rect.Top, 25);
  AddSheet(state);
  Integer usedLength = 0;
  ASSERT_TRUE(FindPosition(state, 1, usedLength));
  const TNestPlacedShape& place = state.NestShapes.Shape[1].Place;
  EXPECT_EQ(place.x, 51);
  EXPECT_EQ(place.y, 26);
  EXPECT_EQ(place.sheetNo, 1);
  EXPECT_EQ(place.AngC, 1);
  EXPECT_EQ(place.VeryMinY, 1);
  EXPECT_EQ(usedLength, 51);
  EXPECT_EQ(state.NestBlocks.Count, 1);
  EXPECT_EQ(state.NestErrorStage, 64);  // compaction had no cell to try
}

TEST(FindPosition, CompactsBelowTheSearchGrid) {
  // Obstacles of 3 rows along the bottom or 3 columns along the left: the
  // grid finds the second grid row or column, compaction the first free cell.
  // Above a taller obstacle the first free grid row is the lowest possible.
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    int expectedX, expectedY;
  };
  const Case cases[] = {
      {"down", 1, 1, 100, 3, 6, 9},
      {"left", 1, 1, 3, 100, 9, 6},
      {"a tall obstacle, skipped in Steps up to its top", 1, 1, 100, 40, 6, 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state = test::PlacementState({test::PreparedRectangle(10, 10)}, 100, 100);
    AddSheet(state);
    test::Occupy(state.NestBlocks.Item[1].m, c.x0, c.y0, c.x1, c.y1);
    Integer usedLength = 0;
    ASSERT_TRUE(FindPosition(state, 1, usedLength));
    EXPECT_EQ(state.NestShapes.Shape[1].Place.x, c.expectedX);
    EXPECT_EQ(state.NestShapes.Shape[1].Place.y, c.expectedY);
  }
}

TEST(FindPosition, GoesRightOnlyWhenTheAlignMarginAllowsIt) {
  // A 12-column obstacle of h rows on the left holds the 10 × 10 square's
  // first column up; further right the square could sit at row 6.
  struct Case {
    const char* name;
    int obstacleTop;
    int align;
    int expectedX, expectedY;
  };
  const Case cases[] = {
      {"align 0 needs one Step lower: exactly that", 5, 0, 18, 6},
      {"align 1 needs a little more", 5, 1, 6, 11},
      {"align 200 needs 2 · top + Step lower: exactly that", 15, 200, 18, 6},
      {"a negative align counts as 0", 5, -20, 18, 6},
      {"align 200 with less room stays left", 10, 200, 6, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state = test::PlacementState({test::PreparedRectangle(10, 10)}, 200, 300);
    state.NestParams.AlignPercent = c.align;
    AddSheet(state);
    test::Occupy(state.NestBlocks.Item[1].m, 1, 1, 12, c.obstacleTop);
    Integer usedLength = 0;
    ASSERT_TRUE(FindPosition(state, 1, usedLength));
    EXPECT_EQ(state.NestShapes.Shape[1].Place.x, c.expectedX);
    EXPECT_EQ(state.NestShapes.Shape[1].Place.y, c.expectedY);
  }
}

TEST(FindPosition, JudgesEachColumnByTheAlignRuleOfTheLatestAcceptedPosition) {
  // Steps of obstacles: 15 rows high under the first columns, 5 rows from
  // column 13 on. The square is taken at row 21 over the first step, then at
  // row 11 further right, a Step lower than the align rule asks there; further
  // right still, row 11 again is no lower, so the position stays at column 18.
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(10, 10)}, 200, 300);
  state.NestParams.AlignPercent = 0;
  AddSheet(state);
  test::Occupy(state.NestBlocks.Item[1].m, 1, 1, 12, 15);
  test::Occupy(state.NestBlocks.Item[1].m, 13, 1, 199, 5);
  Integer usedLength = 0;
  ASSERT_TRUE(FindPosition(state, 1, usedLength));
  EXPECT_EQ(state.NestShapes.Shape[1].Place.x, 18);
  EXPECT_EQ(state.NestShapes.Shape[1].Place.y, 11);
}

TEST(FindPosition, PrefersTheRotationWithTheLowestTopEdge) {
  // A 60 × 20 bar with 4 rotations: standing it would reach row 61, lying 21.
  TNestEngineState state =
      test::PlacementState({test::PreparedShape({test::RectanglePolygon(20, 60)}, 4)}, 300, 300);
  AddSheet(state);
  Integer usedLength = 0;
  ASSERT_TRUE(FindPosition(state, 1, usedLength));
  const TNestPlacedShape& place = state.NestShapes.Shape[1].Place;
  EXPECT_EQ(place.AngC, 2);
  EXPECT_EQ(place.y, 11);
  EXPECT_EQ(usedLength, 21);
}

TEST(FindPosition, AShapeWiderThanTheSheetStaysUnplacedOnTheSheetAddedForIt) {
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(120, 20, 2)}, 100, 100);
  AddSheet(state);
  Integer usedLength = 7;
  EXPECT_FALSE(FindPosition(state, 1, usedLength));
  EXPECT_FALSE(state.NestShapes.Shape[1].Place.placed);
  EXPECT_EQ(state.NestBlocks.Count, 2);
  EXPECT_EQ(usedLength, 7);
}

TEST(FindPosition, ContainerModeOrASearchKeptToItsSheetsAddsNoSheet) {
  for (const bool container : {true, false}) {
    SCOPED_TRACE(container ? "container mode" : "no sheet may be added");
    TNestEngineState state = test::PlacementState({test::PreparedRectangle(120, 20)}, 100, 100);
    state.NestParams.ContainerMode = container;
    AddSheet(state);
    Integer usedLength = 0;
    EXPECT_FALSE(FindPosition(state, 1, usedLength, container));
    EXPECT_EQ(state.NestBlocks.Count, 1);
  }
}

TEST(FindPosition, AFailedSearchEndsWithTheStageOfTheLastTestItsWalkEntered) {
  // No sheet is added (container mode) and the 10 × 10 square fits nowhere.
  // The last column searched is x = 94 (cells 89..99); its walk enters a test
  // at its first row only, the rows above being skipped along the blocking
  // column, and that test decides the stage.
  struct Case {
    const char* name;
    int lineEvery;  // occupied columns 0, n, 2n, …
    int expectedStage;
  };
  const Case cases[] = {
      {"every cell occupied: the centre refuses", 1, 16},
      {"a line through the square's edges only", 8, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state = test::PlacementState({test::PreparedRectangle(10, 10, 2)}, 100, 100);
    state.NestParams.ContainerMode = true;
    AddSheet(state);
    for (int x = 0; x <= 100; x += c.lineEvery) test::Occupy(state.NestBlocks.Item[1].m, x, 0, x, 100);
    state.NestErrorStage = 0;
    Integer usedLength = 0;
    EXPECT_FALSE(FindPosition(state, 1, usedLength));
    EXPECT_EQ(state.NestErrorStage, c.expectedStage);
  }
}

TEST(FindPosition, MovesToTheNextSheetThatAcceptsShapes) {
  // A flat bar on a full sheet: skipping the blocked rows runs into the
  // raster's top edge, where it stops.
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(20, 2)}, 100, 100);
  AddSheet(state);
  AddSheet(state);
  state.NestBlocks.Item[1].EnableToPlace = false;
  test::Occupy(state.NestBlocks.Item[2].m, 0, 0, 100, 100);
  Integer usedLength = 0;
  ASSERT_TRUE(FindPosition(state, 1, usedLength));
  EXPECT_EQ(state.NestShapes.Shape[1].Place.sheetNo, 3);
  EXPECT_EQ(usedLength, 2 * 100 + 2 + 1);
}

TEST(FindPosition, AShapeWithoutRotationsIsNeverPlaced) {
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(10, 10, 0)}, 100, 100);
  AddSheet(state);
  Integer usedLength = 0;
  EXPECT_FALSE(FindPosition(state, 1, usedLength));
}

TEST(StartPosition, ALookAlikeStartsWhereThePlacedMembersOfItsClassAre) {
  // A, B, C alike: B and C point to A, A keeps 0. B is placed on sheet 2.
  TNestEngineState state =
      test::PlacementState({test::PreparedRectangle(10, 10), test::PreparedRectangle(10, 10),
                            test::PreparedRectangle(10, 10)},
                           100, 100);
  state.NestShapes.Shape[2].LooksLike = 1;
  state.NestShapes.Shape[3].LooksLike = 1;
  const TStartPosition forB = StartPosition(state, 2);
  EXPECT_EQ(forB.sheet, 1);
  EXPECT_EQ(forB.row, 1);

  state.NestShapes.Shape[1].Place = {6, 6, 0, 1, false, true, 1, 1};  // A does not count
  state.NestShapes.Shape[2].Place = {6, 46, 0, 1, false, true, 2, 41};
  const TStartPosition forC = StartPosition(state, 3);
  EXPECT_EQ(forC.sheet, 2);
  EXPECT_EQ(forC.row, 41);
  EXPECT_EQ(StartPosition(state, 1).sheet, 1);  // A itself has no class

  AddSheet(state);
  AddSheet(state);
  Integer usedLength = 0;
  ASSERT_TRUE(FindPosition(state, 3, usedLength));
  const TNestPlacedShape& c = state.NestShapes.Shape[3].Place;
  EXPECT_EQ(c.sheetNo, 2);
  // The grid starts at row 41 + 5, where the bottom lies on the start row;
  // each of compaction's two downward passes then moves it one Step lower.
  EXPECT_EQ(c.VeryMinY, 41);
  EXPECT_EQ(c.y, 36);
}

}  // namespace
}  // namespace rirezod
