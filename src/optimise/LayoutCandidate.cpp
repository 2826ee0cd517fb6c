/*
 * Builds a placing order and varies it at random for a search. StartCandidate fills Sequence
 * colour group by colour group, and the two move functions then change Sequence or Rotation in
 * place without carrying a shape over a boundary in GroupEnds. Both return the first changed
 * position, so a caller can keep whatever it derived from the order before it. The random choices
 * come from the generator passed in, so the same generator state repeats the same moves.
 */
#include "optimise/LayoutCandidate.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "placement/NestGenGroup.h"
#include "placement/PlacementOrder.h"

namespace rirezod {
namespace {

/// A uniform whole number in 0..n-1.
int UniformBelow(std::mt19937_64& random, int n) { return UniformIndex(random, n) - 1; }

/// The range [Begin, End) of Sequence that holds one colour group.
struct TGroupRange {
  int Begin = 0;
  int End = 0;
  [[nodiscard]] int Size() const { return End - Begin; }
};

// An empty group has the same end as the one before it and is passed over: with ends 3, 3, 7,
// position 3 gives the range 3 to 7.
TGroupRange GroupAt(const TLayoutCandidate& candidate, int position) {
  int begin = 0;
  for (const int end : candidate.GroupEnds) {
    if (position < end) return {begin, end};
    begin = end;
  }
  return {begin, static_cast<int>(candidate.Sequence.size())};
}

/// Two different positions of a group, the second often near the first: most
/// good moves are local, and a nearby change leaves more of the layout as it was.
std::pair<int, int> TwoPositions(const TGroupRange& group, int first, std::mt19937_64& random) {
  // The group must hold at least two shapes; with one, no second position exists and the loops
  // here would not end.
  int second = first;
  const int reach = std::min(group.Size() - 1, 4);
  if (UniformBelow(random, 2) == 0) {
    while (second == first) second = first - reach + UniformBelow(random, 2 * reach + 1);
    // Clamping at the edge of a group can land on `first` again; the loop below then draws from
    // the whole group instead.
    second = std::clamp(second, group.Begin, group.End - 1);
  }
  while (second == first) second = group.Begin + UniformBelow(random, group.Size());
  return {std::min(first, second), std::max(first, second)};
}

int Rotations(const TNestEngineState& state, int shape) {
  return state.NestShapes.Shape[shape].AnglesSRR.Count;
}

/// A rotation other than the current one: one of the candidates or any of them.
int ChangeRotation(TLayoutCandidate& candidate, const TNestEngineState& state, int position,
                   std::mt19937_64& random) {
  const int shape = candidate.Sequence[position];
  int& rotation = candidate.Rotation[shape];
  const int choices = Rotations(state, shape) + 1;  // AnyRotation and each candidate
  // The step is 1 to choices - 1, which is less than a full circle, so the value does change: with
  // three choices and rotation 2, the draws 0 and 1 give 0 and 1.
  rotation = (rotation + 1 + UniformBelow(random, choices - 1)) % choices;
  return position;
}

enum class TMove { Swap, Insert, Reverse, Rotate };

TMove PickMove(bool canRotate, std::mt19937_64& random) {
  // Of ten draws three swap, three insert, one reverses and three rotate. Without a choice of
  // rotation the draw ends at 6, so Rotate cannot come up.
  const int draw = UniformBelow(random, canRotate ? 10 : 7);
  if (draw < 3) return TMove::Swap;
  if (draw < 6) return TMove::Insert;
  if (draw < 7) return TMove::Reverse;
  return TMove::Rotate;
}

}  // namespace

TLayoutCandidate StartCandidate(const TNestEngineState& state) {
  TLayoutCandidate candidate;
  candidate.Rotation.assign(static_cast<std::size_t>(state.NestShapes.Count) + 1, AnyRotation);
  for (int c = 1; c <= state.NestColorOrder.Count; ++c) {
    const TColorSingleOrder& group = state.NestColorOrder.Item[c];
    // The leading 0 only makes the order count from 1; the insert below leaves it out.
    TOrder order(1, 0);
    for (int k = 1; k <= group.ShapeCount; ++k) {
      if (TakesPart(state, group.shape[k])) order.push_back(group.shape[k]);
    }
    SortBySize(state, order);
    candidate.Sequence.insert(candidate.Sequence.end(), order.begin() + 1, order.end());
    // An empty group gets its entry too, which keeps GroupEnds in step with the colour groups.
    candidate.GroupEnds.push_back(static_cast<int>(candidate.Sequence.size()));
  }
  return candidate;
}

int MutateCandidate(TLayoutCandidate& candidate, const TNestEngineState& state,
                    std::mt19937_64& random) {
  const int count = static_cast<int>(candidate.Sequence.size());
  if (count == 0) return count;
  const int first = UniformBelow(random, count);
  const TGroupRange group = GroupAt(candidate, first);
  // With a single rotation, AnyRotation and index 1 allow the same thing, so changing between them
  // would be no move.
  const bool canRotate = Rotations(state, candidate.Sequence[first]) > 1;
  if (group.Size() < 2) return canRotate ? ChangeRotation(candidate, state, first, random) : count;
  std::vector<int>& sequence = candidate.Sequence;
  const TMove move = PickMove(canRotate, random);
  if (move == TMove::Rotate) return ChangeRotation(candidate, state, first, random);
  const auto [from, to] = TwoPositions(group, first, random);
  switch (move) {
    case TMove::Swap:
      std::swap(sequence[from], sequence[to]);
      break;
    case TMove::Insert:
      // Either the earlier shape moves back or the later one moves forward.
      if (UniformBelow(random, 2) == 0) {
        // With A B C D, from 1 and to 3, this gives A C D B; the other branch gives A D B C.
        std::rotate(sequence.begin() + from, sequence.begin() + from + 1, sequence.begin() + to + 1);
      } else {
        std::rotate(sequence.begin() + from, sequence.begin() + to, sequence.begin() + to + 1);
      }
      break;
    default:
      std::reverse(sequence.begin() + from, sequence.begin() + to + 1);
      break;
  }
  // `from` is the smaller position, and each of the three moves leaves what stands before it
  // untouched.
  return from;
}

int MoveShapeEarlier(TLayoutCandidate& candidate, const TNestEngineState& state, int position,
                     std::mt19937_64& random) {
  const int count = static_cast<int>(candidate.Sequence.size());
  const TGroupRange group = GroupAt(candidate, position);
  const bool canRotate = Rotations(state, candidate.Sequence[position]) > 1;
  const bool canMove = position > group.Begin;
  // The first shape of a group has no earlier place and can only turn; elsewhere a shape that can
  // turn does so one time in three.
  if (canRotate && (!canMove || UniformBelow(random, 3) == 0)) {
    return ChangeRotation(candidate, state, position, random);
  }
  if (!canMove) return count;
  // The draw ends at position - 1, so the shape does move forward and `to` is the first position
  // that differs.
  const int to = group.Begin + UniformBelow(random, position - group.Begin);
  std::rotate(candidate.Sequence.begin() + to, candidate.Sequence.begin() + position,
              candidate.Sequence.begin() + position + 1);
  return to;
}

}  // namespace rirezod
