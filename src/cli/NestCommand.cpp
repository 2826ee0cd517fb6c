#include "cli/NestCommand.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "cli/NestJson.h"
#include "cli/NestPng.h"
#include "cli/NestProfiles.h"
#include "model/UserAttrEdit.h"
#include "run/NestRun.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// "Use as container" on shape `index`, as the object menu sets it.
void MarkContainer(TNestEngineState& state, int index) {
  const int count = state.NestShapes.Count;
  if (index < 1 || index > count) {
    throw TCommandLineError("--container " + std::to_string(index) + ": the drawing has " +
                            std::to_string(count) + " objects (1.." + std::to_string(count) + ")");
  }
  SetUserAttrEntry(state.NestShapes, index, UserAttrContainer, true);
}

/// Refuses an output that names the input drawing itself, also through a
/// link: writing it would replace the drawing, and the objects that found no
/// place would be gone from it.
void RefuseOutputsOverTheInput(const TNestCommandOptions& options) {
  const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
      {"-o", &options.Output}, {"--json", &options.Json}, {"--png", &options.Png}};
  for (const auto& [option, file] : outputs) {
    if (!*file || (**file == "-" && file == &options.Json)) continue;
    std::error_code error;
    if (std::filesystem::equivalent(options.Input, **file, error)) {
      throw TCommandLineError(std::string(option) + ": " + **file +
                              " is the input drawing itself; writing it would replace the "
                              "drawing, so choose another file");
    }
  }
}

/// Reads the input; false, after saying why, when it gives no object. The
/// reader's messages follow the input's name, so that a batch loop's log
/// says which file they are about.
bool ReadInput(TNestEngineState& state, const TNestCommandOptions& options, TConsoleHost& host) {
  const int messagesBefore = host.MessageCount();
  host.SetMessageSubject(options.Input.string());
  LoadAIFile(state, options.Input, host,
             options.Threads > 1 ? TAIReadThreads::Two : TAIReadThreads::One);
  // The reader has said why, unless the drawing simply holds no object.
  const bool read = state.NestShapes.Count > 0;
  if (!read && host.MessageCount() == messagesBefore) host.ShowMessage("the drawing holds no object");
  host.SetMessageSubject({});
  return read;
}

/// What writing the outputs came to.
struct TOutputsWritten {
  bool All = true;  ///< every output asked for was written
  bool Saved = false;  ///< -o was written, and its save has warned of objects left out
};

/// Writes every output asked for, one step each.
TOutputsWritten WriteOutputs(TNestEngineState& state, const TNestCommandOptions& options,
                             const TCommandSeconds& seconds, TConsoleHost& host, std::ostream& out) {
  TOutputsWritten result;
  if (options.Output) {
    // The writer says itself why a save failed.
    result.Saved = SaveResultAsAI(state, *options.Output, host);
    result.All = result.Saved;
  }
  if (options.Json) {
    const bool ok = WriteJson(state, options.Input.string(), seconds, *options.Json, out);
    if (!ok) host.ShowMessage("Cannot write the JSON to " + *options.Json);
    result.All = result.All && ok;
  }
  if (options.Png) {
    const bool ok = WriteResultPng(state, *options.Png, options.PngSize);
    if (!ok) host.ShowMessage("Cannot write the PNG to " + *options.Png);
    result.All = result.All && ok;
  }
  return result;
}

}  // namespace

TRunControls ResolveRunControls(const TNestCommandOptions& options) {
  TRunControls controls;
  if (options.Profile) controls = ApplyControlValues(controls, ReadProfile(options.ProfilesFile, *options.Profile));
  return ApplyControlValues(controls, options.Controls);
}

int RunNestCommand(const TNestCommandOptions& options, const TLanguageTables& texts,
                   TConsoleHost& host, std::ostream& out) {
  const TRunControls controls = ResolveRunControls(options);
  RefuseOutputsOverTheInput(options);
  TNestEngineState state;
  TCommandSeconds seconds;

  const auto readStart = std::chrono::steady_clock::now();
  const bool read = ReadInput(state, options, host);
  seconds.Read = SecondsSince(readStart);
  if (!read) return ExitInputUnreadable;
  if (options.Container) MarkContainer(state, *options.Container);

  if (!options.LoadOnly) {
    TOptimiseReport optimised;
    RunNest(state, host, controls, texts,
            {options.Seed, &seconds.Run, options.Threads, options.ExactDistance, options.Optimise,
             &optimised});
    if (options.Optimise.Seconds > 0) seconds.Optimise = optimised;
  }
  host.EndProgress();
  const TOutputsWritten written = WriteOutputs(state, options, seconds, host, out);
  // Whatever was written, a run that left objects out says so, once.
  const int unplaced = options.LoadOnly ? 0 : UnplacedCount(state.NestShapes);
  if (unplaced > 0 && !written.Saved) host.ShowMessage(UnplacedWarning(unplaced));
  if (!written.All) return ExitOutputFailed;
  return state.NestError ? ExitInternalError : ExitDone;
}

}  // namespace rirezod
