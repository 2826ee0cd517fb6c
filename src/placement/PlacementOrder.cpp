/*
 * Turns the shape numbers of one colour group into the sequence in which they are nested.
 * SortBySize reorders the list, MarkLookalikes relies on that order to link a shape to an earlier
 * one, and BuildGenOrder cuts the list into groups in state.NestGenOrder, which ShuffleGroup
 * reorders in place. The lists are 1-based and slot 0 is a placeholder.
 */
#include "placement/PlacementOrder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace rirezod {
namespace {

Integer SizeKey(const TNestOneRec& shape) {
  if (shape.AnglesSRR.Count == 0) return 0;
  const TNestRectInt& rect = shape.AnglesSRR.Item[1].Rect;
  return (rect.Right - rect.Left) + (rect.Top - rect.Bottom);
}

// Relative to b: 110 against 100 gives 111/101, off by 0.099 and similar; 111 against 100 gives
// 0.109 and is not.
bool Similar(double a, double b) {
  return std::fabs(1 - (a + 1) / (b + 1)) < 0.1;
}

bool LooksAlike(const TNestOriginalData& s, const TNestOriginalData& r) {
  return Similar(s.Width, r.Width) && Similar(s.Height, r.Height) && Similar(s.Scale, r.Scale);
}

}  // namespace

int UniformIndex(std::mt19937_64& random, int n) {
  const auto range = static_cast<std::uint64_t>(n);
  // Unsigned wrap-around makes 0 - range equal 2^64 - n. For n = 3 the threshold is 1, so only a
  // draw of 0 is repeated.
  const std::uint64_t threshold = (0 - range) % range;  // 2^64 mod n
  std::uint64_t draw = random();
  while (draw < threshold) draw = random();
  return static_cast<int>(draw % range) + 1;
}

void SortBySize(const TNestEngineState& state, TOrder& order) {
  // A bubble sort: stable, and the orders are a few thousand shapes at most.
  const std::size_t length = order.size();
  for (std::size_t pass = 1; pass < length; ++pass) {
    for (std::size_t p = 1; p + 1 < length; ++p) {
      // The strict comparison never swaps equal sizes, which keeps the sort stable.
      if (SizeKey(state.NestShapes.Shape[order[p]]) <
          SizeKey(state.NestShapes.Shape[order[p + 1]])) {
        std::swap(order[p], order[p + 1]);
      }
    }
  }
}

void MarkLookalikes(TNestEngineState& state, const TOrder& order) {
  for (std::size_t p = 2; p < order.size(); ++p) {
    TNestOneRec& shape = state.NestShapes.Shape[order[p]];
    for (std::size_t q = 1; q < p; ++q) {
      // A shape number listed twice must not become its own look-alike.
      if (order[q] == order[p]) continue;
      if (LooksAlike(shape.Original, state.NestShapes.Shape[order[q]].Original)) {
        shape.LooksLike = order[q];
        break;
      }
    }
  }
}

void BuildGenOrder(TNestEngineState& state, const TOrder& order) {
  const int n = static_cast<int>(order.size()) - 1;
  const int size = state.NestParams.GroupSize;
  if (n > 0 && size < 1) throw std::invalid_argument("sort-out group size below 1");
  TGenOrder& gen = state.NestGenOrder;
  // Rounds up: 7 shapes in groups of 3 give 3 groups, and shape 7 lands in group 6 / 3 + 1 = 3.
  gen.Count = n > 0 ? n / size + (n % size > 0 ? 1 : 0) : 0;
  gen.Item.assign(static_cast<std::size_t>(gen.Count) + 1, TGenSingleOrder{});
  for (int k = 1; k <= n; ++k) {
    TGenSingleOrder& group = gen.Item[(k - 1) / size + 1];
    if (group.shape.empty()) group.shape.resize(1);
    group.shape.push_back({order[k]});
    group.ShapeCount += 1;
  }
}

void ShuffleGroup(TNestEngineState& state, int group) {
  TGenSingleOrder& g = state.NestGenOrder.Item[group];
  const int n = g.ShapeCount;
  if (n < 3) return;
  for (int i = 1; i <= n; ++i) std::swap(g.shape[i], g.shape[UniformIndex(state.Random, n)]);
}

}  // namespace rirezod
