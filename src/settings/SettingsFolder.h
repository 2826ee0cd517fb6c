// Where the settings files config.ini and Profiles.ini live: beside the
// program, unless that folder may not be written (a system-wide install);
// then in the user's configuration folder. The window and the batch command
// decide alike, so both find the same profiles.
#pragma once

#include <filesystem>

#include "model/NestVars.h"

namespace rirezod {

/// The settings folder for the program file `programFile`: its own folder
/// when that folder may be written, otherwise the folder "rirezod" in the
/// user's configuration folder (created on the first write).
[[nodiscard]] std::filesystem::path SettingsFolder(const std::filesystem::path& programFile);

/// The paths of config.ini and Profiles.ini in SettingsFolder(programFile).
[[nodiscard]] TNestVars SettingsPaths(const std::filesystem::path& programFile);

/// The user's configuration folder for the program's settings.
[[nodiscard]] std::filesystem::path UserSettingsFolder();

}  // namespace rirezod
