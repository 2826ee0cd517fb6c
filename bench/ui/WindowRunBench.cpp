// What drawing every placed shape live costs a run: "Nest!" in the real
// window (offscreen, 800 × 600, the result view redrawn shape by shape and
// window events processed at every progress step) against the same run with
// a host that shows nothing, as the batch command runs it. The 300-object
// mixed drawing, the window's default parameters, a fixed seed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <filesystem>
#include <stdexcept>

#include "controls/KerfaNumbers.h"
#include "lang/TranslateForm.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "ui/NestForm.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

std::filesystem::path MixedDrawing() { return test::SharedFolder() / "fixtures" / "mixed-300.ai"; }

/// Counts the messages (none is expected on this drawing) and answers no question.
class TNoPrompts : public TPrompts {
 public:
  explicit TNoPrompts(int& messages) : messages_(messages) {}
  void Message(const QString&) override { ++messages_; }
  bool AskYesNo(const QString&) override { return false; }
  std::optional<QString> Input(const QString&, const QString&, const QString&) override { return {}; }
  std::optional<QString> OpenFileName(const QString&, const QString&) override { return {}; }
  std::optional<QString> SaveFileName(const QString&, const QString&) override { return {}; }

 private:
  int& messages_;
};

void BM_NestInWindow(benchmark::State& bench) {
  test::TTempFolder folder;
  TNestEngineState engine;
  const TLanguageTables texts = BuiltInLanguageTables();
  int messages = 0;
  TNestFm window(engine, texts, {MakeNestVarsIn(folder.Path()), folder.Path(), folder.Path(), '.'},
                 std::make_unique<TNoPrompts>(messages));
  window.SetRunSeed(1);
  window.show();
  QApplication::processEvents();
  window.OpenDrawing(QString::fromStdString(MixedDrawing().string()));
  if (engine.NestShapes.Count == 0) throw std::runtime_error("cannot read " + MixedDrawing().string());
  int placed = 0;
  QObject::connect(&window.Views(), &TPreviewViews::ResultViewChanged, [&] { ++placed; });
  for (auto _ : bench) {
    window.Controls().ButtonApply->click();  // returns after the last shape is drawn
  }
  if (messages > 0) bench.SkipWithError("the window showed a message");
  bench.SetLabel(std::to_string(placed / static_cast<int>(bench.iterations())) + " result view redraws per run");
}
BENCHMARK(BM_NestInWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NestWithoutWindow(benchmark::State& bench) {
  TNestEngineState engine;
  test::TSilentHost host;
  LoadAIFile(engine, MixedDrawing(), host);
  if (engine.NestShapes.Count == 0) throw std::runtime_error("cannot read " + MixedDrawing().string());
  const TLanguageTables texts = BuiltInLanguageTables();
  for (auto _ : bench) {
    RunNest(engine, host, TRunControls{}, texts, {.Seed = 1});
  }
}
BENCHMARK(BM_NestWithoutWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace rirezod

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
