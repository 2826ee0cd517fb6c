// The settings files as ini files: read and written with one library and one
// set of rules by the window and the batch command alike. Section and key
// names are compared without regard to case; a file is written safely, so a
// crash or a full disk part way through never leaves it half written.
#pragma once

#include <SimpleIni.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rirezod {

/// An ini file in memory.
using TIniFile = CSimpleIniA;

/// How reading a file went.
enum class TIniRead { Read, Missing, Failed };

/// Reads `file` into `ini`, which must be empty; a missing file leaves it
/// empty.
TIniRead ReadIniFile(TIniFile& ini, const std::filesystem::path& file);

/// Writes `ini` to `file` through a temporary file that replaces it only when
/// complete, creating the file's folder first. Returns the reason of a failure, nothing on success.
[[nodiscard]] std::optional<std::string> WriteIniFile(const TIniFile& ini,
                                                      const std::filesystem::path& file);

/// The names of the sections in the order of the file (new ones last).
[[nodiscard]] std::vector<std::string> IniSectionNames(const TIniFile& ini);

/// The whole number `key` of `section` of the file `file` holds; nothing when
/// the file, the section or the key is missing or holds no whole number.
[[nodiscard]] std::optional<long> ReadIniInteger(const std::filesystem::path& file, const std::string& section,
                                                 const std::string& key);

/// Sets `key` of `section` of the file `file` to `value`, keeping everything
/// else the file holds. Returns the reason of a failure, nothing on success.
[[nodiscard]] std::optional<std::string> WriteIniInteger(const std::filesystem::path& file,
                                                         const std::string& section,
                                                         const std::string& key, long value);

/// Removes `section` from the file `file`. Returns the reason of a failure,
/// nothing on success (also when there was no such section).
[[nodiscard]] std::optional<std::string> EraseIniSection(const std::filesystem::path& file,
                                                         const std::string& section);

/// A number as a settings file holds it: up to 15 significant digits in
/// general format, with `separator` as the decimal separator ("1000",
/// "999,998").
[[nodiscard]] std::string IniNumberText(double value, char separator);

/// A number read from a settings file, surrounded by blanks or not, with "."
/// or "," as the decimal separator; none when it is no number.
[[nodiscard]] std::optional<double> ParseIniNumber(std::string_view text);

/// Why `name` cannot be a section of an ini file, nothing when it can: an
/// empty name, a line break, "[", "]", "=", and blanks at either end would
/// corrupt the file or read back as another name.
[[nodiscard]] std::optional<std::string> IniSectionNameProblem(std::string_view name);

}  // namespace rirezod
