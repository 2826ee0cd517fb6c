// Pushes of whole rows of objects on a jam that no move of one object
// clears: three squares, the middle one wedged at a corner of the first and
// against the side of the third.

#include "optimise/PushApart.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "optimise/ShapeBits.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

class TQuietHost : public test::TRecordingHost {
 public:
  void ProgressChanged(int) override {}
};

/// The bits of a 50 mm square at its first rotation, 3 mm apart.
TShapeBits SquareBits() {
  const test::TTempFolder folder;
  TNestEngineState state;
  TQuietHost host;
  LoadAIFile(state, folder.Write("square.ai", "%!PS-Adobe-3.0\n" + test::FilledRectangle(0, 0, 50, 50)), host);
  TRunControls controls;
  controls.Media_Width = 600;
  controls.Media_Height = 600;
  controls.Distance = 3;
  EXPECT_TRUE(RunNest(state, host, controls, BuiltInLanguageTables(), {.Seed = 1}));
  TShapeStamp stamp;
  return BuildShapeBits(state, 1, 1, stamp);
}

/// The overlap of one square placed after another, (dx, dy) cells away.
int SquaresOverlap(const TShapeBits& bits, Integer dx, Integer dy) {
  return PlacedAfterOverlap(bits, 0, 0, bits, dx, dy);
}

/// Squares of `bits` at `positions`, all of one size.
TOverlapLayout SquaresLayout(const TShapeBits& bits, const std::vector<TItemPosition>& positions) {
  const auto squares = static_cast<int>(positions.size());
  return {squares, [&bits](int, int) -> const TShapeBits& { return bits; }, positions,
          std::vector<double>(positions.size(), 2500)};
}

/// The jam: square 0 in the lower left corner of its room, square 1 up and
/// to the right of it, sharing `depth` cells of a corner, square 2 against
/// the right side of square 1 and `spare` cells from the room's right edge.
/// Squares 1 and 2 lie against the room's top.
struct TJam {
  TShapeBits Bits = SquareBits();
  std::vector<TItemPosition> Start;
  Integer RoomRight = 0;
  Integer RoomTop = 0;

  TJam(int depth, Integer spare) {
    // The side by side distance at which two squares just pass, and the
    // corner offsets at which they share one or two cells.
    Integer apart = 1;
    while (SquaresOverlap(Bits, apart, 0) > 0) ++apart;
    const Integer corner = depth == 1 ? 51 : 50;
    EXPECT_EQ(SquaresOverlap(Bits, corner, 51), depth);
    EXPECT_EQ(SquaresOverlap(Bits, corner + depth, 51), 0);
    Start = {{1, 100, 100}, {1, 100 + corner, 151}, {1, 100 + corner + apart, 151}};
    RoomRight = Start[2].X + spare;
    RoomTop = 151;
  }
  [[nodiscard]] bool InRoom(const TItemPosition& at) const {
    return at.X >= 100 && at.X <= RoomRight && at.Y >= 100 && at.Y <= RoomTop;
  }
  [[nodiscard]] TOverlapLayout Layout() const { return SquaresLayout(Bits, Start); }
  /// The cells every pair shares, counted afresh.
  [[nodiscard]] std::int64_t FreshTotal(const TOverlapLayout& layout) const {
    std::int64_t total = 0;
    for (int a = 0; a < 3; ++a) {
      for (int b = a + 1; b < 3; ++b) {
        const TItemPosition& at = layout.Position(a);
        const TItemPosition& bt = layout.Position(b);
        total += PlacedAfterOverlap(Bits, at.X, at.Y, Bits, bt.X, bt.Y);
      }
    }
    return total;
  }
};

constexpr std::array<std::pair<Integer, Integer>, 8> Steps{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};

TEST(PushApart, TheJamIsOneThatNoMoveOfASingleObjectLowers) {
  const TJam jam(1, 2);
  TOverlapLayout layout = jam.Layout();
  const std::int64_t jammed = layout.TotalOverlap();
  ASSERT_EQ(jammed, 1);
  for (int item = 0; item < 3; ++item) {
    for (const auto& [dx, dy] : Steps) {
      const TItemPosition at = layout.Position(item);
      const TItemPosition next{1, at.X + dx, at.Y + dy};
      if (!jam.InRoom(next)) continue;
      layout.Move(item, next);
      EXPECT_GE(layout.TotalOverlap(), jammed) << "square " << item << " moved by " << dx << ", " << dy;
      layout.Move(item, at);
    }
  }
}

TEST(PushApart, ShiftsTheRowIntoTheRoomAtItsEnd) {
  enum class TOutcome { Cleared, Lowered, Untouched };
  struct TCase {
    std::string name;
    int depth;
    Integer spare;
    bool stopped;
    TOutcome outcome;
  };
  for (const TCase& check : {TCase{"a cell to spare", 1, 1, false, TOutcome::Cleared},
                             {"two deep, two to spare", 2, 2, false, TOutcome::Cleared},
                             {"two deep, one to spare", 2, 1, false, TOutcome::Lowered},
                             {"no cell to spare", 1, 0, false, TOutcome::Untouched},
                             {"stopped", 1, 1, true, TOutcome::Untouched}}) {
    SCOPED_TRACE(check.name);
    const TJam jam(check.depth, check.spare);
    TOverlapLayout layout = jam.Layout();
    const std::int64_t jammed = layout.TotalOverlap();
    const std::atomic<bool> stop{check.stopped};
    const auto inRoom = [&jam](int, const TItemPosition& at) { return jam.InRoom(at); };
    const bool lowered = PushApart(layout, inRoom, stop);
    EXPECT_EQ(lowered, check.outcome != TOutcome::Untouched);
    EXPECT_EQ(layout.TotalOverlap(), jam.FreshTotal(layout));
    for (int item = 0; item < 3; ++item) EXPECT_TRUE(jam.InRoom(layout.Position(item))) << "square " << item;
    switch (check.outcome) {
      case TOutcome::Cleared:
        EXPECT_EQ(layout.TotalOverlap(), 0);
        break;
      case TOutcome::Lowered:
        EXPECT_GT(layout.TotalOverlap(), 0);
        EXPECT_LT(layout.TotalOverlap(), jammed);
        break;
      case TOutcome::Untouched:
        EXPECT_EQ(layout.Positions(), jam.Start);
        break;
    }
  }
}

// Kept, a push that leaves the overlap as it was could be undone by the
// next one, and the pushes would go back and forth for ever.
TEST(PushApart, TakesBackAPushThatDoesNotLowerTheOverlap) {
  const TShapeBits bits = SquareBits();
  // Side by side, held between the room's left and right edges, square 1 a
  // cell low: pushed a cell lower it shares as many cells, pushed up more.
  ASSERT_EQ(SquaresOverlap(bits, 51, -2), SquaresOverlap(bits, 51, -1));
  ASSERT_GT(SquaresOverlap(bits, 51, 0), SquaresOverlap(bits, 51, -1));
  const std::vector<TItemPosition> start{{1, 100, 100}, {1, 151, 99}};
  TOverlapLayout layout = SquaresLayout(bits, start);
  const std::atomic<bool> stop{false};
  const auto inRoom = [](int, const TItemPosition& at) {
    return at.X >= 100 && at.X <= 151 && at.Y >= 90 && at.Y <= 110;
  };
  EXPECT_FALSE(PushApart(layout, inRoom, stop));
  EXPECT_EQ(layout.Positions(), start);
}

}  // namespace
}  // namespace rirezod
