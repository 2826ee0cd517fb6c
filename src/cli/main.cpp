// rirezod-nest: the batch command. Everything it does is in the cli library;
// this is where its errors end up as exit codes.
#include <atomic>
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>

#include "cli/NestCommand.h"
#include "model/NestVars.h"
#include "settings/SettingsFolder.h"

namespace {

/// Set by the first Ctrl-C of an optimising run. A signal handler can only
/// reach a lock-free atomic, hence the one global of the program.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

/// The first Ctrl-C ends the optimiser's search, which then keeps the best
/// layout so far and writes it as usual; a second one ends the program.
void OnInterrupt(int /*signal*/) {
  interrupted = true;
  std::signal(SIGINT, SIG_DFL);
}

/// The running program's file, for the settings folder.
std::filesystem::path ProgramFile(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  return std::filesystem::absolute(argv0, error);
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace rirezod;
  TConsoleHost host(std::cerr);
  try {
    const std::filesystem::path profiles = SettingsPaths(ProgramFile(argv[0])).ProfilesIniPath;
    const std::optional<TNestCommandOptions> options = ParseNestCommandLine(argc, argv, profiles, std::cout);
    if (!options) return ExitDone;
    host.SetProgressShown(StandardErrorIsTerminal() && !options->Quiet);
    if (options->Optimise.Seconds > 0) {
      host.SetStopFlag(&interrupted);
      std::signal(SIGINT, OnInterrupt);
    }
    const TLanguageTables texts = LoadLanguageTables(LanguageIniPath(DefaultKerfaFolder()));
    return RunNestCommand(*options, texts, host, std::cout);
  } catch (const TCommandLineError& error) {
    host.EndProgress();
    std::cerr << "rirezod-nest: " << error.what() << '\n';
    return ExitBadCommandLine;
  } catch (const std::bad_alloc&) {
    // Outside the placement, which reports it itself with the sheets it held.
    host.EndProgress();
    std::cerr << "rirezod-nest: out of memory\n";
    return ExitInternalError;
  } catch (const std::exception& error) {
    host.EndProgress();
    std::cerr << "rirezod-nest: internal error: " << error.what() << '\n';
    return ExitInternalError;
  }
}
