// The tests' own geometry of a nested result: each placed shape's Bézier
// outline as read, sampled finely, turned and moved to its place, and the
// rules a cutter needs of it. Written independently of the engine's check.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod::test {

/// What a result must keep to.
struct TSoundness {
  /// The least distance between two placed outlines, mm.
  double floor = 0;
  /// How far an outline may reach past its sheet's edges, mm.
  double sheetMargin = 0;
};

/// How much the sampling of the Bézier curves and the engine's chords may
/// differ from the true curves, mm.
inline constexpr double SamplingSlack = 0.15;

/// Checks the last run in `state` with gtest expectations: every placed
/// shape lies within its sheet, no two on a sheet come closer than the floor,
/// none has a point inside the other's filled area (each painted member
/// filled even-odd, the members united); in container mode every other shape
/// also lies inside the container's filled area, over none of its holes, the
/// floor away from its outline. Returns the closest distance between two placed shapes (capped at
/// twice the floor plus 1 mm).
double ExpectSoundPlacements(const TNestEngineState& state, const TSoundness& rules);

}  // namespace rirezod::test
