// One sort-out group of a colour group: its placement attempts in shuffled
// orders, the best one kept, and the final pass that stamps and shows it.
#pragma once

#include <functional>
#include <vector>

#include "model/NestHost.h"

namespace rirezod {

/// Where a sort-out group stands in the run (all 1-based), for the progress bar.
struct TGroupPosition {
  int color = 1;
  int colorCount = 1;
  int group = 1;
  int groupCount = 1;
};

/// Whether shape `shape` takes part in the placement: its "Nest" flag is on
/// and it is not the container.
[[nodiscard]] bool TakesPart(const TNestEngineState& state, int shape);

/// The shapes of sort-out group `group` that take part, in its current order.
[[nodiscard]] std::vector<int> ShapesTakingPart(const TNestEngineState& state, int group);

/// Whether an attempt goes on, asked after each shape it searched with the
/// used length so far.
using TAttemptGoesOn = std::function<bool(Integer usedLength)>;

/// One attempt at sort-out group `position.group`: places and stamps its shapes
/// that take part ("Nest", not the container) in the group's current order and
/// returns the used length. Ends early at "Stop" and as soon as `goesOn`
/// says no. Throws what the search and the stamping throw. With `lookAhead`
/// a second thread prepares the shapes ahead of their search (TShapeLookAhead),
/// with the same result.
[[nodiscard]] Integer PlaceAttempt(TNestEngineState& state, TNestHost& host,
                                   const TGroupPosition& position, int attempt,
                                   const TAttemptGoesOn& goesOn, bool lookAhead = false);

/// The progress of shape k of attempt t: the colour groups share the bar, the
/// sort-out groups share their colour's part, and the attempts share the first
/// half of their group's part, the final pass the second.
[[nodiscard]] double AttemptFraction(const TNestEngineState& state, const TGroupPosition& at,
                                     int attempt, int k);

/// Places sort-out group `position.group` of NestGenOrder. Without sort-out
/// one attempt places and stamps each shape as it goes. With sort-out each of
/// SortOutCount attempts starts from the sheets as they were before the group,
/// stops as soon as it uses more length than the best so far, and is followed
/// by a shuffle; the attempt with the least used length (the later one on a
/// tie) is restored and stamped. "Stop" ends the attempt in progress at its
/// next shape; "Stop sort" (SortOutCount := 1) ends the attempts after the one
/// in progress. Each shape of the kept placement is reported through
/// host.ShapePlaced. With SortOutThreads above 1 the attempts run on that many
/// threads, with the same result. Throws what the search and the stamping throw.
void NestGenGroup(TNestEngineState& state, TNestHost& host, const TGroupPosition& position);

}  // namespace rirezod
