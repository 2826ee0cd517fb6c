/*
 * Drives a nesting run from loaded shapes to a placed layout, with all results kept in the engine
 * state. RunNest clears the previous results, reads the parameters, picks each shape's working
 * outline from them, and then hands the state to preparation, placement and, on request, the
 * optimiser. The stages signal failure through flags in the state, which are turned into one host
 * message at the end. RunActive is held by a scope object, so it is released on every way out.
 */
#include "run/NestRun.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "placement/RunPlacement.h"
#include "prepare/PrepareShapes.h"

namespace rirezod {
namespace {

/// Marks the run active for as long as it lasts, also when a stage throws.
class TActiveRun {
 public:
  explicit TActiveRun(TNestEngineState& state) : state_(state) { state_.RunActive = true; }
  ~TActiveRun() { state_.RunActive = false; }
  // Copying is barred because the copy's destructor would clear RunActive while the run is still
  // going.
  TActiveRun(const TActiveRun&) = delete;
  TActiveRun& operator=(const TActiveRun&) = delete;

 private:
  TNestEngineState& state_;
};

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

/// The outline level a shape asks for: its own menu level, level 1 for the
/// container, otherwise the window's setting, and AnalyzeVal for "Auto".
int RequestedLevel(const TNestOneRec& shape, const TNestParams& params) {
  // Later lines override earlier ones: the window's setting, the shape's own level, then level 1
  // for any container bits. A levelBits of 48, if above UserAttrLevelAuto, gives 48 / 16 - 1 = 2.
  // Whatever is still 0 at the end takes AnalyzeVal.
  int level = params.Approximation;
  const int levelBits = shape.UserAttr & UserAttrLevelMask;
  if (levelBits > UserAttrLevelAuto) level = levelBits / 16 - 1;
  if ((shape.UserAttr & UserAttrContainerMask) != 0) level = 1;
  if (level == 0) level = shape.AnalyzeVal;
  return level;
}

/// `count` elements of `array`, or as many as it holds.
template <typename T>
std::ptrdiff_t CountWithin(int count, const std::vector<T>& array) {
  // Keeps the iterator ranges below inside the array: a count of 12 over 10 elements gives 10, a
  // negative one gives 0.
  return std::clamp<std::ptrdiff_t>(count, 0, static_cast<std::ptrdiff_t>(array.size()));
}

/// A deep copy of one outline set into the working outline.
void LoadOutlineSet(TNestOneRec& shape, int level) {
  // Level 1 takes SbpBez, 2 takes SbpRec and any other value SbpCom; the count must come from the
  // same set as the outlines.
  const TNestSbpOneRecArr& source = level == 1 ? shape.SbpBez : level == 2 ? shape.SbpRec : shape.SbpCom;
  const int count = level == 1 ? shape.SbpBezCount : level == 2 ? shape.SbpRecCount : shape.SbpComCount;
  shape.SbpCount = count;
  shape.Sbp.assign(static_cast<std::size_t>(count), TNestSbpOneRec{});
  for (int k = 1; k <= count; ++k) {
    const TNestSbpOneRec& from = source[k];
    TNestSbpOneRec& to = shape.Sbp[k];
    to.Attr = from.Attr;
    to.Center = from.Center;
    to.NodeCount = from.NodeCount;
    to.Node.assign(from.Node.begin(), from.Node.begin() + CountWithin(from.NodeCount, from.Node));
    to.BezierCount = from.BezierCount;
    to.Bezier.assign(from.Bezier.begin(),
                     from.Bezier.begin() + CountWithin(from.BezierCount, from.Bezier));
    to.Rect = from.Rect;
  }
}

}  // namespace

std::string InternalErrorMessage(const TLanguageTables& texts, int stage) {
  return texts.ErrorTexts[14] + " (" + std::to_string(stage) + ")\r" + texts.ErrorTexts[15];
}

std::string OutOfMemoryMessage(const TNestEngineState& state) {
  const TNestParams& params = state.NestParams;
  return "Out of memory while nesting on " + std::to_string(state.NestBlocks.Count) + " sheet(s) of " +
         std::to_string(params.MediaWidth) + " x " + std::to_string(params.MediaHeight) +
         " mm.\rA smaller media size or fewer colour sheets need less memory.";
}

bool RunNest(TNestEngineState& state, TNestHost& host, const TRunControls& controls,
             const TLanguageTables& texts, const TRunOptions& options) {
  if (state.RunActive) return false;
  if (state.NestShapes.Count == 0) {
    host.ShowMessage("Load file first!");
    return false;
  }
  // Created only after the guards: on a refused second call its destructor would otherwise clear
  // the flag of the run in progress.
  const TActiveRun active(state);
  const std::uint64_t seed = options.Seed.value_or(ClockSeed());
  state.Random.seed(seed);
  state.SortOutThreads = std::max(options.Threads, 1);
  state.OutlineCheck.ExactDistance = options.ExactDistance;

  // The order matters: reading the parameters supplies SortOut and the Approximation that
  // SelectOutlineLevel depends on.
  ResetRun(state);
  ReadRunParameters(state, controls);
  if (state.NestParams.SortOut) host.SortOutStarting();
  SelectOutlineLevel(state);
  const auto started = std::chrono::steady_clock::now();
  PrepareShapes(state, host);
  const auto prepared = std::chrono::steady_clock::now();
  RunPlacement(state, host);
  const auto placed = std::chrono::steady_clock::now();
  double optimiseSeconds = 0;
  if (options.Optimise.Seconds > 0) {
    const TOptimiseReport report = OptimiseLayout(state, host, options.Optimise, seed);
    if (options.OptimiseReport != nullptr) *options.OptimiseReport = report;
    optimiseSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - placed).count();
  }
  if (options.Timings != nullptr) {
    options.Timings->Prepare = std::chrono::duration<double>(prepared - started).count();
    options.Timings->Place = std::chrono::duration<double>(placed - prepared).count();
    options.Timings->Optimise = optimiseSeconds;
  }
  // When both flags are set, only the memory message is shown.
  if (state.NestOutOfMemory) {
    host.ShowMessage(OutOfMemoryMessage(state));
  } else if (state.NestError) {
    host.ShowMessage(InternalErrorMessage(texts, state.NestErrorStage));
  }
  // True means the run took place, even if it ended with an error message.
  return true;
}

