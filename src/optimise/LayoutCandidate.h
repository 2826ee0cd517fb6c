// A layout as the optimiser searches it: the order in which the objects are
// placed and the rotation each one may take. The raster engine turns it into
// positions; every rule of the placement holds because the engine places it.
#pragma once

#include <random>
#include <vector>

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Any candidate rotation of a shape; otherwise a 1-based index into its AnglesSRR.
inline constexpr int AnyRotation = 0;

struct TLayoutCandidate {
  /// The shapes that take part, in placing order: colour group after colour
  /// group, each group's shapes contiguous.
  std::vector<int> Sequence;
  /// Where each colour group ends in Sequence (one past its last shape), in
  /// colour-group order; an empty group ends where the one before it does.
  std::vector<int> GroupEnds;
  /// By shape index: AnyRotation, or the one rotation the shape must take.
  std::vector<int> Rotation;

  friend bool operator==(const TLayoutCandidate&, const TLayoutCandidate&) = default;
};

/// The run's own start: each colour group largest first, every rotation open.
[[nodiscard]] TLayoutCandidate StartCandidate(const TNestEngineState& state);

/// Changes `candidate` by one random move within one colour group (two shapes
/// swapped, one shape moved to another place, a run of shapes reversed, or
/// one shape's rotation changed) and returns the first position of Sequence
/// that changed. Returns Sequence's size when no move is possible.
int MutateCandidate(TLayoutCandidate& candidate, const TNestEngineState& state,
                    std::mt19937_64& random);

/// Changes `candidate` by one move of the shape at `position`: to an earlier
/// place in its colour group, or to another rotation (always so when it is
/// the first of its group). Returns the first position of Sequence that
/// changed, or Sequence's size when no move is possible.
int MoveShapeEarlier(TLayoutCandidate& candidate, const TNestEngineState& state, int position,
                     std::mt19937_64& random);

}  // namespace rirezod
