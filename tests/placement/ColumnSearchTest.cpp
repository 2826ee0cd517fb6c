// The column search against the step-by-step walk: on random sheets, every
// column, start row and limit must give the row that trying each candidate
// with the three position tests gives.
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "placement/AddSheet.h"
#include "placement/ColumnSearch.h"
#include "placement/PlacementFixtures.h"
#include "placement/PositionTests.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

/// The lowest candidate row from `from` up, a Step apart and below `limit`,
/// where the three tests pass; `limit` when none does.
Integer StepByStep(TNestEngineState& state, Integer x, Integer from, Integer limit) {
  TBlockingCell block;
  for (Integer y = from; y < limit; y += state.NestParams.SearchStep) {
    if (PositionFits(state, 1, x, y, 1, block)) return y;
  }
  return limit;
}

struct TShapeCase {
  const char* name;
  std::vector<test::TPolygon> subpaths;
  bool centerIsOnShape;
  /// Moves CPS 5 off the outline, into the middle, where only the quick test reads it.
  bool cps5InMiddle = false;
};

TEST(ColumnSearch, FindsTheRowOfTheStepByStepWalk) {
  const TShapeCase shapes[] = {
      {"a rectangle", {test::RectanglePolygon(14, 8)}, true},
      {"a slanted star", {{{0, 9}, {3, 3}, {11, 2}, {4, -2}, {7, -10}, {0, -4}, {-7, -10}, {-4, -2}, {-11, 2}, {-3, 3}, {0, 9}}}, true},
      {"a ring", {test::RectanglePolygon(20, 20), test::RectanglePolygon(10, 10)}, false},
      {"a ring tested in its hole", {test::RectanglePolygon(20, 20), test::RectanglePolygon(10, 10)}, false, true},
  };
  std::mt19937 random(5);
  for (const TShapeCase& shapeCase : shapes) {
    SCOPED_TRACE(shapeCase.name);
    TNestOneRec shape = test::PreparedShape(shapeCase.subpaths, 6);
    shape.CenterIsOnShape = shapeCase.centerIsOnShape;
    if (shapeCase.cps5InMiddle) shape.CPS[5] = {0, 0, 2.5, 0.7};
    TNestEngineState state = test::PlacementState({shape}, 90, 400);
    AddSheet(state);
    TBooleanMatrix& m = state.NestBlocks.Item[1].m;
    ASSERT_EQ(m.Stride(), 5);
    // Sparse rasters, and rasters whose lower part is full as on a sheet that
    // is filling up, so that whole groups of rows are refused.
    for (const auto& [density, fullBelow] : {std::pair{1, false}, {4, false}, {15, false}, {2, true}}) {
      for (int x = 0; x < m.Columns(); ++x) {
        const int full = fullBelow ? static_cast<int>(random() % 300) : 0;
        for (int y = 0; y < m.Rows(); ++y) m.Set(x, y, y < full || static_cast<int>(random() % 100) < density);
      }
      for (int rotation = 1; rotation <= 6; ++rotation) {
        TNestOneRec& rec = state.NestShapes.Shape[1];
        RotateShape(rec, rec.AnglesSRR.Item[rotation].Value);
        const std::vector<TCellOffset> cells = TestCells(rec);
        for (Integer ys : {-3, 1, 8, 12}) {
          TPlaneCells planeCells;
          BuildPlaneCells(cells, ys, m, planeCells);
          for (Integer x = -12; x < m.Columns() + 12; x += 1 + static_cast<Integer>(random() % 3)) {
            for (Integer limit : {ys, ys + 7, 330, 405, 800}) {
              for (Integer from : {ys, ys + 5 * 20, ys + 5 * 70}) {
                ASSERT_EQ(FirstFreeRow(m, planeCells, x, ys, from, limit), StepByStep(state, x, from, limit))
                    << "density " << density << (fullBelow ? " full below" : "") << " rotation " << rotation << " column " << x
                    << " rows from " << from << " (first " << ys << ") below " << limit;
              }
            }
          }
        }
      }
    }
  }
}

TEST(ColumnSearch, ReadsNoCellPastTheSheetsTopRow) {
  // Only a band of rows under the top is free, so every candidate that fits
  // has its top cells on the sheet's last rows; groups of rows start at
  // every candidate row and every plane, so that some group's reads end
  // exactly at the top.
  TNestOneRec shape = test::PreparedShape({test::RectanglePolygon(14, 8)}, 1);
  TNestEngineState state = test::PlacementState({shape}, 90, 400);
  AddSheet(state);
  TBooleanMatrix& m = state.NestBlocks.Item[1].m;
  for (int x = 0; x < m.Columns(); ++x)
    for (int y = 0; y < m.Rows() - 7 - x % 5; ++y) m.Set(x, y, true);
  TNestOneRec& rec = state.NestShapes.Shape[1];
  RotateShape(rec, rec.AnglesSRR.Item[1].Value);
  const std::vector<TCellOffset> cells = TestCells(rec);
  for (Integer ys = 1; ys <= 5; ++ys) {
    TPlaneCells planeCells;
    BuildPlaneCells(cells, ys, m, planeCells);
    for (Integer x = 10; x < 80; x += 7) {
      for (Integer from = ys; from < m.Rows(); from += m.Stride()) {
        ASSERT_EQ(FirstFreeRow(m, planeCells, x, ys, from, 800), StepByStep(state, x, from, 800))
            << "column " << x << " rows from " << from << " (first " << ys << ")";
      }
    }
  }
}

}  // namespace
}  // namespace rirezod
