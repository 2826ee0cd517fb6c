// Sort-out on several threads against the one-by-one loop: the same seed must
// leave every placement, sheet, order, the generator and NestErrorStage
// exactly as the loop leaves them.
#include <gtest/gtest.h>

#include <vector>

#include "placement/PlacementFixtures.h"
#include "placement/RunPlacement.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

/// Squares, slabs and triangles of many sizes, so that the orders differ in
/// the length they use and attempts stop early.
std::vector<TNestOneRec> MixedShapes(int count) {
  std::vector<TNestOneRec> shapes;
  for (int i = 0; i < count; ++i) {
    const int size = 10 + (i * 37) % 60;
    switch (i % 3) {
      case 0:
        shapes.push_back(test::PreparedRectangle(size, size, 4));
        break;
      case 1:
        shapes.push_back(test::PreparedRectangle(2 * size, 10 + size / 3 * 2, 4));
        break;
      default:
        shapes.push_back(test::PreparedShape({{{0, 0}, {size, 0}, {0, size}, {0, 0}}}, 8));
        break;
    }
  }
  return shapes;
}

void ExpectSamePlaces(const TNestEngineState& one, const TNestEngineState& other) {
  for (int i = 1; i <= one.NestShapes.Count; ++i) {
    SCOPED_TRACE("shape " + std::to_string(i));
    for (auto place : {&TNestOneRec::Place, &TNestOneRec::PlaceTemp}) {
      const TNestPlacedShape& a = one.NestShapes.Shape[i].*place;
      const TNestPlacedShape& b = other.NestShapes.Shape[i].*place;
      EXPECT_EQ(a.placed, b.placed);
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.y, b.y);
      EXPECT_EQ(a.a, b.a);
      EXPECT_EQ(a.AngC, b.AngC);
      EXPECT_EQ(a.sheetNo, b.sheetNo);
      EXPECT_EQ(a.VeryMinY, b.VeryMinY);
    }
  }
}

/// The sheets, and the sheets saved before the last group, of both runs.
void ExpectSameSheets(const TNestEngineState& loop, const TNestEngineState& parallel) {
  for (auto sheets : {&TNestEngineState::NestBlocks, &TNestEngineState::NestBlocksSaved}) {
    const TBlock& expected = loop.*sheets;
    const TBlock& actual = parallel.*sheets;
    ASSERT_EQ(actual.Count, expected.Count);
    for (int s = 1; s <= expected.Count; ++s) {
      EXPECT_EQ(actual.Item[s].m, expected.Item[s].m) << "sheet " << s;
      EXPECT_EQ(actual.Item[s].EnableToPlace, expected.Item[s].EnableToPlace) << "sheet " << s;
    }
  }
}

bool SameArea(const TOutlineArea& a, const TOutlineArea& b) {
  return a.Paths == b.Paths && a.Deep == b.Deep && a.DeepClearance == b.DeepClearance &&
         a.ProofPoints == b.ProofPoints && a.Radius == b.Radius;
}

/// Every shape whose areas the loop built (when its search first needed them)
/// has the same areas in `parallel`, where the workers may build them ahead.
void ExpectSameOutlines(const TNestEngineState& loop, const TNestEngineState& parallel) {
  const auto& built = loop.OutlineCheck.Shapes;
  for (std::size_t i = 0; i < built.size(); ++i) {
    if (!built[i]) continue;
    SCOPED_TRACE("areas of shape " + std::to_string(i));
    ASSERT_LT(i, parallel.OutlineCheck.Shapes.size());
    ASSERT_NE(parallel.OutlineCheck.Shapes[i], nullptr);
    const TShapeOutline& other = *parallel.OutlineCheck.Shapes[i];
    EXPECT_TRUE(SameArea(built[i]->Area, other.Area));
    EXPECT_TRUE(SameArea(built[i]->Grown, other.Grown));
    EXPECT_EQ(built[i]->Inner, other.Inner);
  }
}

/// Splits the shapes 1..count among `colors` colour groups, every colors-th
/// shape into the same one.
void SplitIntoColors(TNestEngineState& state, int colors) {
  std::vector<std::vector<int>> groups(static_cast<std::size_t>(colors));
  for (int i = 1; i <= state.NestShapes.Count; ++i) groups[static_cast<std::size_t>(i % colors)].push_back(i);
  test::SetColorGroups(state, groups);
}

/// `state` placed with sort-out: groups of `groupSize`, `attempts` attempts
/// each, the generator seeded with `seed`, on `threads` threads.
TNestEngineState SortOutRun(TNestEngineState state, int groupSize, int attempts, unsigned seed, int threads) {
  state.NestParams.SortOut = true;
  state.NestParams.GroupSize = static_cast<Word>(groupSize);
  state.NestParams.SortOutCount = static_cast<Word>(attempts);
  state.Random.seed(seed);
  state.SortOutThreads = threads;
  test::TRecordingHost host;
  RunPlacement(state, host);
  return state;
}

/// Presses "Stop" once it has been shown `count` placed shapes.
class TStopAfterPlacedHost final : public test::TRecordingHost {
 public:
  explicit TStopAfterPlacedHost(int count) : count_(count) {}
  void ShapePlaced(int shape) override {
    TRecordingHost::ShapePlaced(shape);
    if (static_cast<int>(placedShapes.size()) >= count_) stopPressed = true;
  }

