#include <gtest/gtest.h>

#include <stdexcept>

#include "placement/AddSheet.h"
#include "placement/PlacementFixtures.h"
#include "placement/PositionTests.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

/// A 20 × 10 rectangle on an empty 100 × 100 sheet, to be tested at (50, 50).
TNestEngineState RectangleOnSheet() {
  TNestEngineState state = test::PlacementState({test::PreparedRectangle(20, 10)}, 100, 100);
  AddSheet(state);
  RotateShape(state.NestShapes.Shape[1], 0);
  return state;
}

struct TTestResults {
  bool quick, node, edge;
};

TTestResults RunAll(TNestEngineState& state, int x, int y, TBlockingCell& quickBlock,
                    TBlockingCell& otherBlock) {
  TTestResults r{};
  r.quick = QuickTest(state, 1, x, y, 1, quickBlock);
  EXPECT_EQ(state.NestErrorStage, 16);
  r.node = NodeTest(state, 1, x, y, 1, otherBlock);
  EXPECT_EQ(state.NestErrorStage, 32);
  r.edge = EdgeTest(state, 1, x, y, 1, otherBlock);
  EXPECT_EQ(state.NestErrorStage, 48);
  return r;
}

TEST(PositionTests, EachTestSeesItsOwnCellsAndReportsTheBlockingCell) {
  // The rectangle at (50, 50) spans columns 40..60 and rows 45..55; its CPS
  // 5..8 are its corners.
  struct Case {
    const char* name;
    int cellX, cellY;
    bool centerIsOnShape;
    TTestResults expected;
  };
  const Case cases[] = {
      {"free sheet", 0, 0, true, {true, true, true}},
      {"centre cell", 50, 50, true, {false, true, true}},
      {"centre cell ignored when not on the shape", 50, 50, false, {true, true, true}},
      {"a corner: characteristic point and node", 60, 55, true, {false, false, false}},
      {"the middle of an edge", 50, 45, true, {true, true, false}},
      {"just outside an edge", 50, 44, true, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state = RectangleOnSheet();
    state.NestShapes.Shape[1].CenterIsOnShape = c.centerIsOnShape;
    state.NestBlocks.Item[1].m.Set(c.cellX, c.cellY, true);
    TBlockingCell quickBlock{7, 7};
    TBlockingCell otherBlock;
    const TTestResults r = RunAll(state, 50, 50, quickBlock, otherBlock);
    EXPECT_EQ(r.quick, c.expected.quick);
    EXPECT_EQ(r.node, c.expected.node);
    EXPECT_EQ(r.edge, c.expected.edge);
    if (r.quick) {
      EXPECT_EQ(quickBlock.x, -1);
      EXPECT_EQ(quickBlock.y, -1);
    } else {
      EXPECT_EQ(quickBlock.x, c.cellX);
      EXPECT_EQ(quickBlock.y, c.cellY);
    }
    if (!r.edge) {
      EXPECT_EQ(otherBlock.x, c.cellX);
      EXPECT_EQ(otherBlock.y, c.cellY);
    }
  }
}

TEST(PositionTests, EdgeTestWalksSlantedEdgesAlongTheirLongerExtent) {
  // A triangle (0, 0) → (12, 4) → (0, 8): two shallow edges and a vertical one.
  TNestEngineState state =
      test::PlacementState({test::PreparedShape({{{0, 0}, {12, 4}, {0, 8}, {0, 0}}})}, 100, 100);
  AddSheet(state);
  RotateShape(state.NestShapes.Shape[1], 0);
  TBlockingCell block;
  struct Case {
    int x, y;
    bool blocks;
  };
  // Relative cells: (6, 2) lies on the lower edge, (6, 6) on the upper one,
  // (6, 4) inside, (6, 1) below the lower edge.
  for (const Case& c : {Case{6, 2, true}, Case{6, 6, true}, Case{3, 1, true}, Case{6, 4, false},
                        Case{6, 1, false}}) {
    TBooleanMatrix& m = state.NestBlocks.Item[1].m;
    m = TBooleanMatrix(101, 101);
    m.Set(50 + c.x, 50 + c.y, true);
    EXPECT_EQ(!EdgeTest(state, 1, 50, 50, 1, block), c.blocks) << c.x << ", " << c.y;
  }
}

TEST(PositionTests, EdgeTestClosesLaterSubpathsToTheSubpathBefore) {
  // Subpath 1 is a single node at (0, 0); subpath 2 a vertical segment from
  // (10, 10) down to (10, 0), whose last node joins (0, 0) along row 0.
  TNestEngineState state =
      test::PlacementState({test::PreparedShape({{{0, 0}}, {{10, 10}, {10, 0}}})}, 100, 100);
  AddSheet(state);
  RotateShape(state.NestShapes.Shape[1], 0);
  TBlockingCell block;
  EXPECT_TRUE(EdgeTest(state, 1, 50, 50, 1, block));
  state.NestBlocks.Item[1].m.Set(55, 50, true);
  EXPECT_FALSE(EdgeTest(state, 1, 50, 50, 1, block));
  EXPECT_EQ(block.x, 55);
  EXPECT_EQ(block.y, 50);
}

TEST(PositionTests, EdgeTestClosesTheFirstSubpathToItsSecondNodeAndChainsTheNext) {
  // Subpath 1 (0, 0) → (0, 10) → (10, 10) closes from (10, 10) back to its
  // second node (0, 10); subpath 2 (30, 0) → (30, −10) then joins (10, 10),
  // the last node of subpath 1, along a diagonal through (20, 0).
  TNestEngineState state = test::PlacementState(
      {test::PreparedShape({{{0, 0}, {0, 10}, {10, 10}}, {{30, 0}, {30, -10}}})}, 100, 100);
  AddSheet(state);
  RotateShape(state.NestShapes.Shape[1], 0);
  TBlockingCell block;
  for (const TNestNodeSimple cell : {TNestNodeSimple{20, 0}, TNestNodeSimple{5, 10}}) {
    TBooleanMatrix& m = state.NestBlocks.Item[1].m;
    m = TBooleanMatrix(101, 101);
    EXPECT_TRUE(EdgeTest(state, 1, 50, 50, 1, block));
    m.Set(50 + cell.x, 50 + cell.y, true);
    EXPECT_FALSE(EdgeTest(state, 1, 50, 50, 1, block)) << cell.x << ", " << cell.y;
  }
}

TEST(PositionTests, EdgeTestPassesOverAFirstSubpathWithoutNodes) {
  // The anchor is the second node of the first subpath that has nodes: the
  // last node (0, 10) closes to (10, 0) across the diagonal.
  TNestEngineState state = test::PlacementState(
      {test::PreparedShape({{}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}})}, 100, 100);
  AddSheet(state);
  RotateShape(state.NestShapes.Shape[1], 0);
  TBlockingCell block;
  EXPECT_TRUE(EdgeTest(state, 1, 50, 50, 1, block));
  state.NestBlocks.Item[1].m.Set(55, 55, true);
  EXPECT_FALSE(EdgeTest(state, 1, 50, 50, 1, block));
}

TEST(PositionTests, ACellOutsideTheSheetThrows) {
  TNestEngineState state = RectangleOnSheet();
  TBlockingCell block;
  EXPECT_THROW((void)QuickTest(state, 1, 5, 50, 1, block), std::out_of_range);
  EXPECT_THROW((void)NodeTest(state, 1, 50, 97, 1, block), std::out_of_range);
  EXPECT_THROW((void)EdgeTest(state, 1, 95, 50, 1, block), std::out_of_range);
}

}  // namespace
}  // namespace rirezod
