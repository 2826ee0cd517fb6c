// The optimiser on whole runs of sample drawings: never worse than the run's
// own layout, every rule of the placement kept (checked on the true outlines
// by the tests' own geometry), repeatable with a seed and an iteration
// budget on any number of threads, and stopped by "Stop" with a sound layout.
#include "optimise/OptimiseLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <sstream>
#include <string>

#include "TrueOutlines.h"
#include "lang/TranslateForm.h"
#include "optimise/LayoutEvaluator.h"
#include "optimise/LayoutScore.h"
#include "optimise/SearchChain.h"
#include "optimise/StampLayout.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

class TQuietHost : public test::TRecordingHost {
 public:
  void ProgressChanged(int) override {}
};

/// A host that presses "Stop" at its `pressAt`-th question, counted from
/// when it is armed.
class TStopHost : public TQuietHost {
 public:
  explicit TStopHost(int pressAt) : pressAt_(pressAt) {}
  bool StopRequested() override { return armed && ++asked_ >= pressAt_; }
  bool armed = false;

 private:
  int pressAt_;
  int asked_ = 0;
};

TRunControls Controls(double width, double height, double distance, int byColor = 0, int rotate = 0) {
  TRunControls controls;
  controls.Media_Width = width;
  controls.Media_Height = height;
  controls.Distance = distance;
  controls.Media_ByColor = byColor;
  controls.Rotate_90 = rotate;
  return controls;
}

/// A square container of `side` mm (the first object) and `count` rectangles
/// of 20 to 62 mm by 10 to 31 mm beside it.
std::string ContainerDrawing(double side, int count) {
  std::string drawing = "%!PS-Adobe-3.0\n" + test::FilledRectangle(0, 0, side, side);
  for (int k = 0; k < count; ++k) {
    drawing += test::FilledRectangle(side + 20 + 70.0 * (k % 5), 40.0 * (k / 5), 20 + (k * 7) % 43, 10 + (k * 5) % 22);
  }
  return drawing;
}

/// Reads `drawing` into a fresh state.
void Load(TNestEngineState& state, const std::filesystem::path& drawing) {
  TQuietHost host;
  LoadAIFile(state, drawing, host);
  ASSERT_GT(state.NestShapes.Count, 1);
}

TOptimiseOptions Budget(std::uint64_t iterations, int threads = 2) {
  // The time budget is far longer than any of these runs takes: the
  // iterations end them, so the results do not depend on the machine's speed.
  return {600, iterations, threads};
}

int PlacedCount(const TNestEngineState& state) {
  int placed = 0;
  for (int i = 1; i <= state.NestShapes.Count; ++i) placed += state.NestShapes.Shape[i].Place.placed ? 1 : 0;
  return placed;
}

/// What a finished run must hold whatever the optimiser did: a sheet for
/// every placed shape, rotations among the shape's candidates, the outlines
/// on their sheets and apart (and inside the container).
void ExpectConsistentLayout(const TNestEngineState& state) {
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& rec = state.NestShapes.Shape[i];
    if (!rec.Place.placed) continue;
    SCOPED_TRACE("shape " + std::to_string(i));
    EXPECT_GE(rec.Place.sheetNo, 1);
    EXPECT_LE(rec.Place.sheetNo, state.NestBlocks.Count);
    ASSERT_GE(rec.Place.AngC, 1);
    ASSERT_LE(rec.Place.AngC, rec.AnglesSRR.Count);
    EXPECT_EQ(rec.Place.a, rec.AnglesSRR.Item[rec.Place.AngC].Value);
  }
  (void)test::ExpectSoundPlacements(state, {state.NestParams.MinDistance / 2.0, 1.0});
}

struct TOptimiseCase {
  const char* name;
  std::filesystem::path drawing;
  TRunControls controls;
  /// Changes the objects' menu settings after reading.
  void (*mark)(TNestEngineState&) = nullptr;
};

/// The run's own layout and the optimised one of the same drawing and seed.
struct TBothRuns {
  TNestEngineState plain;
  TNestEngineState optimised;
  TOptimiseReport report;
  TQuietHost host;
  /// The shapes the host was told of after the placement, by the optimiser.
  std::set<int> shownByOptimiser;
};

