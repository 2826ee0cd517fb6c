#include "optimise/OptimiseLayout.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "optimise/ChainTurns.h"
#include "optimise/SearchChain.h"
#include "optimise/SearchThreads.h"
#include "optimise/StampLayout.h"
#include "optimise/StripCompression.h"

namespace rirezod {
namespace {

using TClock = std::chrono::steady_clock;

/// Chains of a search with an iteration budget: fixed, so that the result
/// does not depend on the number of threads. A time budget alone gets one
/// chain per thread, and two on a single thread, so that it too both
/// shrinks the strip and compresses it.
constexpr int ChainsForIterations = 4;
constexpr int LeastChainsForTime = 2;
/// How long a chain runs before its thread turns to its next chain. Turns
/// are shared by time, not by steps: a step of one kind of chain can take
/// many times as long as one of another.
constexpr auto TurnLength = std::chrono::milliseconds(20);
/// How often the calling thread shows progress and looks for "Stop".
constexpr auto PollInterval = std::chrono::milliseconds(40);

/// The rows a layout may use: a little more than the run's own, so that the
/// search works on small rasters; a layout that needs more is of no use.
Word SearchSheetHeight(const TNestEngineState& state, Integer usedLength) {
  const Integer height = state.NestParams.MediaHeight;
  if (usedLength <= 0 || usedLength >= height) return state.NestParams.MediaHeight;
  const Integer margin = usedLength / 4 + 2 * state.NestParams.MinDistance + 10;
  return static_cast<Word>(std::min(height, usedLength + margin));
}

/// The used length from which chains may shrink the strip: the run's own
/// layout when it lies on one sheet with every object placed and no container.
std::optional<Integer> ShrinkFrom(const TNestEngineState& state, const TLayoutScore& score) {
  if (state.NestParams.ContainerMode || score.Unplaced > 0) return std::nullopt;
  if (score.UsedLength <= 0 || score.UsedLength >= state.NestParams.MediaHeight) return std::nullopt;
  return score.UsedLength;
}

/// Whether chain `chain` shrinks the strip (where the layout allows it) or
/// climbs on the used length: every other one does each. Measured on the
/// ESICUP instances, either finds the shorter layouts on some instances and
/// loses on others; a search with both keeps the better of each.
bool ShrinksStrip(int chain) { return chain % 2 == 0; }

/// The most objects a strip compression takes: it keeps a weight and an
/// overlap for every pair, 8 bytes each, 32 MB at this count.
constexpr std::size_t MostCompressedObjects = 2000;

/// Whether the objects may instead be moved about freely on the strip: the
/// layout lies on one sheet and no colour rule or container holds them.
bool MayCompress(const TNestEngineState& state, const TLayoutCandidate& start,
                 std::optional<Integer> shrinkFrom) {
  return shrinkFrom && state.NestParams.ByColor == 0 && start.GroupEnds.size() == 1 &&
         start.Sequence.size() <= MostCompressedObjects;
}

/// What the search threads share with the calling thread.
struct TSearchShared {
  TSearchShared(const TNestEngineState& state, const TLayoutCandidate& candidate, Word height,
                std::optional<Integer> shrinkFromLength, std::uint64_t searchSeed,
                const TOptimiseOptions& options)
      : base(state), start(candidate), sheetHeight(height), shrinkFrom(shrinkFromLength),
        compress(MayCompress(state, candidate, shrinkFromLength)), seed(searchSeed),
        iterations(options.Iterations),
        chainCount(options.Iterations ? ChainsForIterations : std::max(options.Threads, LeastChainsForTime)),
        chains(static_cast<std::size_t>(chainCount)) {}

  const TNestEngineState& base;
  const TLayoutCandidate& start;
  Word sheetHeight = 0;
  std::optional<Integer> shrinkFrom;
  bool compress = false;
  std::uint64_t seed = 0;
  std::optional<std::uint64_t> iterations;
  int chainCount = 1;

