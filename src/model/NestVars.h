// Where the program keeps its files: the two ini files beside the program, and
// the fixed Kerfa folder of the language file and the numeric edit's crash log.
#pragma once

#include <filesystem>
#include <string>

namespace rirezod {

/// The paths of the two settings files, fixed once at start.
struct TNestVars {
  std::string ConfigIniPath;  ///< program folder + "/config.ini"
  std::string ProfilesIniPath;  ///< program folder + "/Profiles.ini"
};

/// The settings paths for the program file `programFile`: its folder, without a
/// trailing separator, followed by "/config.ini" and "/Profiles.ini".
[[nodiscard]] TNestVars MakeNestVars(const std::filesystem::path& programFile);

/// The settings paths in the folder `folder`: "config.ini" and "Profiles.ini".
[[nodiscard]] TNestVars MakeNestVarsIn(const std::filesystem::path& folder);

/// The fixed Kerfa folder: "c:\Kerfa" on Windows, the folder Kerfa in the
/// user's home folder elsewhere (the current folder when no home is known).
[[nodiscard]] std::filesystem::path DefaultKerfaFolder();

/// The language file below a Kerfa folder: ini/LangR5.ini.
[[nodiscard]] std::filesystem::path LanguageIniPath(const std::filesystem::path& kerfaFolder);

/// The numeric edit's crash log below a Kerfa folder: log.txt.
[[nodiscard]] std::filesystem::path CrashLogPath(const std::filesystem::path& kerfaFolder);

}  // namespace rirezod