void RunBoth(const TOptimiseCase& c, const TOptimiseOptions& budget, TBothRuns& runs) {
  for (TNestEngineState* state : {&runs.plain, &runs.optimised}) {
    Load(*state, c.drawing);
    if (c.mark != nullptr) c.mark(*state);
  }
  TQuietHost plainHost;
  ASSERT_TRUE(RunNest(runs.plain, plainHost, c.controls, BuiltInLanguageTables(), {.Seed = 5}));
  ASSERT_TRUE(RunNest(runs.optimised, runs.host, c.controls, BuiltInLanguageTables(),
                      {.Seed = 5, .Optimise = budget, .OptimiseReport = &runs.report}));
  ASSERT_FALSE(runs.optimised.NestError);
  // Both runs place alike; what the optimised run reports beyond that is the optimiser's.
  runs.shownByOptimiser.insert(runs.host.placedShapes.begin() + plainHost.placedShapes.size(),
                               runs.host.placedShapes.end());
}

/// The rotation rules of shapes 2, 3, 4 and how many candidates each gives.
constexpr std::array<std::pair<Integer, int>, 3> OwnRotationRules = {
    {{UserAttrRotate360, 1}, {UserAttrRotate180, 2}, {UserAttrRotate90, 4}}};

void NestOffAndOwnRotationRules(TNestEngineState& state) {
  state.NestShapes.Shape[1].UserAttr &= ~UserAttrNest;
  for (int i = 2; i <= 4; ++i) {
    Integer& attr = state.NestShapes.Shape[i].UserAttr;
    attr = (attr & ~UserAttrRotateMask) | OwnRotationRules[i - 2].first;
  }
}

void FirstShapeIsTheContainer(TNestEngineState& state) {
  state.NestShapes.Shape[1].UserAttr |= UserAttrContainer;
}

TEST(OptimiseLayout, NeverWorseThanTheRunAndEveryRuleKept) {
  const test::TTempFolder folder;
  const TOptimiseCase cases[] = {
      {"colour groups", test::Example("shapes.ai"), Controls(600, 800, 3)},
      {"colours on different sheets", test::Example("shapes.ai"), Controls(600, 400, 3, 1)},
      {"one sheet without mix, a fix angle of 90", test::Example("shapes.ai"), Controls(600, 800, 3, 3, 1)},
      {"Nest off and the objects' own rotation rules", test::Example("shapes.ai"), Controls(600, 800, 3, 0, 1),
       NestOffAndOwnRotationRules},
      {"letters on several sheets", test::Example("sign-job.ai"), Controls(500, 300, 2)},
      {"a container", folder.Write("container.ai", ContainerDrawing(300, 40)), Controls(1000, 1000, 2),
       FirstShapeIsTheContainer},
  };
  for (const TOptimiseCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBothRuns runs;
    RunBoth(c, Budget(30), runs);
    const TLayoutScore plain = ScoreLayout(runs.plain);
    const TLayoutScore optimised = ScoreLayout(runs.optimised);
    EXPECT_LE(optimised, plain);
    EXPECT_GE(PlacedCount(runs.optimised), PlacedCount(runs.plain));
    EXPECT_EQ(runs.report.UsedLengthBefore, plain.UsedLength);
    EXPECT_EQ(runs.report.UsedLengthAfter, optimised.UsedLength);
    EXPECT_EQ(runs.report.Iterations, 30u);
    ExpectConsistentLayout(runs.optimised);
    // The window is told of every shape of a new layout (the container is
    // no shape of the layout), and of none when the run's stays.
    const bool container = runs.optimised.NestParams.ContainerMode;
    for (int i = container ? 2 : 1; i <= runs.optimised.NestShapes.Count; ++i) {
      const bool shown = runs.optimised.NestShapes.Shape[i].Place.placed && optimised < plain;
      EXPECT_EQ(runs.shownByOptimiser.contains(i), shown) << i;
    }
  }
}

TEST(OptimiseLayout, KeepsTheObjectsRulesAndColoursApart) {
  TBothRuns rules;
  // "Fix angle" 180 for the others.
  RunBoth({"rules", test::Example("shapes.ai"), Controls(600, 800, 3, 0, 2), NestOffAndOwnRotationRules},
          Budget(40), rules);
  ASSERT_LT(ScoreLayout(rules.optimised), ScoreLayout(rules.plain)) << "a layout of the search";
  EXPECT_FALSE(rules.optimised.NestShapes.Shape[1].Place.placed) << "\"Nest\" is off";
  for (int i = 2; i <= 4; ++i) {
    const TNestOneRec& rec = rules.optimised.NestShapes.Shape[i];
    EXPECT_EQ(rec.AnglesSRR.Count, OwnRotationRules[i - 2].second) << i;
    EXPECT_TRUE(rec.Place.placed) << i;
  }
  // Each placed rotation is one of the shape's candidates: checked for all shapes.
  ExpectConsistentLayout(rules.optimised);

  TBothRuns colours;
  RunBoth({"colours", test::Example("shapes.ai"), Controls(600, 400, 3, 1)}, Budget(40), colours);
  ASSERT_LT(ScoreLayout(colours.optimised), ScoreLayout(colours.plain)) << "a layout of the search";
  const TNestEngineState& state = colours.optimised;
  std::vector<std::set<Integer>> coloursOnSheet(static_cast<std::size_t>(state.NestBlocks.Count) + 1);
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& rec = state.NestShapes.Shape[i];
    if (rec.Place.placed) coloursOnSheet.at(rec.Place.sheetNo).insert(rec.Original.Color);
  }
  for (std::size_t sheet = 1; sheet < coloursOnSheet.size(); ++sheet) {
    EXPECT_LE(coloursOnSheet[sheet].size(), 1u) << "sheet " << sheet;
  }
}

