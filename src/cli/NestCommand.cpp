#include "cli/NestCommand.h"

#include <chrono>
#include <string>

#include "cli/NestJson.h"
#include "cli/NestPng.h"
#include "cli/NestProfiles.h"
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
  TNestOneRec& shape = state.NestShapes.Shape[index];
  shape.UserAttr = (shape.UserAttr & ~UserAttrContainerMask) | UserAttrContainer;
}

/// Reads the input; false, after saying why, when it gives no object.
bool ReadInput(TNestEngineState& state, const TNestCommandOptions& options, TConsoleHost& host) {
  const int messagesBefore = host.MessageCount();
  LoadAIFile(state, options.Input, host);
  if (state.NestShapes.Count > 0) return true;
  // The reader has said why, unless the drawing simply holds no object.
  if (host.MessageCount() == messagesBefore) {
    host.ShowMessage(options.Input.string() + ": the drawing holds no object");
  }
  return false;
}

/// Writes every output asked for, one step each; false when one of them
/// could not be written.
bool WriteOutputs(TNestEngineState& state, const TNestCommandOptions& options,
                  const TCommandSeconds& seconds, TConsoleHost& host, std::ostream& out) {
  bool written = true;
  if (options.Output) {
    // The writer says itself why a save failed.
    const bool saved = SaveResultAsAI(state, *options.Output, host);
    written = written && saved;
  }
  if (options.Json) {
    const bool ok = WriteJson(NestStateJson(state, options.Input.string(), seconds), *options.Json, out);
    if (!ok) host.ShowMessage("Cannot write the JSON to " + *options.Json);
    written = written && ok;
  }
  if (options.Png) {
    const bool ok = WriteResultPng(state, *options.Png, options.PngSize);
    if (!ok) host.ShowMessage("Cannot write the PNG to " + *options.Png);
    written = written && ok;
  }
  return written;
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
  TNestEngineState state;
  TCommandSeconds seconds;

  const auto readStart = std::chrono::steady_clock::now();
  const bool read = ReadInput(state, options, host);
  seconds.Read = SecondsSince(readStart);
  if (!read) return ExitInputUnreadable;
  if (options.Container) MarkContainer(state, *options.Container);

  if (!options.LoadOnly) {
    RunNest(state, host, controls, texts, {options.Seed, &seconds.Run, options.ExactDistance});
  }
  host.EndProgress();
  if (!WriteOutputs(state, options, seconds, host, out)) return ExitOutputFailed;
  return state.NestError ? ExitInternalError : ExitDone;
}

}  // namespace rirezod
