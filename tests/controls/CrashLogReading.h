// Reading the crash log back in the controls' tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/NestVars.h"

namespace rirezod::test {

/// The whole crash log below `kerfaFolder` as bytes; empty when it is missing.
inline std::string ReadCrashLog(const std::filesystem::path& kerfaFolder) {
  std::ifstream in(CrashLogPath(kerfaFolder), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace rirezod::test