  std::vector<std::unique_ptr<TLayoutSearch>> chains;
  std::atomic<bool> stop{false};
  std::atomic<std::uint64_t> steps{0};
};

/// Chain `chain` of the search: where the objects may move freely, the
/// chains that would climb compress the strip instead. Measured, the
/// compression finds shorter layouts of the sign drawings than the climb,
/// and the strip shrinking keeps the ESICUP instances where it does best.
std::unique_ptr<TLayoutSearch> MakeSearch(const TSearchShared& shared, int chain) {
  const std::uint64_t seed = ChainSeed(shared.seed, chain);
  if (shared.compress && chain % 2 == 1) {
    return std::make_unique<TStripCompression>(shared.base, shared.start, seed);
  }
  return std::make_unique<TSearchChain>(shared.base, shared.start, shared.sheetHeight, seed,
                                        ShrinksStrip(chain) ? shared.shrinkFrom : std::nullopt);
}

/// The steps chain `chain` may take: its share of the iteration budget.
std::uint64_t StepQuota(const TSearchShared& shared, int chain) {
  if (!shared.iterations) return std::numeric_limits<std::uint64_t>::max();
  const auto chains = static_cast<std::uint64_t>(shared.chainCount);
  const auto index = static_cast<std::uint64_t>(chain);
  return *shared.iterations / chains + (index < *shared.iterations % chains ? 1 : 0);
}

/// A chain's turn: steps for a while, at least one. False when it has no
/// more to take. A chain's result depends only on its steps, so how the
/// turns fall changes nothing under an iteration budget.
bool TakeTurn(TSearchShared& shared, int chain) {
  TLayoutSearch& search = *shared.chains[chain];
  const std::uint64_t quota = StepQuota(shared, chain);
  const TClock::time_point turnEnd = TClock::now() + TurnLength;
  do {
    if (search.Steps() >= quota || shared.stop.load()) return false;
    if (!search.Step(shared.stop)) return false;
    shared.steps.fetch_add(1);
  } while (TClock::now() < turnEnd);
  return true;
}

/// A search thread: its share of the chains, dealt by stride over the
/// threads that run.
void RunChains(TSearchShared& shared, int worker, int workers) {
  std::vector<int> chains;
  for (int c = worker; c < shared.chainCount; c += workers) chains.push_back(c);
  RunChainsInTurns(
      std::move(chains), [&shared](int chain) { shared.chains[chain] = MakeSearch(shared, chain); },
      [&shared](int chain) { return TakeTurn(shared, chain); });
}

/// Shows the progress (time or iterations, whichever is further on) until
/// the threads are done; sets `stop` at the time limit and at "Stop".
void Supervise(TNestEngineState& state, TNestHost& host, TSearchShared& shared, TSearchThreads& threads,
               const TOptimiseOptions& options, TClock::time_point started) {
  while (!threads.WaitFor(PollInterval)) {
    const double elapsed = std::chrono::duration<double>(TClock::now() - started).count();
    double fraction = elapsed / options.Seconds;
    if (options.Iterations && *options.Iterations > 0) {
      fraction = std::max(fraction, static_cast<double>(shared.steps.load()) /
                                        static_cast<double>(*options.Iterations));
    }
    // Every poll, not only when the percentage moves: the window processes
    // its events here, and a long budget must not leave it frozen between
    // two percent.
    SetProgressPosition(state, host, static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100));
    if (elapsed >= options.Seconds || ShouldStop(state, host)) shared.stop = true;
  }
}

/// The chain with the best layout; the first such chain on a tie.
const TLayoutSearch* BestChain(const TSearchShared& shared) {
  const TLayoutSearch* best = nullptr;
  for (const std::unique_ptr<TLayoutSearch>& chain : shared.chains) {
    if (!chain || !chain->BestScore()) continue;
    if (best == nullptr || *chain->BestScore() < *best->BestScore()) best = &*chain;
  }
  return best;
}

/// Stamps the layout found; when stamping fails the run's own layout stays.
void KeepLayout(TNestEngineState& state, TNestHost& host, const TLayoutSearch& chain) {
  TNestEngineState before = state;
  try {
    StampLayout(state, host, chain.BestCandidate(), chain.BestPlaces());
  } catch (const std::bad_alloc&) {
    state = std::move(before);
  } catch (const std::exception&) {
    state = std::move(before);
  }
}

/// Runs the search on as many threads as the options ask for and the system
/// starts, and keeps the best layout found when it is better than `before`.
void Search(TNestEngineState& state, TNestHost& host, const TOptimiseOptions& options, std::uint64_t seed,
            const TLayoutCandidate& start, const TLayoutScore& before, TClock::time_point started,
            TOptimiseReport& report) {
  // The threads read this copy; the calling thread keeps showing progress in `state`.
  const TNestEngineState base = state;
  TSearchShared shared(base, start, SearchSheetHeight(state, before.UsedLength), ShrinkFrom(state, before),
                       seed, options);
  {
    TSearchThreads threads(std::clamp(options.Threads, 1, shared.chainCount),
                           [&shared](int worker, int workers) { RunChains(shared, worker, workers); });
    report.Threads = threads.Workers();
    Supervise(state, host, shared, threads, options, started);
  }
  report.Iterations = shared.steps.load();
  report.Searches = shared.chainCount;
  const TLayoutSearch* best = BestChain(shared);
  if (best != nullptr && *best->BestScore() < before) {
    KeepLayout(state, host, *best);
    report.UsedLengthAfter = ScoreLayout(state).UsedLength;
  }
}

}  // namespace

TOptimiseReport OptimiseLayout(TNestEngineState& state, TNestHost& host,
                               const TOptimiseOptions& options, std::uint64_t seed) {
  const TClock::time_point started = TClock::now();
  const TLayoutScore before = ScoreLayout(state);
  TOptimiseReport report;
  report.UsedLengthBefore = before.UsedLength;
  report.UsedLengthAfter = before.UsedLength;
  const TLayoutCandidate start = StartCandidate(state);
  // After an error or "Stop" the user has what the placement left.
  if (options.Seconds <= 0 || start.Sequence.empty() || ShouldStop(state, host)) return report;

  try {
    Search(state, host, options, seed, start, before, started, report);
  } catch (const std::bad_alloc&) {
    // Memory ran out before the search could begin: the run's layout stays.
    report.Threads = 0;
  }
  SetProgressPosition(state, host, 0);
  report.Seconds = std::chrono::duration<double>(TClock::now() - started).count();
  return report;
}

}  // namespace rirezod
