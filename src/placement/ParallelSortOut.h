// The attempts of a sort-out group on several threads. The orders depend only
// on the random generator, so they are drawn first; each attempt then places
// the group on private copies of the sheets and shapes, and the attempts are
// replayed in order to keep the one that the one-by-one loop keeps. A worker
// left without an attempt while the last ones run builds ahead what does not
// depend on them: the next group's areas, and the stamps of the best finished
// attempt, which the final pass uses where the kept attempt turns a shape
// the same way.
#pragma once

#include <utility>
#include <vector>

#include "placement/NestGenGroup.h"
#include "placement/StampShape.h"

namespace rirezod {

/// The stamp of shape `Shape` at rotation `AngC`, built before the final pass
/// needs it: a stamp depends on the shape's rotation only.
struct TReadyStamp {
  int Shape = 0;
  Integer AngC = 0;
  TShapeStamp Stamp;
};
using TReadyStamps = std::vector<TReadyStamp>;

/// The stamp of shape `shape` at rotation `rotation` among `stamps`, or null.
[[nodiscard]] const TShapeStamp* FindReadyStamp(const TReadyStamps& stamps, int shape, Integer rotation);

/// The attempts of sort-out group `at.group`, state.SortOutThreads at a time,
/// with exactly the result of running them one after the other: the best
/// one's placements in Place (the later one on a tie), the sheets as they were
/// before the group, the group's order and the random generator as after the
/// last shuffle, and NestErrorStage as the last search left it. An attempt
/// stops early only once it uses more length than an earlier attempt that has
/// already finished. Only the calling thread talks to `host`: it shows the
/// progress of the finished attempts, passes "Stop" on to every attempt, and
/// after "Stop sort" launches no new attempt. Throws what the search and the
/// stamping throw, with the state of the failed attempt, as the loop would.
/// Returns the stamps that workers left without an attempt built while the
/// last attempts ran: those of the best finished attempts' placed shapes.
[[nodiscard]] TReadyStamps SortOutAttemptsInParallel(TNestEngineState& state, TNestHost& host,
                                                     const TGroupPosition& at);

}  // namespace rirezod
