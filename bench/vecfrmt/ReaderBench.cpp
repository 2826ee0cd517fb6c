// Throughput of the Illustrator reader on a large generated drawing, read
// from a file as File / Open does and from memory (reading alone), with the
// bytes of model it builds per byte of the file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "model/NestHost.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

/// Coordinates as Illustrator writes them: points with up to three decimals.
std::string Coordinate(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

/// One closed curved contour of `segments` "c" segments about (cx, cy), points.
void AppendContour(std::string& out, double cx, double cy, double radius, int segments) {
  const double step = 2 * std::numbers::pi / segments;
  const auto point = [&](double t, double r) {
    return Coordinate(cx + r * std::cos(t)) + " " + Coordinate(cy + r * std::sin(t));
  };
  out += point(0, radius) + " m\n";
  for (int k = 0; k < segments; ++k) {
    const double t = k * step;
    const double bulge = k % 2 == 0 ? 1.2 : 0.8;
    out += point(t + step / 3, radius * bulge) + " " + point(t + 2 * step / 3, radius * bulge) + " " +
           point(t + step, radius) + " c\n";
  }
  out += "f\n";
}

/// A drawing of about `megabytes` MB in the sample drawings' layout: letters
/// as compound paths with a hole, words as groups, CMYK and RGB colours.
std::string LargeDrawing(int megabytes) {
  std::string out =
      "%!PS-Adobe-3.0\n%%Creator: benchmark\n%%BeginProlog\n%%EndProlog\n%%BeginSetup\n"
      "%%EndSetup\n%AI5_BeginLayer\n1 1 1 1 0 0 0 79 128 255 Lb\n(Layer 1) Ln\n";
  const std::size_t target = static_cast<std::size_t>(megabytes) << 20;
  for (int object = 0; out.size() < target; ++object) {
    const double cx = 100 + (object % 150) * 60.0;
    const double cy = 100 + (object / 150) * 60.0;
    out += object % 2 == 0 ? "0 0.15 1 0 k\n" : "0.4 0.1 0.5 Xa\n";
    if (object % 5 == 0) {
      out += "u\n";
      for (int letter = 0; letter < 3; ++letter) AppendContour(out, cx + letter * 15, cy, 7, 12);
      out += "U\n";
    } else {
      out += "*u\n";
      AppendContour(out, cx, cy, 25, 24);
      AppendContour(out, cx, cy, 10, 8);
      out += "*U\n";
    }
  }
  return out + "LB\n%%PageTrailer\n%%Trailer\n%%EOF\n";
}

/// The generated drawing, written once into a temporary file.
class TLargeDrawingFile {
 public:
  TLargeDrawingFile() : text_(LargeDrawing(48)) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() / ("rirezod-bench-" + std::to_string(stamp) + ".ai");
    std::ofstream(path_, std::ios::binary) << text_;
  }
  ~TLargeDrawingFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TLargeDrawingFile(const TLargeDrawingFile&) = delete;
  TLargeDrawingFile& operator=(const TLargeDrawingFile&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  [[nodiscard]] const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::filesystem::path path_;
};

/// The bytes the read model holds in its records and arrays (what a load
/// must touch, page by page, whatever else it costs), heap overhead left out.
std::size_t ModelBytes(const TNestRecords& shapes) {
  const auto subpathBytes = [](const TNestSbpOneRecArr& list) {
    std::size_t bytes = list.capacity() * sizeof(TNestSbpOneRec);
    for (const TNestSbpOneRec& subpath : list) {
      bytes += subpath.Bezier.capacity() * sizeof(TBezierNode) + subpath.Node.capacity() * sizeof(TNestNode);
    }
    return bytes;
  };
  std::size_t bytes = shapes.Shape.size() * sizeof(TNestOneRec);  // the reserve beyond is never touched
  for (const TNestOneRec& shape : shapes.Shape) {
    bytes += subpathBytes(shape.SbpBez) + subpathBytes(shape.SbpRec) + subpathBytes(shape.SbpCom);
  }
  return bytes;
}

const TLargeDrawingFile& Drawing() {
  static const TLargeDrawingFile drawing;
  return drawing;
}

/// The benchmark's argument: the reader's threads, 1 or 2.
TAIReadThreads Threads(const benchmark::State& bench) {
  return bench.range(0) == 1 ? TAIReadThreads::One : TAIReadThreads::Two;
}

void BM_LoadAIFile(benchmark::State& bench) {
  const TLargeDrawingFile& drawing = Drawing();
  test::TSilentHost host;
  int shapes = 0;
  std::size_t modelBytes = 0;
  for (auto _ : bench) {
    TNestEngineState state;
    LoadAIFile(state, drawing.Path(), host, Threads(bench));
    shapes = state.NestShapes.Count;
    bench.PauseTiming();
    modelBytes = ModelBytes(state.NestShapes);
    bench.ResumeTiming();
  }
  bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(drawing.Text().size()));
  bench.counters["shapes"] = shapes;
  // Model bytes per byte of the file: the memory a load touches for its input.
  bench.counters["modelPerInput"] =
      static_cast<double>(modelBytes) / static_cast<double>(drawing.Text().size());
}
BENCHMARK(BM_LoadAIFile)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadAIStreamFromMemory(benchmark::State& bench) {
  const std::string& text = Drawing().Text();
  test::TSilentHost host;
  for (auto _ : bench) {
    std::istringstream in(text);
    TNestEngineState state;
    LoadAIStream(state, in, text.size(), host, Threads(bench));
    benchmark::DoNotOptimize(state.NestShapes.Count);
  }
  bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadAIStreamFromMemory)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rirezod
