// The batch command's command line, read into a plain record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/NestControls.h"
#include "optimise/OptimiseLayout.h"

namespace rirezod {

/// The pixel size of the result view's PNG.
struct TPngSize {
  int Width = 1200;
  int Height = 800;
};

/// The largest width and height of the PNG, in pixels.
inline constexpr int MaxPngSide = 10000;

/// The longest time --optimise accepts, seconds: a day.
inline constexpr double MaxOptimiseSeconds = 86400;

/// The most threads --threads accepts.
inline constexpr int MaxThreads = 1024;

/// What the command line asks for. Options not given stay unset.
struct TNestCommandOptions {
  std::filesystem::path Input;
  std::optional<std::string> Output;  ///< -o: the nested result saved as a .ai file
  std::optional<std::string> Json;  ///< "-" for standard output
  bool LoadOnly = false;
  bool Quiet = false;
  /// --exact-distance: every pair the asked distance less 0.25 mm apart, nothing off its sheet.
  bool ExactDistance = false;
  std::optional<std::string> Profile;
  std::filesystem::path ProfilesFile;
  /// The run parameters given as options, validated, in the table's order.
  std::vector<TControlValue> Controls;
  std::optional<std::uint64_t> Seed;
  std::optional<int> Container;  ///< 1-based shape index
  /// Threads of the sort-out and the optimiser: all cores unless --threads says otherwise.
  /// With more than one, the reader builds the shapes on a second thread.
  int Threads = 1;
  /// --optimise and --iterations; its Threads is Threads.
  TOptimiseOptions Optimise;
  std::optional<std::string> Png;  ///< the file for the result view's PNG
  TPngSize PngSize;
};

/// Reads the command line. `defaultProfilesFile` stands when --profiles is
/// not given. Returns nothing when --help was asked for; the help has then
/// been written to `out`. Throws TCommandLineError for an unknown option, a
/// missing input, a value that does not parse or lies outside its range.
[[nodiscard]] std::optional<TNestCommandOptions> ParseNestCommandLine(
    int argc, const char* const* argv, const std::filesystem::path& defaultProfilesFile,
    std::ostream& out);

}  // namespace rirezod