void StopSort(TNestEngineState& state) { state.NestParams.SortOutCount = 1; }

void ResetRun(TNestEngineState& state) {
  state.NestError = false;
  state.NestErrorStage = 0;
  state.NestOutOfMemory = false;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    TNestOneRec& shape = state.NestShapes.Shape[i];
    shape.Place.EnableToPlace = false;
    shape.Place.placed = false;
    shape.Place.sheetNo = 0;
    shape.Place.VeryMinY = 0;
    // Copied after the fields above are reset, so PlaceTemp starts out equal to Place.
    shape.PlaceTemp = shape.Place;
  }
  state.NestGenOrder = {};
  state.NestBlocks = {};
  state.NestBlocksSaved = {};
  state.DiscBrush.clear();
  state.EdgeBrush.clear();
}

void SelectOutlineLevel(TNestEngineState& state) {
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    TNestOneRec& shape = state.NestShapes.Shape[i];
    int level = RequestedLevel(shape, state.NestParams);
    if (level == shape.SbpLastFillType) continue;  // Sbp already holds it
    // Records the level asked for, not the one loaded after a fallback, so the same request is
    // skipped next time. Code that changes a shape's outline sets must also change this value, or
    // the old Sbp stays in use.
    shape.SbpLastFillType = level;
    // A missing set falls back to the next coarser one.
    if (level == 1 && !shape.SbpBezAdded) level = 2;
    // Tested after the level 1 fallback, so a shape with neither SbpBez nor SbpRec goes from 1
    // through 2 to 3.
    if (level == 2 && !shape.SbpRecAdded) level = 3;
    LoadOutlineSet(shape, level);
  }
}

}  // namespace rirezod
