// rirezod-nest: the batch command. Everything it does is in the cli library;
// this is where its errors end up as exit codes.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include "cli/NestCommand.h"
#include "model/NestVars.h"
#include "settings/SettingsFolder.h"

namespace {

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
    const TLanguageTables texts = LoadLanguageTables(LanguageIniPath(DefaultKerfaFolder()));
    return RunNestCommand(*options, texts, host, std::cout);
  } catch (const TCommandLineError& error) {
    host.EndProgress();
    std::cerr << "rirezod-nest: " << error.what() << '\n';
    return ExitBadCommandLine;
  } catch (const std::exception& error) {
    host.EndProgress();
    std::cerr << "rirezod-nest: internal error: " << error.what() << '\n';
    return ExitInternalError;
  }
}