TEST(OptimiseLayout, FindsAShorterLayoutThanTheRunWithinAFewIterations) {
  TBothRuns runs;
  RunBoth({"shapes", test::Example("shapes.ai"), Controls(600, 2000, 3)}, Budget(60), runs);
  EXPECT_LT(ScoreLayout(runs.optimised).UsedLength, ScoreLayout(runs.plain).UsedLength);
  EXPECT_EQ(PlacedCount(runs.optimised), PlacedCount(runs.plain));
  ExpectConsistentLayout(runs.optimised);
}

TEST(OptimiseLayout, TheSameSeedAndIterationsGiveTheSameLayoutOnAnyNumberOfThreads) {
  const TOptimiseCase c{"shapes", test::Example("shapes.ai"), Controls(600, 2000, 3, 0, 1)};
  std::string first;
  for (const int threads : {1, 2, 3}) {
    SCOPED_TRACE(threads);
    TBothRuns runs;
    RunBoth(c, Budget(25, threads), runs);
    const std::string placements = test::PlacementsText(runs.optimised);
    EXPECT_LT(ScoreLayout(runs.optimised), ScoreLayout(runs.plain)) << "a layout of the search, not the run's";
    if (first.empty()) first = placements;
    EXPECT_EQ(placements, first);
  }
}

// A time budget alone runs one search per thread, and two on a single
// thread, so that one core too both shrinks the strip and compresses it;
// an iteration budget runs a fixed number whatever the threads.
TEST(OptimiseLayout, RunsTwoSearchesEvenOnASingleThread) {
  TNestEngineState plain;
  Load(plain, test::Example("shapes.ai"));
  TQuietHost host;
  ASSERT_TRUE(RunNest(plain, host, Controls(600, 2000, 3), BuiltInLanguageTables(), {.Seed = 5}));
  const struct {
    TOptimiseOptions options;
    int searches;
  } cases[] = {{{0.2, std::nullopt, 1}, 2}, {{0.2, std::nullopt, 3}, 3}, {{600, 8, 1}, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.options.Threads) + " threads");
    TNestEngineState state = plain;
    const TOptimiseReport report = OptimiseLayout(state, host, c.options, 5);
    EXPECT_EQ(report.Searches, c.searches);
    EXPECT_EQ(report.Threads, std::min(c.options.Threads, c.searches));
    ExpectConsistentLayout(state);
  }
}

/// A plain run of shapes.ai on a sheet high enough for one.
void RunOnOneSheet(TNestEngineState& state) {
  Load(state, test::Example("shapes.ai"));
  TQuietHost host;
  ASSERT_TRUE(RunNest(state, host, Controls(600, 2000, 3), BuiltInLanguageTables(), {.Seed = 5}));
}

