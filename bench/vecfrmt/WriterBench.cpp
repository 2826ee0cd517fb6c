// Speed of saving a nested result: the 300-object mixed sample drawing nested once,
// then saved again and again as "Save As..." saves it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "lang/TranslateForm.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

const TNestEngineState& NestedDrawing() {
  static const TNestEngineState state = [] {
    const std::filesystem::path file = test::Example("mixed.ai");
    TNestEngineState drawing;
    test::TRecordingHost host;
    LoadAIFile(drawing, file, host);
    if (!RunNest(drawing, host, TRunControls{}, BuiltInLanguageTables(), TRunOptions{1})) {
      throw std::runtime_error("cannot nest " + file.string());
    }
    return drawing;
  }();
  return state;
}

void BM_SaveResultAsAI(benchmark::State& bench) {
  const TNestEngineState& state = NestedDrawing();
  const test::TTempFolder folder;
  const std::filesystem::path file = folder.Path() / "nested.ai";
  test::TRecordingHost host;
  for (auto _ : bench) {
    if (!SaveResultAsAI(state, file, host)) bench.SkipWithError("the save failed");
  }
  bench.SetBytesProcessed(bench.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_SaveResultAsAI)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rirezod
