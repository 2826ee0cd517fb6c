// The optimiser: after the run's own placement, searches over whole layouts
// on the same raster engine, for as long as it is given, on several threads:
// over the order of the objects within each colour group and each object's
// rotation, and, where the objects may lie anywhere on one sheet, over their
// positions on a strip that keeps shrinking. It keeps the best layout found
// and never one that uses more media than the run's own.
#pragma once

#include <cstdint>
#include <optional>

#include "model/NestHost.h"

namespace rirezod {

/// What the optimiser is asked to do.
struct TOptimiseOptions {
  /// The time budget in seconds; 0 leaves the run's layout as it is.
  double Seconds = 0;
  /// Stop after this many evaluated layouts as well. With a seed the result
  /// is then the same on every run and for any number of threads, as long as
  /// the time budget does not end the search first.
  std::optional<std::uint64_t> Iterations;
  /// Threads that evaluate layouts at once.
  int Threads = 1;
};

/// What the optimiser did.
struct TOptimiseReport {
  double Seconds = 0;  ///< time the search took
  std::uint64_t Iterations = 0;  ///< layouts evaluated
  /// Threads that ran the search: fewer than asked for when the system
  /// could not start them all, none when it could start none.
  int Threads = 1;
  /// Independent searches run: a fixed number under an iteration budget,
  /// else one per thread and two on a single thread.
  int Searches = 0;
  Integer UsedLengthBefore = 0;  ///< the run's own layout, mm
  Integer UsedLengthAfter = 0;  ///< the layout kept, mm
};

/// Searches for a layout that places at least as many objects as the one the
/// placement left in `state` and uses less media, and leaves the best one in
/// `state` exactly as a run that had found it would: each shape's Place, the
/// sheets and their rasters, the recorded outlines; each of its placed
/// shapes is reported through host.ShapePlaced. When nothing better is found
/// the state stays untouched. The search shows its progress through the host
/// and ends early at "Stop" (keeping the best so far). `seed` fixes every
/// random choice. Does nothing after an internal error or "Stop".
/// Precondition: a placement has run on `state`.
TOptimiseReport OptimiseLayout(TNestEngineState& state, TNestHost& host,
                               const TOptimiseOptions& options, std::uint64_t seed);

}  // namespace rirezod
