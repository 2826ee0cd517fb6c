// The "Nest!" run on the engine's side: the guards, the fixed order of the
// stages and the error report. The window adds what belongs to it (saving the
// profile before, "Stop sort" and the redraw after).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lang/TranslateForm.h"
#include "model/NestHost.h"
#include "model/RunParameters.h"
#include "optimise/OptimiseLayout.h"

namespace rirezod {

/// How long the stages of a run took, in seconds.
struct TRunTimings {
  double Prepare = 0;
  double Place = 0;
  double Optimise = 0;
};

/// What a run was asked to do besides the window's parameters.
struct TRunOptions {
  /// Seed of the sort-out's random generator; none seeds it from the clock.
  std::optional<std::uint64_t> Seed;
  /// Receives the stages' durations when given (the batch command reports them).
  TRunTimings* Timings = nullptr;
  /// Threads that run the sort-out's attempts at once; the result is the same
  /// for any number.
  int Threads = 1;
  /// Keep every pair of objects the asked distance less 0.25 mm apart and
  /// every object on its sheet, checked on the true outlines.
  bool ExactDistance = false;
  /// The optimiser after the placement: off unless Optimise.Seconds > 0. It
  /// takes the run's seed (or the clock's) for its own random choices.
  TOptimiseOptions Optimise{};
  /// Receives what the optimiser did when it ran.
  TOptimiseReport* OptimiseReport = nullptr;
};

/// The message of an internal error: entry 14 of the error texts, the stage
/// code in parentheses, a carriage return, entry 15.
[[nodiscard]] std::string InternalErrorMessage(const TLanguageTables& texts, int stage);

/// The message of a run that ran out of memory: the sheets it held and
/// their size, the rasters that take most of it.
[[nodiscard]] std::string OutOfMemoryMessage(const TNestEngineState& state);

/// One whole run: reset, read the parameters (telling the host when a
/// sort-out will run), select each shape's outline,
/// prepare, place, optimise when asked and the placement ended without
/// error, report an internal error (or memory running out) through
/// the host. Returns false
/// without doing anything when a run is already active (the window's event
/// processing during a run must not start another), and after showing
/// "Load file first!" when no shape is loaded. An error raised by the
/// preparation is not caught here; the run is no longer active afterwards.
bool RunNest(TNestEngineState& state, TNestHost& host, const TRunControls& controls,
             const TLanguageTables& texts, const TRunOptions& options = {});

/// "Stop sort": the sort-out ends after the attempt in progress.
void StopSort(TNestEngineState& state);

/// Clears the results of the previous run; each shape's Place.x, y, a and AngC
/// keep their values until the placement writes them.
void ResetRun(TNestEngineState& state);

/// Loads each shape's working outline Sbp from the outline set its level asks
/// for, unless the shape already holds that level from an earlier run.
void SelectOutlineLevel(TNestEngineState& state);

}  // namespace rirezod
