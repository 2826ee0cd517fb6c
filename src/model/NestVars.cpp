/*
 * Builds the program's file paths purely by joining names; nothing here opens, creates or looks
 * for a file.
 */
#include "model/NestVars.h"

#include <cstdlib>

namespace rirezod {

TNestVars MakeNestVars(const std::filesystem::path& programFile) {
  // For /opt/app/run the parent is /opt/app, which gives /opt/app/config.ini.
  return MakeNestVarsIn(programFile.parent_path());
}

TNestVars MakeNestVarsIn(const std::filesystem::path& folder) {
  const std::string path = folder.string();
  return {path + "/config.ini", path + "/Profiles.ini"};
}

std::filesystem::path DefaultKerfaFolder() {
#ifdef _WIN32
  return std::filesystem::path("c:\\Kerfa");
#else
  // An unset HOME comes back as a null pointer, from which no path can be built.
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / "Kerfa";
#endif
}

std::filesystem::path LanguageIniPath(const std::filesystem::path& kerfaFolder) {
  return kerfaFolder / "ini" / "LangR5.ini";
}

std::filesystem::path CrashLogPath(const std::filesystem::path& kerfaFolder) {
  return kerfaFolder / "log.txt";
}

}  // namespace rirezod