TEST(StripShrinking, AStripKeepsTheLayoutWithinItsLengthAndCountsWhatIsLeftOver) {
  TNestEngineState state;
  RunOnOneSheet(state);
  const Integer plainLength = ScoreLayout(state).UsedLength;
  const TLayoutCandidate start = StartCandidate(state);
  TLayoutEvaluator evaluator(state, start, state.NestParams.MediaHeight);
  constexpr double NoLimit = std::numeric_limits<double>::infinity();
  for (const Integer length : {plainLength * 3 / 4, plainLength * 2}) {
    SCOPED_TRACE(length);
    evaluator.KeepToStrip(length);
    const std::optional<TLayoutScore> score = evaluator.Evaluate(start, 0, {NoLimit, nullptr});
    ASSERT_TRUE(score);
    const std::vector<TNestPlacedShape> places = evaluator.Places();
    int leftOver = 0;
    double leftOverArea = 0;
    for (const int shape : start.Sequence) {
      if (places[shape].placed) {
        EXPECT_EQ(places[shape].sheetNo, 1) << shape;
      } else {
        ++leftOver;
        leftOverArea += ShapeWeight(state.NestShapes.Shape[shape]);
      }
    }
    EXPECT_LE(score->UsedLength, length);
    EXPECT_EQ(score->Unplaced, leftOver);
    EXPECT_DOUBLE_EQ(score->LeftOverArea, leftOverArea);
    EXPECT_EQ(leftOver > 0, length < plainLength) << "a short strip leaves shapes over, a long one none";
    // An evaluation gives up exactly when more area than its limit is left over.
    EXPECT_EQ(evaluator.Evaluate(start, 0, {leftOverArea, nullptr}), score);
    if (leftOver > 0) {
      EXPECT_FALSE(evaluator.Evaluate(start, 0, {leftOverArea - 1, nullptr}));
    }

    // The positions found on the strip hold on the full sheets.
    TNestEngineState stamped = state;
    TQuietHost host;
    StampLayout(stamped, host, start, places);
    EXPECT_EQ(ScoreLayout(stamped).UsedLength, score->UsedLength);
    ExpectConsistentLayout(stamped);
  }
}

TEST(StripShrinking, AnEvaluationFromASavedStateCountsTheLeftOverAsOneFromScratch) {
  TNestEngineState state;
  RunOnOneSheet(state);
  const Integer length = ScoreLayout(state).UsedLength * 3 / 4;
  const TLayoutCandidate start = StartCandidate(state);
  TLayoutEvaluator resumed(state, start, state.NestParams.MediaHeight);
  resumed.KeepToStrip(length);
  constexpr double NoLimit = std::numeric_limits<double>::infinity();
  ASSERT_TRUE(resumed.Evaluate(start, 0, {NoLimit, nullptr}));
  resumed.Accept();
  // A late change: the last shape turned and moved to the middle.
  TLayoutCandidate changed = start;
  std::mt19937_64 random(3);
  const int last = static_cast<int>(changed.Sequence.size()) - 1;
  int firstChanged = last;
  for (int k = 0; k < 100 && (firstChanged == last || firstChanged < last / 2); ++k) {
    changed = start;
    firstChanged = MoveShapeEarlier(changed, state, last, random);
  }
  ASSERT_LT(firstChanged, last);
  ASSERT_GE(firstChanged, last / 2);
  TLayoutEvaluator fresh(state, start, state.NestParams.MediaHeight);
  fresh.KeepToStrip(length);
  const std::optional<TLayoutScore> expected = fresh.Evaluate(changed, 0, {NoLimit, nullptr});
  ASSERT_TRUE(expected);
  ASSERT_GT(expected->Unplaced, 0);
  EXPECT_EQ(resumed.Evaluate(changed, firstChanged, {expected->LeftOverArea, nullptr}), expected);
  EXPECT_FALSE(resumed.Evaluate(changed, firstChanged, {expected->LeftOverArea - 1, nullptr}));
}

TEST(StripShrinking, AShapeLeftOverMovesEarlierInItsGroupOrTurns) {
  TNestEngineState state;
  RunOnOneSheet(state);
  const TLayoutCandidate start = StartCandidate(state);
  const int count = static_cast<int>(start.Sequence.size());
  std::mt19937_64 random(7);
  int moved = 0;
  int turned = 0;
  for (int k = 0; k < 60; ++k) {
    const int position = k % count;
    const int shape = start.Sequence[position];
    TLayoutCandidate candidate = start;
    const int first = MoveShapeEarlier(candidate, state, position, random);
    SCOPED_TRACE(position);
    if (candidate.Sequence == start.Sequence) {
      // A turn: the shape keeps its place and takes another rotation.
      ASSERT_EQ(first, position);
      EXPECT_NE(candidate.Rotation[shape], start.Rotation[shape]);
      ++turned;
      continue;
    }
    ASSERT_LT(first, position);
    EXPECT_EQ(candidate.Rotation, start.Rotation);
    EXPECT_TRUE(std::equal(start.Sequence.begin(), start.Sequence.begin() + first, candidate.Sequence.begin()));
    EXPECT_EQ(candidate.Sequence[first], shape);
    EXPECT_TRUE(std::equal(start.Sequence.begin() + first, start.Sequence.begin() + position,
                           candidate.Sequence.begin() + first + 1));
    EXPECT_TRUE(std::equal(start.Sequence.begin() + position + 1, start.Sequence.end(),
                           candidate.Sequence.begin() + position + 1));
    ++moved;
  }
  EXPECT_GT(moved, 0);
  EXPECT_GT(turned, 0);
}

