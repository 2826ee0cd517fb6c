/*
 * Reads one profile section of an ini file into a list of control values. ReadProfile walks the
 * control table, not the file, which fixes the order of the result, and stops at the first bad
 * value with an error that names profile, file, key and option.
 */
#include "cli/NestProfiles.h"

#include <cmath>
#include <optional>

#include "settings/IniFile.h"

namespace rirezod {
namespace {

/// A value as the window writes it: a number with either decimal separator;
/// check boxes and combo boxes hold whole numbers.
std::optional<double> ProfileNumber(const TControlSpec& control, std::string_view text) {
  const std::optional<double> value = ParseIniNumber(text);
  const bool whole = control.Kind == TControlKind::Check || control.Kind == TControlKind::Choice;
  // For check and combo boxes 3.0 passes and 3.5 is refused; other controls keep their fraction.
  if (!value || (whole && std::trunc(*value) != *value)) return std::nullopt;
  return value;
}

}  // namespace

std::vector<TControlValue> ReadProfile(const std::filesystem::path& file, const std::string& name) {
  TIniFile ini;
  if (ReadIniFile(ini, file) != TIniRead::Read) {
    throw TCommandLineError("--profiles: cannot read the profiles file " + file.string());
  }
  if (ini.GetSection(name.c_str()) == nullptr) {
    throw TCommandLineError("--profile: no profile \"" + name + "\" in " + file.string());
  }
  std::vector<TControlValue> values;
  for (const TControlSpec& control : ControlSpecs()) {
    const std::string key(control.Key);
    // The null default tells a key that is missing, and skipped, from one that is present.
    const char* text = ini.GetValue(name.c_str(), key.c_str(), nullptr);
    if (text == nullptr) continue;
    const std::string source = "profile \"" + name + "\" in " + file.string() + ", " + key + " (" +
                               std::string(control.Option) + ")";
    const std::optional<double> value = ProfileNumber(control, text);
    if (!value) {
      throw TCommandLineError(source + ": \"" + text + "\" is not a " +
                              (control.Kind == TControlKind::Length ? "number" : "whole number"));
    }
    ValidateControlValue(control, *value, source);
    // Any ticked state is stored as 1, so a 2 or -1 in the file becomes 1.0.
    values.push_back({&control, control.Kind == TControlKind::Check ? (*value != 0 ? 1.0 : 0.0) : *value});
  }
  return values;
}

}  // namespace rirezod
