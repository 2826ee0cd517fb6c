// The order in which a colour group's shapes are placed: largest first, look-
// alike shapes marked, sort-out groups split off and shuffled.
#pragma once

#include <random>

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Sorts the 1-based `order` by size, largest first; the size is width plus
/// height of the rectangle at the first candidate rotation (0 for a shape
/// without rotations). Stable: equal sizes keep their order.
void SortBySize(const TNestEngineState& state, TOrder& order);

/// For each shape of `order` from the second on, the first earlier shape whose
/// Original Width, Height and Scale each differ by less than 10 % (each plus 1
/// to keep small sizes apart) becomes its LooksLike. A shape without such a
/// partner keeps its LooksLike as it was.
void MarkLookalikes(TNestEngineState& state, const TOrder& order);

/// Splits the 1-based `order` into NestGenOrder: groups of GroupSize shapes in
/// order (the last one takes what is left). Throws std::invalid_argument when
/// GroupSize is 0 and there are shapes to split.
void BuildGenOrder(TNestEngineState& state, const TOrder& order);

/// A uniform index in 1..n drawn from `random`. Rejection keeps it unbiased
/// and the same on every platform for the same generator state, unlike the
/// library's distributions. Precondition: n ≥ 1.
[[nodiscard]] int UniformIndex(std::mt19937_64& random, int n);

/// A uniformly random permutation of sort-out group `group`, drawn from
/// state.Random; groups of fewer than three shapes stay as they are.
void ShuffleGroup(TNestEngineState& state, int group);

}  // namespace rirezod
