#include "placement/ParallelSortOut.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <latch>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "placement/OutlineCheck.h"
#include "placement/PlacementOrder.h"
#include "placement/SaveEngineState.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

constexpr Integer NotFinished = std::numeric_limits<Integer>::max();

/// What one attempt left.
struct TAttemptResult {
  Integer usedLength = 0;
  /// The used length and NestErrorStage after each shape it searched, in order.
  std::vector<std::pair<Integer, Integer>> searched;
  /// Each shape of the group with its Place.
  std::vector<std::pair<int, TNestPlacedShape>> places;
  std::exception_ptr error;
  /// The whole state at the error, as the loop would leave it.
  std::optional<TNestEngineState> failedState;
};

/// Shapes whose areas the workers build into the calling thread's state, each
/// shape claimed by one worker.
struct TOutlineWork {
  std::vector<int> shapes;
  std::atomic<std::size_t> next{0};
};

/// What the threads share while the attempts run.
struct TAttempts {
  TAttempts(TNestEngineState& state, const TGroupPosition& position, int count)
      : base(state), at(position), attempts(count), workers(std::min(state.SortOutThreads, count)),
        finishedUsed(static_cast<std::size_t>(count) + 1), results(static_cast<std::size_t>(count) + 1),
        launchLimit(count), attempting(workers), built(workers), copied(workers), running(workers) {
    for (std::atomic<Integer>& used : finishedUsed) used = NotFinished;
  }

  /// The state before the group. While the attempts run the workers write
  /// only the areas of the shapes they claim from `groupOutlines` (before any
  /// copy is made) and `nextOutlines` (once every copy is made); no attempt
  /// reads those.
  TNestEngineState& base;
  const TGroupPosition at;
  const int attempts;
  const int workers;
  /// The order of each attempt (1-based).
  std::vector<TGenSingleOrder> orders;
  /// The used length of each finished attempt, NotFinished before.
  std::vector<std::atomic<Integer>> finishedUsed;
  std::vector<TAttemptResult> results;
  /// The next attempt to launch, and the last one that may be launched.
  std::atomic<int> next{1};
  std::atomic<int> launchLimit;
  std::atomic<bool> stop{false};
  /// The first attempt that failed; the largest int while none has.
  std::atomic<int> firstFailed{std::numeric_limits<int>::max()};
  /// The group's areas, built before the copies, and the next group's, built
  /// by workers left without an attempt while others still run one.
  TOutlineWork groupOutlines;
  TOutlineWork nextOutlines;
  /// The workers that may still take an attempt.
  std::atomic<int> attempting;
  /// Every worker has built its share of the group's areas; every worker has
  /// copied the state (the calling thread may change it again).
  std::latch built;
  std::latch copied;
  /// The stamps of the placed shapes of the best finished attempts, built by
  /// one worker left without other work while the last attempts run (it
  /// holds `stampsMutex`): the final pass copies those it needs instead of
  /// building them.
  std::mutex stampsMutex;
  TReadyStamps stamps;
  /// What a worker's copy of the state threw, if one did.
  std::exception_ptr copyError;

  std::mutex mutex;
  std::condition_variable changed;
  int finished = 0;
  int running;
};

/// The host of attempt `attempt` on a worker thread: it shows nothing and
/// stops when the calling thread passes "Stop" on, or once an earlier attempt
/// has failed (the loop never reaches this one).
class TAttemptHost final : public TNestHost {
 public:
  TAttemptHost(const TAttempts& shared, int attempt) : shared_(shared), attempt_(attempt) {}
  void ProgressChanged(int) override {}
  [[nodiscard]] bool StopRequested() override {
    return shared_.stop.load() || shared_.firstFailed.load() < attempt_;
  }
  void ShapePlaced(int) override {}
  void ShowMessage(const std::string&) override {}

 private:
  const TAttempts& shared_;
  const int attempt_;
};

/// Notes that attempt `attempt` failed: no later one is launched or goes on.
/// The earlier ones run to their end, for one of them may fail first.
void NoteFailure(TAttempts& shared, int attempt) {
  int first = shared.firstFailed.load();
  while (attempt < first && !shared.firstFailed.compare_exchange_weak(first, attempt)) {
  }
}

/// The least used length among the attempts before `attempt` that have
/// finished: never below the best the loop would know at that point.
Integer BoundBefore(const TAttempts& shared, int attempt) {
  Integer bound = NotFinished;
  for (int s = 1; s < attempt; ++s) bound = std::min(bound, shared.finishedUsed[s].load());
  return bound;
}

