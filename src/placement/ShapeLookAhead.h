// The look-ahead of a placement: while the calling thread searches and stamps
// one shape, a thread of its own prepares the next shapes' areas and test
// cells, which depend only on the shape. It works on a copy of each record and
// writes nothing the run reads until the run takes what it prepared, so the
// run goes exactly as if every shape were prepared when its search needs it.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <future>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

#include "model/NestTypesAndVars.h"
#include "placement/RotationCells.h"

namespace rirezod {

/// What the look-ahead prepared for one shape, on a copy of its record.
struct TPreparedShape {
  /// The shape's areas, once built.
  std::optional<TShapeOutline> outline;
  TRotationCells cells;
  /// What preparing threw: thrown where the search would have built the cells.
  std::exception_ptr failure;
};

/// Prepares `shape` for a run whose floor distance is `floor` (mm), turning a
/// copy of it through its rotations; catches what that throws into the result.
[[nodiscard]] TPreparedShape PrepareShape(const TNestOneRec& shape, double floor);

/// Makes what was prepared for shape `shape` the run's own, as if its cells
/// were built here and now: turns the record to where building left it and
/// keeps its areas, then throws what preparing threw or returns the cells.
[[nodiscard]] TRotationCells UsePreparedShape(TNestEngineState& state, int shape,
                                              TPreparedShape&& prepared);

/// Prepares `shapes` in order on a thread of its own, at most Depth shapes
/// ahead of the last one taken. Reads only those shapes' records and the
/// run's floor distance; the run must not change those records before it
/// takes them. Destroying it drops what was not taken and waits for the
/// thread to end.
class TShapeLookAhead {
 public:
  static constexpr std::ptrdiff_t Depth = 2;

  TShapeLookAhead(const TNestEngineState& state, std::vector<int> shapes);
  ~TShapeLookAhead();
  TShapeLookAhead(const TShapeLookAhead&) = delete;
  TShapeLookAhead& operator=(const TShapeLookAhead&) = delete;

  /// The next shape of the list prepared, once it is; each is taken once, in order.
  [[nodiscard]] TPreparedShape Take();

 private:
  void PrepareAll();

  const TNestEngineState& state_;
  const double floor_;
  const std::vector<int> shapes_;
  std::vector<std::promise<TPreparedShape>> prepared_;
  std::vector<std::future<TPreparedShape>> taken_;
  std::size_t next_ = 0;
  /// One unit per shape the thread may prepare before the run takes it.
  std::counting_semaphore<> room_{Depth};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace rirezod
