// Speed of the shape preparation on the 300-object mixed sample drawing: the whole
// preparation of a run, and the rotation that the placement repeats in its
// inner loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "model/RunParameters.h"
#include "prepare/PrepareShapes.h"
#include "prepare/RotateShape.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

/// The mixed drawing as a run with the window's defaults hands it to the
/// preparation: read, parameters copied, working outlines selected.
const TNestEngineState& SelectedDrawing() {
  static const TNestEngineState state = [] {
    const std::filesystem::path file = test::Example("mixed.ai");
    TNestEngineState drawing;
    test::TRecordingHost host;
    LoadAIFile(drawing, file, host);
    if (drawing.NestShapes.Count == 0) throw std::runtime_error("cannot read " + file.string());
    ReadRunParameters(drawing, TRunControls{});
    SelectOutlineLevel(drawing);
    return drawing;
  }();
  return state;
}

void BM_PrepareMixedDrawing(benchmark::State& bench) {
  const TNestEngineState& drawing = SelectedDrawing();
  for (auto _ : bench) {
    bench.PauseTiming();
    TNestEngineState state = drawing;
    test::TRecordingHost host;
    bench.ResumeTiming();
    PrepareShapes(state, host);
    benchmark::DoNotOptimize(state.NestShapes.Shape.data());
  }
  bench.SetItemsProcessed(bench.iterations() * drawing.NestShapes.Count);
  bench.SetLabel("items = shapes");
}
BENCHMARK(BM_PrepareMixedDrawing)->Unit(benchmark::kMillisecond);

/// One rotation and the bounds after it, as the placement tries a candidate,
/// on the prepared shape with the most nodes.
void BM_RotateLargestShape(benchmark::State& bench) {
  TNestEngineState state = SelectedDrawing();
  test::TRecordingHost host;
  PrepareShapes(state, host);
  TNestOneRec* largest = nullptr;
  std::int64_t nodes = 0;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    TNestOneRec& shape = state.NestShapes.Shape[i];
    std::int64_t count = 0;
    for (int s = 1; s <= shape.SbpCount; ++s) count += shape.Sbp[s].NodeCount;
    if (count > nodes) {
      nodes = count;
      largest = &shape;
    }
  }
  double angle = 0;
  for (auto _ : bench) {
    RotateShape(*largest, angle);
    benchmark::DoNotOptimize(OutlineBounds(*largest));
    angle += 0.01;
  }
  bench.SetItemsProcessed(bench.iterations() * nodes);
  bench.SetLabel(std::to_string(nodes) + " nodes; items = nodes turned and bounded");
}
BENCHMARK(BM_RotateLargestShape);

}  // namespace
}  // namespace rirezod
