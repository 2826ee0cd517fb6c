// Speed of the two previews on the 300-object mixed sample drawing in 800 × 600
// images: the full redraw after a file is opened or a run ends, the cheap
// redraw that follows the pointer during a drag, and the drawing of one
// placed shape that a run repeats for every shape.
#include <benchmark/benchmark.h>

#include <QImage>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "lang/TranslateForm.h"
#include "preview/DrawingView.h"
#include "preview/PreviewCanvas.h"
#include "preview/ResultView.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

/// The mixed drawing as File / Open leaves it.
const TNestEngineState& LoadedDrawing() {
  static const TNestEngineState state = [] {
    const std::filesystem::path file = test::Example("mixed.ai");
    TNestEngineState loaded;
    test::TRecordingHost host;
    LoadAIFile(loaded, file, host);
    if (loaded.NestShapes.Count == 0) throw std::runtime_error("cannot read " + file.string());
    return loaded;
  }();
  return state;
}

/// The mixed drawing after a run with the window's default parameters.
TNestEngineState& NestedDrawing() {
  static TNestEngineState state = [] {
    TNestEngineState nested = LoadedDrawing();
    test::TRecordingHost host;
    RunNest(nested, host, TRunControls{}, BuiltInLanguageTables(), {.Seed = 1});
    return nested;
  }();
  return state;
}

QImage ViewImage() { return WhiteViewImage(QSize(800, 600)); }

void BM_DrawingViewFullRedraw(benchmark::State& bench) {
  const TNestEngineState& state = LoadedDrawing();
  TDrawingViewState view;
  QImage image = ViewImage();
  for (auto _ : bench) {
    RenderDrawingView(state, view, image, false, true, 0);
    benchmark::DoNotOptimize(image.constBits());
  }
  bench.SetLabel(std::to_string(state.NestShapes.Count) + " objects");
}
BENCHMARK(BM_DrawingViewFullRedraw)->Unit(benchmark::kMillisecond);

void BM_DrawingViewDragRedraw(benchmark::State& bench) {
  const TNestEngineState& state = LoadedDrawing();
  TDrawingViewState view;
  QImage image = ViewImage();
  RenderDrawingView(state, view, image, false, true, 0);
  view.DrawingDragging = true;
  int step = 0;
  for (auto _ : bench) {
    view.DrawingDragDX = -(step % 50);
    view.DrawingDragDY = step % 30;
    ++step;
    RenderDrawingView(state, view, image, false, false, 0);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_DrawingViewDragRedraw)->Unit(benchmark::kMillisecond);

std::vector<int> PlacedShapes(const TNestEngineState& state) {
  std::vector<int> placed;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    if (state.NestShapes.Shape[i].Place.placed) placed.push_back(i);
  }
  return placed;
}

void BM_ResultViewFullRedraw(benchmark::State& bench) {
  TNestEngineState& state = NestedDrawing();
  TResultViewState view;
  QImage image = ViewImage();
  for (auto _ : bench) {
    RenderResultView(state, view, image, true, -1);
    benchmark::DoNotOptimize(image.constBits());
  }
  bench.SetLabel(std::to_string(PlacedShapes(state).size()) + " placed objects on " +
                 std::to_string(state.NestBlocks.Count) + " sheets");
}
BENCHMARK(BM_ResultViewFullRedraw)->Unit(benchmark::kMillisecond);

/// One ShowPlacedShape during a run: only the new shape is drawn.
void BM_ResultViewPlacedShape(benchmark::State& bench) {
  TNestEngineState& state = NestedDrawing();
  const std::vector<int> placed = PlacedShapes(state);
  if (placed.empty()) {
    bench.SkipWithError("the run placed nothing");
    return;
  }
  TResultViewState view;
  QImage image = ViewImage();
  RenderResultView(state, view, image, true, -1);
  std::size_t next = 0;
  for (auto _ : bench) {
    RenderResultView(state, view, image, false, placed[next]);
    next = (next + 1) % placed.size();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ResultViewPlacedShape)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rirezod