/// Makes `copy` stand where the loop stands at the start of `attempt`: the
/// sheets before the group, the group's shapes unplaced after a first attempt.
void StartAttempt(TNestEngineState& copy, const TAttempts& shared, int attempt) {
  copy.NestBlocks = shared.base.NestBlocks;
  copy.OutlineCheck.Placed = shared.base.OutlineCheck.Placed;
  TGenSingleOrder& group = copy.NestGenOrder.Item[shared.at.group];
  group = shared.orders[attempt];
  for (int k = 1; k <= group.ShapeCount; ++k) {
    TNestOneRec& rec = copy.NestShapes.Shape[group.shape[k].ShN];
    if (attempt == 1) {
      rec.Place = shared.base.NestShapes.Shape[group.shape[k].ShN].Place;
    } else {
      ClearPlace(rec);
    }
  }
}

/// Builds the areas of the shapes of `work` that no worker has claimed yet,
/// one at a time while `goesOn()` says yes. A build that throws is left
/// undone: the attempt that needs those areas builds them itself and throws
/// where the loop throws.
template <typename GoesOn>
void BuildClaimedOutlines(TNestEngineState& state, TOutlineWork& work, const GoesOn& goesOn) {
  while (goesOn()) {
    const std::size_t k = work.next.fetch_add(1);
    if (k >= work.shapes.size()) return;
    try {
      BuildShapeOutline(state, work.shapes[k]);
    } catch (...) {
      // Left unbuilt, for the attempt that needs it.
    }
  }
}

void RunAttempt(TAttempts& shared, TNestEngineState& copy, int attempt) {
  TAttemptResult& result = shared.results[attempt];
  StartAttempt(copy, shared, attempt);
  TAttemptHost host(shared, attempt);
  try {
    result.usedLength = PlaceAttempt(copy, host, shared.at, attempt, [&](Integer used) {
      result.searched.emplace_back(used, copy.NestErrorStage);
      return used <= BoundBefore(shared, attempt);
    });
  } catch (...) {
    result.error = std::current_exception();
    result.failedState = copy;
    NoteFailure(shared, attempt);
  }
  const TGenSingleOrder& group = copy.NestGenOrder.Item[shared.at.group];
  for (int k = 1; k <= group.ShapeCount; ++k) {
    const int shape = group.shape[k].ShN;
    result.places.emplace_back(shape, copy.NestShapes.Shape[shape].Place);
  }
  shared.finishedUsed[attempt] = result.usedLength;
}

/// A worker: takes the next attempt until none may be launched.
void RunAttempts(TAttempts& shared, TNestEngineState& copy) {
  for (;;) {
    int attempt = shared.next.load();
    do {
      if (attempt > shared.launchLimit.load() || attempt > shared.firstFailed.load() || shared.stop.load())
        attempt = 0;
    } while (attempt != 0 && !shared.next.compare_exchange_weak(attempt, attempt + 1));
    if (attempt == 0) break;
    RunAttempt(shared, copy, attempt);
    const std::lock_guard lock(shared.mutex);
    ++shared.finished;
    shared.changed.notify_all();
  }
}

/// The finished attempt that is kept unless one still running beats it (the
/// later one on a tie); 0 while none has finished.
int BestFinished(const TAttempts& shared) {
  int best = 0;
  Integer least = NotFinished;
  for (int t = 1; t <= shared.attempts; ++t) {
    const Integer used = shared.finishedUsed[t].load();
    if (used != NotFinished && used <= least) {
      least = used;
      best = t;
    }
  }
  return best;
}

