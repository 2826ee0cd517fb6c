// The built rirezod-nest program, run as a script would run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestSupport.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace rirezod {
namespace {

using ::testing::HasSubstr;

struct TProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Runs rirezod-nest with `arguments`, its output streams into files.
TProgramResult RunProgram(const std::string& arguments) {
  const test::TTempFolder folder;
  const std::filesystem::path out = folder.Path() / "out.txt";
  const std::filesystem::path err = folder.Path() / "err.txt";
  const std::string command = std::string("\"") + RIREZOD_NEST_COMMAND + "\" " + arguments + " >\"" +
                              out.string() + "\" 2>\"" + err.string() + "\"";
  const int status = std::system(command.c_str());
  TProgramResult result;
#ifdef _WIN32
  result.exitCode = status;
#else
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  return result;
}

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

TEST(RirezodNest, LoadOnlyWritesTheJsonToStandardOutput) {
  const TProgramResult result =
      RunProgram(Quoted(test::TestDataFolder() / "vecfrmt" / "rectangle.ai") + " --load-only --json -");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "") << "no progress when standard error is no terminal";
  const nlohmann::json json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["shapes"].size(), 1u);
  EXPECT_EQ(json["shapes"][0]["bezierSubpaths"][0]["points"], 13);
}

TEST(RirezodNest, ARunOverASampleDrawingSucceeds) {
  const TProgramResult result = RunProgram(
      Quoted(test::SharedFolder() / "fixtures" / "letters-10.ai") + " --seed 3 --width 500 --json -");
  EXPECT_EQ(result.exitCode, 0);
  const nlohmann::json json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["placed"].get<int>() + json["unplaced"].get<int>(), 10);
  EXPECT_EQ(json["params"]["MediaWidth"], 500);
}

TEST(RirezodNest, ExitCodesTellBadCommandLinesFromUnreadableInputs) {
  struct Case {
    std::string arguments;
    int exitCode;
    const char* err;
  };
  const Case cases[] = {
      {Quoted(test::TestDataFolder() / "vecfrmt" / "rectangle.ai") + " --width 5", 2,
       "--width: 5 is outside the range 10..15000"},
      {"in.ai --no-such-option", 2, "--no-such-option"},
      {"missing.ai --load-only", 1, "Ошибка открытия файла"},
      {Quoted(test::TestDataFolder() / "cli" / "Profiles.ini"), 1, "Формат не поддерживается"},
      {"--help", 0, "Usage: rirezod-nest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const TProgramResult result = RunProgram(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_THAT(result.err + result.out, HasSubstr(c.err));
  }
}

}  // namespace
}  // namespace rirezod