 private:
  int count_;
};

TEST(ParallelSortOut, AStopDuringAGroupsFinalPassEndsTheLaterGroupsAsTheLoopDoes) {
  const auto run = [](int threads) {
    TNestEngineState state = test::PlacementState(MixedShapes(20), 200, 200);
    state.NestParams.SortOut = true;
    state.NestParams.GroupSize = 5;
    state.NestParams.SortOutCount = 1;
    state.Random.seed(3);
    state.SortOutThreads = threads;
    TStopAfterPlacedHost host(3);
    RunPlacement(state, host);
    return state;
  };
  const TNestEngineState loop = run(1);
  int placed = 0;
  for (int i = 1; i <= loop.NestShapes.Count; ++i) placed += loop.NestShapes.Shape[i].Place.placed ? 1 : 0;
  ASSERT_EQ(placed, 5) << "the first group stays placed, no later group is placed";
  const TNestEngineState parallel = run(2);
  ExpectSamePlaces(loop, parallel);
  EXPECT_EQ(parallel.NestErrorStage, loop.NestErrorStage);
  TNestEngineState loopCopy = loop;
  TNestEngineState parallelCopy = parallel;
  EXPECT_EQ(parallelCopy.Random(), loopCopy.Random());
}

TEST(ParallelSortOut, GivesExactlyTheResultOfTheOneByOneLoop) {
  struct Case {
    const char* name;
    int shapes, width, height, groupSize, attempts;
    int colors = 1;
    Word byColor = 0;
  };
  const Case cases[] = {
      {"many attempts, several sheets", 24, 160, 200, 8, 9},
      {"one group, attempts stopping early", 18, 300, 300, 18, 12},
      {"fewer attempts than threads", 10, 200, 200, 5, 2},
      {"some shapes fit nowhere", 12, 70, 70, 6, 5},
      {"three colours on one sheet", 30, 200, 200, 4, 6, 3, 2},
      {"two colours on different sheets", 20, 160, 160, 3, 5, 2, 1},
      {"three colours without mix", 24, 200, 250, 5, 4, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestEngineState start = test::PlacementState(MixedShapes(c.shapes), c.width, c.height);
    SplitIntoColors(start, c.colors);
    start.NestParams.ByColor = c.byColor;
    const auto run = [&](int threads) { return SortOutRun(start, c.groupSize, c.attempts, 11, threads); };
    const TNestEngineState loop = run(1);
    ASSERT_FALSE(loop.NestError);
    for (int threads : {2, 3, 16}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      TNestEngineState parallel = run(threads);
      ExpectSamePlaces(loop, parallel);
      ExpectSameOutlines(loop, parallel);
      EXPECT_EQ(parallel.NestErrorStage, loop.NestErrorStage);
      EXPECT_EQ(parallel.NestError, loop.NestError);
      ExpectSameSheets(loop, parallel);
      ASSERT_EQ(parallel.NestGenOrder.Count, loop.NestGenOrder.Count);
      for (int g = 1; g <= loop.NestGenOrder.Count; ++g) {
        for (int k = 1; k <= loop.NestGenOrder.Item[g].ShapeCount; ++k)
          EXPECT_EQ(parallel.NestGenOrder.Item[g].shape[k].ShN, loop.NestGenOrder.Item[g].shape[k].ShN);
      }
      TNestEngineState copy = loop;
      EXPECT_EQ(parallel.Random(), copy.Random());
    }
  }
}

TEST(ParallelSortOut, AnAreaThatCannotBeBuiltFailsTheRunWhereTheLoopFails) {
  // Shape 1, the smallest, claims more Bézier subpaths than it holds: its
  // raster search succeeds, building its filled area throws. The workers
  // build areas ahead of the attempts; the run must still fail inside the
  // first attempt, which checks the shape last, with that attempt's
  // placements, sheets and stage. The later attempts check it earlier in
  // their shuffled orders and fail first; each run is made a few times.
  std::vector<TNestOneRec> shapes = test::GrowingSquares(30, 10);
  shapes[0].SbpBezCount += 5;
  const TNestEngineState start = test::PlacementState(shapes, 600, 600);
  const auto run = [&](int threads) { return SortOutRun(start, 30, 8, 7, threads); };
  const TNestEngineState loop = run(1);
  ASSERT_TRUE(loop.NestError);
  ASSERT_EQ(test::PlacedShapes(loop).size(), 29U) << "the first attempt placed all the others";
  for (int repeat = 0; repeat < 6; ++repeat) {
    const int threads = 2 + repeat % 3 * 3;
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const TNestEngineState parallel = run(threads);
    EXPECT_TRUE(parallel.NestError);
    ExpectSamePlaces(loop, parallel);
    EXPECT_EQ(parallel.NestErrorStage, loop.NestErrorStage);
    ExpectSameSheets(loop, parallel);
    TNestEngineState loopCopy = loop;
    TNestEngineState parallelCopy = parallel;
    EXPECT_EQ(parallelCopy.Random(), loopCopy.Random());
  }
}

}  // namespace
}  // namespace rirezod
