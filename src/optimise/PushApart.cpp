#include "optimise/PushApart.h"

#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace rirezod {
namespace {

/// The cell steps a push tries: straight ones. Measured at 30 s (means of
/// six seeds on letters-200, three on shapes-150): 1700 and 2050 mm with
/// these, 1701 and 2053 mm with diagonal steps as well, 1708 and 2053 mm
/// with no pushes.
constexpr std::array<std::pair<Integer, Integer>, 4> PushSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

/// Moves `pushed` by (dx, dy) while `held` keeps its place, and with it
/// every object the moved ones come to overlap, one after another. Keeps
/// the move when the total overlap falls; otherwise puts every object back
/// and returns false. Nothing moves when some object would leave where
/// `allowed` lets it lie.
bool TryPush(TOverlapLayout& layout, const TPositionAllowed& allowed, int pushed, int held, Integer dx, Integer dy) {
  const std::int64_t before = layout.TotalOverlap();
  std::vector<bool> carried(static_cast<std::size_t>(layout.Items()), false);
  std::vector<std::pair<int, TItemPosition>> moved;
  const auto takeBack = [&] {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) layout.Move(it->first, it->second);
    return false;
  };
  std::deque<int> toMove{pushed};
  carried[pushed] = true;
  while (!toMove.empty()) {
    const int item = toMove.front();
    toMove.pop_front();
    const TItemPosition at = layout.Position(item);
    const TItemPosition next{at.Rotation, at.X + dx, at.Y + dy};
    if (!allowed(item, next)) return takeBack();
    moved.emplace_back(item, at);
    layout.Move(item, next);
    for (int other = 0; other < layout.Items(); ++other) {
      if (other == held || carried[other] || layout.SharedCells(item, other) == 0) continue;
      carried[other] = true;
      toMove.push_back(other);
    }
  }
  return layout.TotalOverlap() < before || takeBack();
}

/// Tries every push on the pair (a, b), each object pushed in turn.
bool PushPair(TOverlapLayout& layout, const TPositionAllowed& allowed, int a, int b, const std::atomic<bool>& stop) {
  for (const auto& [pushed, held] : {std::pair{a, b}, {b, a}}) {
    for (const auto& [dx, dy] : PushSteps) {
      if (stop.load(std::memory_order_relaxed)) return false;
      if (TryPush(layout, allowed, pushed, held, dx, dy)) return true;
    }
  }
  return false;
}

/// One round over the overlapping pairs; whether some push helped.
bool PushRound(TOverlapLayout& layout, const TPositionAllowed& allowed, const std::atomic<bool>& stop) {
  bool lowered = false;
  for (int a = 0; a < layout.Items(); ++a) {
    for (int b = a + 1; b < layout.Items(); ++b) {
      if (layout.SharedCells(a, b) > 0 && PushPair(layout, allowed, a, b, stop)) lowered = true;
    }
  }
  return lowered;
}

}  // namespace

bool PushApart(TOverlapLayout& layout, const TPositionAllowed& allowed, const std::atomic<bool>& stop) {
  const std::int64_t before = layout.TotalOverlap();
  // Each push kept lowers the total overlap, so this ends.
  bool lowered = true;
  while (lowered && layout.TotalOverlap() > 0) lowered = PushRound(layout, allowed, stop);
  return layout.TotalOverlap() < before;
}

}  // namespace rirezod