/// While attempts still run, builds on `copy` the stamps of the best finished
/// attempt's placed shapes, going on with a better one when it finishes. A
/// stamp that throws is left to the final pass, which throws where the loop
/// throws.
void BuildStampsAhead(TAttempts& shared, TNestEngineState& copy) {
  const std::unique_lock builder(shared.stampsMutex, std::try_to_lock);
  if (!builder.owns_lock()) return;
  int candidate = 0;
  std::size_t next = 0;
  std::unique_lock lock(shared.mutex);
  while (shared.attempting.load() > 0 && !shared.stop.load()) {
    const int best = BestFinished(shared);
    if (best != candidate) {
      candidate = best;
      next = 0;
    }
    const auto* places = best == 0 ? nullptr : &shared.results[best].places;
    if (places == nullptr || next == places->size()) {
      // Nothing to build until another attempt finishes.
      const int seenFinished = shared.finished;
      shared.changed.wait(lock, [&] {
        return shared.finished != seenFinished || shared.attempting.load() == 0 || shared.stop.load();
      });
      continue;
    }
    lock.unlock();
    const auto& [shape, place] = (*places)[next++];
    if (place.placed && FindReadyStamp(shared.stamps, shape, place.AngC) == nullptr) {
      TNestOneRec& rec = copy.NestShapes.Shape[shape];
      rec.Place = place;
      RotateShape(rec, place.a);
      try {
        shared.stamps.push_back({shape, place.AngC, BuildShapeStamp(copy, shape, true, true)});
      } catch (...) {
        return;
      }
    }
    lock.lock();
  }
}

/// A worker's thread: builds its share of the group's areas, copies the state
/// before the group once every share is built, then runs attempts on the
/// copy; left without an attempt, it builds the next group's areas, then the
/// stamps of the best finished attempt, until the last attempt ends. The
/// copies are made side by side. A copy that fails stops every attempt and is
/// rethrown by the calling thread.
void RunWorker(TAttempts& shared) {
  BuildClaimedOutlines(shared.base, shared.groupOutlines, [&] { return !shared.stop.load(); });
  shared.built.arrive_and_wait();
  std::optional<TNestEngineState> copy;
  try {
    copy.emplace(shared.base);
  } catch (...) {
    const std::lock_guard lock(shared.mutex);
    shared.copyError = std::current_exception();
    shared.stop = true;
  }
  shared.copied.count_down();
  if (copy) RunAttempts(shared, *copy);
  {
    const std::lock_guard lock(shared.mutex);
    --shared.attempting;
    shared.changed.notify_all();
  }
  // An area must not change while another worker still copies the state.
  shared.copied.wait();
  BuildClaimedOutlines(shared.base, shared.nextOutlines,
                       [&] { return shared.attempting.load() > 0 && !shared.stop.load(); });
  if (copy) BuildStampsAhead(shared, *copy);
  const std::lock_guard lock(shared.mutex);
  --shared.running;
  shared.changed.notify_all();
}

/// Starts the workers. When a thread cannot be started, every attempt stops,
/// the workers already started are let past the points where they would
/// wait for it, and the failure is thrown once they have ended.
std::vector<std::jthread> StartWorkers(TAttempts& shared) {
  std::vector<std::jthread> threads;
  threads.reserve(static_cast<std::size_t>(shared.workers));
  for (int w = 0; w < shared.workers; ++w) {
    try {
      threads.emplace_back(RunWorker, std::ref(shared));
    } catch (...) {
      const int missing = shared.workers - w;
      shared.stop = true;
      shared.attempting -= missing;
      shared.built.count_down(missing);
      shared.copied.count_down(missing);
      threads.clear();
      throw;
    }
  }
  return threads;
}

/// Runs the workers; meanwhile the calling thread saves the sheets before the
/// group, shows the progress of the finished attempts and passes "Stop" and
/// "Stop sort" on.
void RunWorkers(TNestEngineState& state, TNestHost& host, TAttempts& shared) {
  // A "Stop" pressed before the group ends every attempt at once, as the
  // loop's attempts end at their first shape.
  if (ShouldStop(state, host)) shared.stop = true;
  // No attempt reads the saved sheets: they stay out of the workers' copies
  // and are saved, into the memory of the last save, once the copies are made.
  TBlock savedSheets = std::exchange(state.NestBlocksSaved, {});
  TPlacedOutlines savedOutlines = std::exchange(state.OutlineCheck.Saved, {});
  const auto putBack = [&] {
    state.NestBlocksSaved = std::move(savedSheets);
    state.OutlineCheck.Saved = std::move(savedOutlines);
  };
  std::vector<std::jthread> threads;
  try {
    threads = StartWorkers(shared);
  } catch (...) {
    putBack();
    throw;
  }
  shared.copied.wait();
  putBack();
  SaveEngineState(state, TEngineStateMode::SaveRasters);
  std::unique_lock lock(shared.mutex);
  while (shared.running > 0) {
    shared.changed.wait_for(lock, std::chrono::milliseconds(50));
    const int finished = shared.finished;
    lock.unlock();
    ShowProgress(state, host, AttemptFraction(state, shared.at, finished + 1, 1));
    if (ShouldStop(state, host)) shared.stop = true;
    // Attempt t + 1 follows attempt t only while SortOutCount is at least t.
    const int limit = std::max(state.NestParams.SortOutCount + 1, 2);
    if (limit < shared.launchLimit.load()) shared.launchLimit = limit;
    lock.lock();
  }
  if (shared.copyError) std::rethrow_exception(shared.copyError);
}

