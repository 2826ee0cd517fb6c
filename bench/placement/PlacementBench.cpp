// Speed of whole nesting runs on drawings of sign letters and shapes: 100, 300
// and 1000 objects on 1250 × 2500 mm media at a minimum distance of 5 mm,
// without and with sort-out, the sort-out on one thread and on two. Each run
// reads nothing: the drawing is composed once from the sample drawings in
// examples/, and every iteration nests a fresh copy. Also the marking of the
// placed objects' interiors on a sheet's interior raster.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "lang/TranslateForm.h"
#include "model/NestHost.h"
#include "placement/FilledArea.h"
#include "placement/InteriorRaster.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

TNestEngineState Load(const char* name) {
  const std::filesystem::path file = test::Example(name);
  TNestEngineState state;
  test::TSilentHost host;
  LoadAIFile(state, file, host);
  if (state.NestShapes.Count == 0) throw std::runtime_error("cannot read " + file.string());
  return state;
}

/// `count` objects taken in turn from the mixed job of letters, words and logos
/// and from the sign shapes, as a sign shop's job of lettering and plates
/// might hold them.
TNestEngineState Drawing(int count) {
  static const TNestEngineState letters = Load("mixed.ai");
  static const TNestEngineState shapes = Load("shapes.ai");
  TNestEngineState drawing;
  drawing.NestShapes.Count = static_cast<Word>(count);
  drawing.NestShapes.Shape.resize(1);
  for (int i = 0; i < count; ++i) {
    const TNestEngineState& from = i % 2 == 0 ? letters : shapes;
    drawing.NestShapes.Shape.push_back(from.NestShapes.Shape[1 + (i / 2) % from.NestShapes.Count]);
  }
  drawing.DrawingBounds = letters.DrawingBounds;
  return drawing;
}

void BM_Nest(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const bool sortOut = bench.range(1) != 0;
  const int threads = static_cast<int>(bench.range(2));
  const TNestEngineState drawing = Drawing(count);
  TRunControls controls;
  controls.Media_Width = 1250;
  controls.Media_Height = 2500;
  controls.Distance = 5;
  controls.Genetics_Check = sortOut;
  const TLanguageTables texts = BuiltInLanguageTables();
  test::TSilentHost host;
  int placed = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    TNestEngineState state = drawing;
    bench.ResumeTiming();
    RunNest(state, host, controls, texts, {TRunOptions{1, nullptr, threads}});
    placed = 0;
    for (int i = 1; i <= count; ++i) placed += state.NestShapes.Shape[i].Place.placed ? 1 : 0;
    if (state.NestError) bench.SkipWithError("internal error");
  }
  bench.counters["shapes/s"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
  bench.counters["placed"] = placed;
}

BENCHMARK(BM_Nest)
    ->Args({100, 0, 1})->Args({100, 1, 1})->Args({100, 1, 2})
    ->Args({300, 0, 1})->Args({300, 1, 1})->Args({300, 1, 2})
    ->Args({1000, 0, 1})->Args({1000, 1, 1})->Args({1000, 1, 2})
    ->ArgNames({"objects", "sortout", "threads"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

/// The interior (InnerArea) of every shape of the sample drawings, prepared
/// by a run, about the shape's centre.
std::vector<ClipperLib::Paths> SampleInteriors() {
  std::vector<ClipperLib::Paths> interiors;
  for (const char* name : {"mixed.ai", "shapes.ai"}) {
    TNestEngineState state = Load(name);
    test::TSilentHost host;
    RunNest(state, host, TRunControls{}, BuiltInLanguageTables(), {TRunOptions{1}});
    for (int i = 1; i <= state.NestShapes.Count; ++i) interiors.push_back(InnerArea(FilledArea(state.NestShapes.Shape[i])));
  }
  return interiors;
}

/// Marking each placed object's interior: its shape's interior turned and
/// moved to the middle of a 1250 × 2500 mm sheet.
void BM_MarkInterior(benchmark::State& bench) {
  const std::vector<ClipperLib::Paths> interiors = SampleInteriors();
  TBooleanMatrix interior(1251, 2501, 5);
  for (auto _ : bench) {
    for (const ClipperLib::Paths& inner : interiors) MarkInterior(interior, inner, 0.3, 625, 1250);
    benchmark::DoNotOptimize(interior);
  }
  bench.counters["objects/s"] =
      benchmark::Counter(static_cast<double>(interiors.size()), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_MarkInterior)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rirezod
