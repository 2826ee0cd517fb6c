/*
 * Groups shape indices by colour with a linear search over the groups found so far, or puts them
 * all in one group.
 */
#include "prepare/ColorOrder.h"

#include <algorithm>
#include <cstddef>

namespace rirezod {
namespace {

// A count of 0 still gives one group, which then lists no shape.
TColorOrder OneGroup(Word count) {
  TColorOrder order;
  order.Count = 1;
  order.Item.resize(2);
  TColorSingleOrder& group = order.Item[1];
  group.color = 0;
  group.ShapeCount = count;
  group.shape.resize(static_cast<std::size_t>(count) + 1);
  for (Integer k = 1; k <= count; ++k) group.shape[k] = k;
  return order;
}

// Slot 0 of Item must exist, as the search starts behind it. Colours 5, 7, 5 give group 5 with
// shapes 1 and 3, then group 7 with shape 2.
void AddToGroupOfItsColor(TColorOrder& order, Integer color, Integer shape) {
  const auto first = order.Item.begin() + 1;
  const auto found = std::find_if(first, order.Item.end(), [color](const TColorSingleOrder& g) {
    return g.color == color;
  });
  if (found == order.Item.end()) {
    order.Item.push_back({color, 1, {0, shape}});
    ++order.Count;
    return;
  }
  found->shape.push_back(shape);
  ++found->ShapeCount;
}

}  // namespace

TColorOrder BuildColorOrder(const TNestRecords& shapes, Word byColor) {
  if (byColor == 0) return OneGroup(shapes.Count);
  TColorOrder order;
  order.Item.resize(1);
  for (Integer s = 1; s <= shapes.Count; ++s) {
    AddToGroupOfItsColor(order, shapes.Shape[s].Original.Color, s);
  }
  return order;
}

}  // namespace rirezod