/// The stage the loop leaves after an attempt that stopped as soon as its used
/// length passed `best`, or nothing when the attempt searched no shape.
std::optional<Integer> StageAfter(const TAttemptResult& result, Integer best) {
  std::optional<Integer> stage;
  for (const auto& [used, searchedStage] : result.searched) {
    stage = searchedStage;
    if (used > best) break;
  }
  return stage;
}

/// Picks the attempt the loop keeps and leaves the state as the loop leaves it.
void Replay(TNestEngineState& state, TAttempts& shared, const std::vector<std::mt19937_64>& generators) {
  const int launched = std::min(shared.next.load() - 1, shared.attempts);
  // After "Stop", the loop still begins the attempts it would have begun;
  // each ends at once, unplaced, with used length 0.
  const int run = shared.stop.load() ? std::max(launched, shared.launchLimit.load()) : launched;
  Integer best = NotFinished;
  int winner = 0;
  for (int t = 1; t <= run; ++t) {
    const Integer used = t <= launched ? shared.results[t].usedLength : 0;
    if (t <= launched) {
      TAttemptResult& result = shared.results[t];
      if (result.error) {
        // The failed attempt's copy holds everything but the saved sheets.
        TNestEngineState& failed = *result.failedState;
        failed.NestBlocksSaved = std::move(state.NestBlocksSaved);
        failed.OutlineCheck.Saved = std::move(state.OutlineCheck.Saved);
        state = std::move(failed);
        state.Random = generators[static_cast<std::size_t>(t - 1)];
        std::rethrow_exception(result.error);
      }
      if (const std::optional<Integer> stage = StageAfter(result, best)) state.NestErrorStage = *stage;
    }
    if (used <= best) {
      best = used;
      winner = t;
    }
  }
  if (winner <= launched) {
    for (const auto& [shape, place] : shared.results[winner].places) state.NestShapes.Shape[shape].Place = place;
  } else {
    const TGenSingleOrder& group = state.NestGenOrder.Item[shared.at.group];
    for (int k = 1; k <= group.ShapeCount; ++k) ClearPlace(state.NestShapes.Shape[group.shape[k].ShN]);
  }
  SaveEngineState(state, TEngineStateMode::SavePlacements);
  state.NestGenOrder.Item[shared.at.group] = shared.orders[static_cast<std::size_t>(run + 1)];
  state.Random = generators[static_cast<std::size_t>(run)];
}

}  // namespace

const TShapeStamp* FindReadyStamp(const TReadyStamps& stamps, int shape, Integer rotation) {
  const auto found = std::find_if(stamps.begin(), stamps.end(), [&](const TReadyStamp& stamp) {
    return stamp.Shape == shape && stamp.AngC == rotation;
  });
  return found == stamps.end() ? nullptr : &found->Stamp;
}

TReadyStamps SortOutAttemptsInParallel(TNestEngineState& state, TNestHost& host, const TGroupPosition& at) {
  // The number of attempts is fixed at the start; "Stop sort" lowers SortOutCount meanwhile.
  TAttempts shared(state, at, state.NestParams.SortOutCount);
  // Each attempt's order, and the generator after each shuffle.
  std::vector<std::mt19937_64> generators{state.Random};
  shared.orders.resize(1);
  for (int t = 1; t <= shared.attempts; ++t) {
    shared.orders.push_back(state.NestGenOrder.Item[at.group]);
    ShuffleGroup(state, at.group);
    generators.push_back(state.Random);
  }
  shared.orders.push_back(state.NestGenOrder.Item[at.group]);
  // Each worker copies the state: the group's areas built before that are
  // built once, not once per worker and again for the final pass.
  MakeRoomForShapeOutlines(state);
  shared.groupOutlines.shapes = ShapesTakingPart(state, at.group);
  if (at.group < state.NestGenOrder.Count) shared.nextOutlines.shapes = ShapesTakingPart(state, at.group + 1);
  RunWorkers(state, host, shared);
  Replay(state, shared, generators);
  return std::move(shared.stamps);
}

}  // namespace rirezod
