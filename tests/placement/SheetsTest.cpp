/*
 * Checks how sheets are added beside a drawing and how saving and restoring the engine state
 * undoes later changes. The layout cases add two sheets and compare their positions, the direction
 * chosen and the new raster. The save cases change the state after saving, restore it and look for
 * leftovers. Sheets and shapes count from 1, so the sheet vector holds one entry more than there
 * are sheets.
 */
#include <gtest/gtest.h>

#include "placement/AddSheet.h"
#include "placement/PlacementFixtures.h"
#include "placement/SaveEngineState.h"

namespace rirezod {
namespace {

// Builds a state without shapes beside a drawing 300 wide and 200 high with its corner at the
// origin. A block position of 0 leaves the direction to AddSheet.
TNestEngineState StateBesideDrawing(int width, int height, int blockPosition) {
  TNestEngineState state = test::PlacementState({}, width, height);
  state.NestParams.BlockPosition = static_cast<Word>(blockPosition);
  state.DrawingBounds.X = 0;
  state.DrawingBounds.Y = 0;
  state.DrawingBounds.Width = 300;
  state.DrawingBounds.Height = 200;
  return state;
}

TEST(AddSheet, LaysSheetsOutBesideTheDrawingInTheChosenDirection) {
  struct Case {
    const char* name;
    int width, height, blockPosition;
    int resolvedPosition;
    TBezierNode first, second;
  };
  // Block distance 150; the drawing spans x 0..300 from y 0.
  const Case cases[] = {
      {"Auto on high media goes right to left", 1000, 2000, 0, 1, {-1000, 0}, {-2150, 0}},
      {"Auto on square media goes right to left", 1000, 1000, 0, 1, {-1000, 0}, {-2150, 0}},
      {"Auto on wide media goes bottom to top", 2000, 1000, 0, 4, {-2000, 0}, {-2000, 1150}},
      {"Left -> Right starts right of the drawing", 1000, 2000, 2, 2, {300, 0}, {1450, 0}},
      {"Top -> Bottom", 1000, 2000, 3, 3, {-1000, 0}, {-1000, -2150}},
  };
  // Going left, the first sheet starts at minus its width, -1000, and the second at -1000 - 150 -
  // 1000 = -2150. Going right, they start at 300 and at 300 + 1000 + 150 = 1450. The vertical
  // directions keep x and step by height plus 150: 1150 up for a height of 1000, -2150 down for
  // 2000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state = StateBesideDrawing(c.width, c.height, c.blockPosition);
    AddSheet(state);
    AddSheet(state);
    ASSERT_EQ(state.NestBlocks.Count, 2);
    ASSERT_EQ(state.NestBlocks.Item.size(), 3U);
    // AddSheet replaces the automatic setting with the direction it picked, so after the calls the
    // parameter holds 1 or 4 and no longer 0.
    EXPECT_EQ(state.NestParams.BlockPosition, c.resolvedPosition);
    EXPECT_DOUBLE_EQ(state.NestBlocks.Item[1].Position.X, c.first.X);
    EXPECT_DOUBLE_EQ(state.NestBlocks.Item[1].Position.Y, c.first.Y);
    EXPECT_DOUBLE_EQ(state.NestBlocks.Item[2].Position.X, c.second.X);
    EXPECT_DOUBLE_EQ(state.NestBlocks.Item[2].Position.Y, c.second.Y);
  }
}

TEST(AddSheet, CreatesAnEmptyRasterOfMediaPlusOneCellsThatAcceptsShapes) {
  // The unequal sides would reveal swapped columns and rows. A width of 999 needs columns 0 to
  // 999, which makes 1000, and a height of 20 needs 21 rows.
  TNestEngineState state = StateBesideDrawing(999, 20, 1);
  AddSheet(state);
  const TBlockSingle& sheet = state.NestBlocks.Item[1];
  EXPECT_TRUE(sheet.EnableToPlace);
  EXPECT_FALSE(sheet.ContourCreated);
  EXPECT_EQ(sheet.m.Columns(), 1000);
  EXPECT_EQ(sheet.m.Rows(), 21);
  EXPECT_EQ(sheet.m.Stride(), 5);  // read fastest a search Step at a time
  EXPECT_EQ(sheet.m, TBooleanMatrix(1000, 21, 5));
}

TEST(SaveEngineState, RestoringTheRastersDropsAddedSheetsAndUndoesEveryChange) {
  TNestEngineState state = StateBesideDrawing(100, 100, 1);
  AddSheet(state);
  test::Occupy(state.NestBlocks.Item[1].m, 10, 10, 20, 20);
  // This is a copy, not a reference, so the changes made below to the sheet do not reach it.
  const TBlockSingle before = state.NestBlocks.Item[1];
  SaveEngineState(state, TEngineStateMode::SaveRasters);

  // The three kinds of change to undo: an occupied cell, a cleared flag and additional sheets.
  state.NestBlocks.Item[1].m.Set(50, 50, true);
  state.NestBlocks.Item[1].EnableToPlace = false;
  AddSheet(state);
  AddSheet(state);
  SaveEngineState(state, TEngineStateMode::RestoreRasters);

  ASSERT_EQ(state.NestBlocks.Count, 1);
  EXPECT_EQ(state.NestBlocks.Item.size(), 2U);
  EXPECT_EQ(state.NestBlocks.Item[1].m, before.m);
  EXPECT_TRUE(state.NestBlocks.Item[1].EnableToPlace);
  EXPECT_DOUBLE_EQ(state.NestBlocks.Item[1].Position.X, before.Position.X);
  // A sheet added after the restore is laid out as the second again.
  AddSheet(state);
  // The width of 100 plus the distance of 150 gives a step of 250, so the sheet lands at -350. Had
  // the dropped sheets still counted, it would lie further left.
  EXPECT_DOUBLE_EQ(state.NestBlocks.Item[2].Position.X, -100 - 250);
}

TEST(SaveEngineState, SavesAndRestoresEveryShapesPlacement) {
  TNestEngineState state = test::PlacementState(
      {test::PreparedRectangle(10, 10), test::PreparedRectangle(10, 10)}, 100, 100);
  state.NestShapes.Shape[1].Place = {7, 8, 0.5, 2, false, true, 1, 3};
  SaveEngineState(state, TEngineStateMode::SavePlacements);
  // Changes both shapes in opposite ways after the save: shape 1 loses its place and must get it
  // back, while shape 2 gains one and must lose it.
  ClearPlace(state.NestShapes.Shape[1]);
  state.NestShapes.Shape[2].Place.placed = true;
  SaveEngineState(state, TEngineStateMode::RestorePlacements);
  EXPECT_EQ(state.NestShapes.Shape[1].Place.x, 7);
  EXPECT_EQ(state.NestShapes.Shape[1].Place.VeryMinY, 3);
  EXPECT_TRUE(state.NestShapes.Shape[1].Place.placed);
  EXPECT_FALSE(state.NestShapes.Shape[2].Place.placed);
}

}  // namespace
}  // namespace rirezod
