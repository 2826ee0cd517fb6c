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

TEST(PositionTests, EdgeTestClosesAndChainsTheSubpathsThroughAnAnchor) {
  // The last node of the first subpath closes to its second node (its first
  // when it has one), the last node of each later subpath joins the last node
  // of the subpath before, and a subpath without nodes is passed over. Each
  // cell lies on such a closing segment only.
  struct Case {
    const char* name;
    std::vector<test::TPolygon> subpaths;
    TNestNodeSimple cell;
  };
  const Case cases[] = {
      {"the first subpath closes to its second node",
       {{{0, 0}, {0, 10}, {10, 10}}, {{30, 0}, {30, -10}}},
       {5, 10}},
      {"the next subpath joins the last node before it",
       {{{0, 0}, {0, 10}, {10, 10}}, {{30, 0}, {30, -10}}},
       {20, 0}},
      {"a single node is its own anchor", {{{0, 0}}, {{10, 10}, {10, 0}}}, {5, 0}},
      {"a first subpath without nodes", {{}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, {5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState state = test::PlacementState({test::PreparedShape(c.subpaths)}, 100, 100);
    AddSheet(state);
    RotateShape(state.NestShapes.Shape[1], 0);
    TBlockingCell block;
    EXPECT_TRUE(EdgeTest(state, 1, 50, 50, 1, block));
    state.NestBlocks.Item[1].m.Set(50 + c.cell.x, 50 + c.cell.y, true);
    EXPECT_FALSE(EdgeTest(state, 1, 50, 50, 1, block));
    EXPECT_EQ(block.x, 50 + c.cell.x);
    EXPECT_EQ(block.y, 50 + c.cell.y);
  }
}

TEST(PositionTests, ACellOutsideTheSheetBlocksLikeAWall) {
  // The 20 × 10 rectangle reaches 10 cells left and right of its centre and 5
  // up and down; each position puts one part of it past an edge of the
  // 100 × 100 sheet.
  TNestEngineState state = RectangleOnSheet();
  struct Case {
    const char* name;
    bool (*test)(TNestEngineState&, int, Integer, Integer, int, TBlockingCell&);
    Integer x, y;
  };
  const Case cases[] = {
      {"quick test past the left edge", QuickTest, 5, 50},
      {"node test past the top edge", NodeTest, 50, 97},
      {"edge test past the right edge", EdgeTest, 95, 50},
      {"node test below the first row", NodeTest, 50, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBlockingCell block;
    EXPECT_FALSE(c.test(state, 1, c.x, c.y, 1, block));
    EXPECT_FALSE(state.NestBlocks.Item[1].m.Contains(block.x, block.y))
        << "the blocking cell " << block.x << ", " << block.y << " is the wall's";
  }
}

}  // namespace
}  // namespace rirezod
