// Layouts the optimiser evaluates per second: the sample shapes (60 objects)
// and the mixed sign job (300 objects) on a strip of media, a fixed number of
// layouts on one thread and on two. Each iteration optimises a fresh copy of
// the plain run's result; the plain run itself is not measured.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "lang/TranslateForm.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

/// The plain run's result of a sample drawing on media `width` mm wide.
TNestEngineState PlainRun(const char* name, double width, double height) {
  TNestEngineState state;
  test::TSilentHost host;
  LoadAIFile(state, test::Example(name), host);
  if (state.NestShapes.Count == 0) throw std::runtime_error(std::string("cannot read ") + name);
  TRunControls controls;
  controls.Media_Width = width;
  controls.Media_Height = height;
  controls.Distance = 3;
  controls.Rotate_90 = 1;
  RunNest(state, host, controls, BuiltInLanguageTables(), {.Seed = 1});
  return state;
}

void BM_Optimise(benchmark::State& bench, const char* name, double width, double height) {
  const int threads = static_cast<int>(bench.range(0));
  const std::uint64_t layouts = static_cast<std::uint64_t>(bench.range(1));
  const TNestEngineState plain = PlainRun(name, width, height);
  test::TSilentHost host;
  TOptimiseReport report;
  for (auto _ : bench) {
    bench.PauseTiming();
    TNestEngineState state = plain;
    bench.ResumeTiming();
    report = OptimiseLayout(state, host, {3600, layouts, threads}, 1);
  }
  bench.counters["layouts/s"] =
      benchmark::Counter(static_cast<double>(report.Iterations), benchmark::Counter::kIsIterationInvariantRate);
  bench.counters["before"] = report.UsedLengthBefore;
  bench.counters["after"] = report.UsedLengthAfter;
}

BENCHMARK_CAPTURE(BM_Optimise, shapes, "shapes.ai", 600, 3000)
    ->Args({1, 400})->Args({2, 400})
    ->ArgNames({"threads", "layouts"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Optimise, mixed, "mixed.ai", 1250, 15000)
    ->Args({1, 100})->Args({2, 100})
    ->ArgNames({"threads", "layouts"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace rirezod
