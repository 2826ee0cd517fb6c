/*
 * Loads, changes and stores settings through an ini object held in memory. The integer writer and
 * the section eraser read the whole file, change that copy and pass it to WriteIniFile, so the
 * other entries survive. A failed read stops both before anything is written, while a missing file
 * counts as an empty one.
 */
#include "settings/IniFile.h"

#include <cmath>
#include <cstdio>

#include "vecfrmt/AITokens.h"
#include "vecfrmt/SafeFileWriter.h"

namespace rirezod {

TIniRead ReadIniFile(TIniFile& ini, const std::filesystem::path& file) {
  ini.SetUnicode(true);
  std::error_code error;
  // exists returns false for an absent file and for a failed query alike; only the error code
  // tells them apart. Were a failure reported as Missing, WriteIniInteger would go on and write a
  // file holding just its one key.
  if (!std::filesystem::exists(file, error)) return error ? TIniRead::Failed : TIniRead::Missing;
  // A folder or a device in the file's place cannot be settings; the ini
  // library would ask for a buffer of the size such a stream reports.
  if (!std::filesystem::is_regular_file(file, error)) return TIniRead::Failed;
  return ini.LoadFile(file.string().c_str()) < 0 ? TIniRead::Failed : TIniRead::Read;
}

std::optional<std::string> WriteIniFile(const TIniFile& ini, const std::filesystem::path& file) {
  std::string text;
  if (ini.Save(text, false) < 0) return "the settings could not be put into text";
  std::error_code error;
  // The result is also false for a folder that already exists, so the error code is tested
  // instead.
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return "the folder " + file.parent_path().string() + " cannot be created: " + error.message();
  TSafeFileWriter writer(file);
  writer.Write(text);
  if (!writer.Commit()) return writer.Error();
  return std::nullopt;
}

std::vector<std::string> IniSectionNames(const TIniFile& ini) {
  TIniFile::TNamesDepend sections;
  ini.GetAllSections(sections);
  // The library promises no order for the list, so it is sorted by load order. The entries point
  // into the memory of ini; the copies made below outlive it.
  sections.sort(TIniFile::Entry::LoadOrder());
  std::vector<std::string> names;
  for (const TIniFile::Entry& section : sections) names.emplace_back(section.pItem);
  return names;
}

std::optional<long> ReadIniInteger(const std::filesystem::path& file, const std::string& section,
                                  const std::string& key) {
  TIniFile ini;
  if (ReadIniFile(ini, file) != TIniRead::Read) return std::nullopt;
  const char* text = ini.GetValue(section.c_str(), key.c_str(), nullptr);
  if (text == nullptr) return std::nullopt;
  const std::optional<double> value = ParseIniNumber(text);
  // "12,0" gives 12, while "12,5" truncates to 12, differs and is refused, as is a NaN, which
  // equals nothing. The bound keeps the cast within a 32-bit long.
  if (!value || std::trunc(*value) != *value || std::abs(*value) > 2147483647.0) return std::nullopt;
  return static_cast<long>(*value);
}

std::optional<std::string> WriteIniInteger(const std::filesystem::path& file, const std::string& section,
                                           const std::string& key, long value) {
  TIniFile ini;
  if (ReadIniFile(ini, file) == TIniRead::Failed) return file.string() + " cannot be read";
  ini.SetLongValue(section.c_str(), key.c_str(), value);
  return WriteIniFile(ini, file);
}

std::optional<std::string> EraseIniSection(const std::filesystem::path& file, const std::string& section) {
  TIniFile ini;
  const TIniRead read = ReadIniFile(ini, file);
  if (read == TIniRead::Failed) return file.string() + " cannot be read";
  // Delete returns false when the section is not there, and the file is then left untouched, or
  // uncreated if it was missing.
  if (!ini.Delete(section.c_str(), nullptr)) return std::nullopt;
  return WriteIniFile(ini, file);
}

std::string IniNumberText(double value, char separator) {
  char text[40];
  // From 1e15 upwards this format turns to an exponent, "1e+15"; the longest result still fits the
  // buffer.
  std::snprintf(text, sizeof text, "%.15g", value);
  std::string result(text);
  for (char& c : result) {
    if (c == '.') c = separator;
  }
  return result;
}

std::optional<double> ParseIniNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return ParseAINumber(text);
}

std::optional<std::string> IniSectionNameProblem(std::string_view name) {
  if (name.empty()) return "A profile needs a name.";
  if (name.find_first_of("\r\n") != std::string_view::npos) return "A profile name cannot hold a line break.";
  if (name.find_first_of("[]=") != std::string_view::npos) {
    return "A profile name cannot hold \"[\", \"]\" or \"=\".";
  }
  // front and back need a character to look at, which the test for an empty name has ensured.
  if (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' || name.back() == '\t') {
    return "A profile name cannot begin or end with a blank.";
  }
  return std::nullopt;
}

}  // namespace rirezod
