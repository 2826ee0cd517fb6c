// Speed of the shape preparation: whole runs over a drawing of many shapes,
// and the rotation that the placement repeats in its inner loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "model/NestHost.h"
#include "prepare/PrepareShapes.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

constexpr double pi = std::numbers::pi;

class TSilentHost : public TNestHost {
 public:
  void ProgressChanged(int) override {}
  bool StopRequested() override { return false; }
  void ShapePlaced(int) override {}
  void ShowMessage(const std::string&) override {}
};

/// A closed Bézier contour of `lobes` rounded lobes about (cx, cy), mm: a
/// flower for many lobes, an ellipse-like blob for few.
TNestSbpOneRec Contour(double cx, double cy, double radius, int lobes, Word attr) {
  TNestSbpOneRec subpath;
  subpath.Attr = attr;
  const int segments = 2 * lobes;
  auto at = [&](double t, double r) {
    return TBezierNode{cx + r * std::cos(t), cy + r * std::sin(t)};
  };
  for (int k = 0; k < segments; ++k) {
    const double t0 = 2 * pi * k / segments;
    const double t1 = 2 * pi * (k + 1) / segments;
    const double outer = k % 2 == 0 ? radius : radius * 0.6;
    if (k == 0) subpath.Bezier.push_back(at(t0, radius));
    subpath.Bezier.push_back(at(t0 + (t1 - t0) / 3, outer * 1.3));
    subpath.Bezier.push_back(at(t1 - (t1 - t0) / 3, outer * 1.3));
    subpath.Bezier.push_back(at(t1, k % 2 == 0 ? radius * 0.6 : radius));
  }
  subpath.Bezier.back() = subpath.Bezier.front();
  subpath.BezierCount = static_cast<Word>(subpath.Bezier.size());
  return subpath;
}

/// 300 shapes as a sign shop's drawing might hold them: blobs and flowers of
/// 10 to 80 mm, every third one with a hole.
TNestEngineState SyntheticDrawing() {
  TNestEngineState state;
  state.NestParams.MinDistance = 5;
  state.NestShapes.Count = 300;
  state.NestShapes.Shape.resize(301);
  for (int i = 1; i <= 300; ++i) {
    const double radius = 5 + (i * 37 % 36);
    const double cx = (i % 20) * 200.0;
    const double cy = (i / 20) * 200.0;
    TNestOneRec& shape = state.NestShapes.Shape[i];
    shape.UserAttr = UserAttrDefault;
    shape.Sbp = {{}, Contour(cx, cy, radius, 2 + i % 9, 273)};
    if (i % 3 == 0) shape.Sbp.push_back(Contour(cx, cy, radius * 0.3, 3, 257 | 0x10));
    shape.SbpCount = static_cast<Integer>(shape.Sbp.size()) - 1;
    shape.Original.CenterX = cx;
    shape.Original.CenterY = cy;
    shape.Original.Width = shape.Original.Height = 2.6 * radius;
  }
  return state;
}

void PrepareDrawing(benchmark::State& bench, const TNestEngineState& drawing) {
  TSilentHost host;
  for (auto _ : bench) {
    bench.PauseTiming();
    TNestEngineState state = drawing;
    bench.ResumeTiming();
    PrepareShapes(state, host);
    benchmark::DoNotOptimize(state.NestShapes.Shape.data());
  }
  bench.SetItemsProcessed(bench.iterations() * drawing.NestShapes.Count);
  bench.SetLabel("items = shapes");
}

void BM_PrepareSyntheticDrawing(benchmark::State& bench) { PrepareDrawing(bench, SyntheticDrawing()); }
BENCHMARK(BM_PrepareSyntheticDrawing)->Unit(benchmark::kMillisecond);

void BM_RotateShape(benchmark::State& bench) {
  TNestEngineState state = SyntheticDrawing();
  TSilentHost host;
  PrepareShapes(state, host);
  TNestOneRec& shape = state.NestShapes.Shape[8];  // a flower of 8 lobes
  std::size_t nodes = 0;
  for (int s = 1; s <= shape.SbpCount; ++s) nodes += shape.Sbp[s].Node.size();
  double angle = 0;
  for (auto _ : bench) {
    RotateShape(shape, angle);
    benchmark::DoNotOptimize(OutlineBounds(shape));
    angle += 0.01;
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(nodes));
  bench.SetLabel("items = nodes turned and bounded");
}
BENCHMARK(BM_RotateShape);

}  // namespace
}  // namespace rirezod