TEST(StripShrinking, AChainThatShrinksTheStripAgainAndAgainFindsShorterLayoutsOfEveryShape) {
  TNestEngineState state;
  RunOnOneSheet(state);
  const TLayoutScore plain = ScoreLayout(state);
  TSearchChain chain(state, StartCandidate(state), state.NestParams.MediaHeight, ChainSeed(5, 0),
                     plain.UsedLength);
  const std::atomic<bool> stop{false};
  for (int k = 0; k < 150; ++k) ASSERT_TRUE(chain.Step(stop));
  ASSERT_TRUE(chain.BestScore());
  EXPECT_EQ(chain.BestScore()->Unplaced, 0);
  // Each strip filled gives a shorter one: the first is only a few millimetres short.
  EXPECT_LT(chain.BestScore()->UsedLength, plain.UsedLength * 99 / 100);
  TNestEngineState stamped = state;
  TQuietHost host;
  StampLayout(stamped, host, chain.BestCandidate(), chain.BestPlaces());
  EXPECT_EQ(ScoreLayout(stamped), *chain.BestScore());
  ExpectConsistentLayout(stamped);
}

TEST(StripShrinking, AKickStartsFromTheCandidateThatLeftTheLeastAreaOverOnItsStrip) {
  TNestEngineState state;
  RunOnOneSheet(state);
  TSearchChain chain(state, StartCandidate(state), state.NestParams.MediaHeight, ChainSeed(5, 0),
                     ScoreLayout(state).UsedLength);
  TLayoutEvaluator evaluator(state, StartCandidate(state), state.NestParams.MediaHeight);
  const auto leftOverArea = [&](const TLayoutCandidate& candidate) {
    const std::optional<TLayoutScore> score =
        evaluator.Evaluate(candidate, 0, {std::numeric_limits<double>::infinity(), nullptr});
    return score ? score->LeftOverArea : -1;
  };
  const std::atomic<bool> stop{false};
  std::optional<Integer> strip;
  double stripStartArea = 0;
  int kickStartsBetterThanTheStripStart = 0;
  for (int k = 0; k < 150; ++k) {
    ASSERT_TRUE(chain.Step(stop));
    ASSERT_TRUE(chain.StripLength());
    evaluator.KeepToStrip(*chain.StripLength());
    const double kickArea = leftOverArea(chain.KickStart());
    if (chain.StripLength() != strip) {
      strip = chain.StripLength();
      stripStartArea = kickArea;
    }
    SCOPED_TRACE("step " + std::to_string(k) + ", strip " + std::to_string(*strip));
    ASSERT_GE(kickArea, 0);
    EXPECT_LE(kickArea, leftOverArea(chain.CurrentCandidate()));
    if (kickArea < stripStartArea) ++kickStartsBetterThanTheStripStart;
  }
  EXPECT_GT(kickStartsBetterThanTheStripStart, 0) << "no strip was improved on without being filled";
}

TEST(OptimiseLayout, StopEndsTheSearchWithASoundLayout) {
  TNestEngineState state;
  Load(state, test::Example("shapes.ai"));
  TStopHost host(5);
  ASSERT_TRUE(RunNest(state, host, Controls(600, 2000, 3), BuiltInLanguageTables(), {.Seed = 5}));
  const TLayoutScore plain = ScoreLayout(state);
  host.armed = true;
  // Without "Stop" the search would take the whole minute.
  const TOptimiseReport report = OptimiseLayout(state, host, {60, std::nullopt, 2}, 5);
  EXPECT_LT(report.Seconds, 30);
  EXPECT_LE(ScoreLayout(state), plain);
  ExpectConsistentLayout(state);
}

TEST(OptimiseLayout, DoesNothingAfterStopOrWithoutABudget) {
  TNestEngineState state;
  Load(state, test::Example("sign-job.ai"));
  TStopHost host(1);
  ASSERT_TRUE(RunNest(state, host, Controls(500, 1000, 2), BuiltInLanguageTables(), {.Seed = 5}));
  const std::string before = test::PlacementsText(state);
  for (const TOptimiseOptions options : {TOptimiseOptions{0, 100, 2}, TOptimiseOptions{600, 100, 2}}) {
    host.armed = options.Seconds > 0;
    const TOptimiseReport report = OptimiseLayout(state, host, options, 5);
    EXPECT_EQ(report.Iterations, 0u);
    EXPECT_EQ(report.UsedLengthAfter, report.UsedLengthBefore);
    EXPECT_EQ(test::PlacementsText(state), before);
  }
}

}  // namespace
}  // namespace rirezod
