/*
 * Pins the layout of a crash log line and how lines reach log.txt. The layout is checked with a
 * fixed time and locale, the writing in a temporary folder per test, read back as bytes so that
 * the CR LF ends stay visible. The writing tests pass no time, so they compare the message from
 * its two leading blanks on.
 */
#include "controls/CrashLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CrashLogReading.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

TEST(CrashLogLine, DateThreeBlanksTimeTwoBlanksMessage) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
  const QString line = CrashLogLine("Crash X  in  Y", when, german);
  EXPECT_TRUE(line.startsWith("05.03.24   07:08:09")) << line.toStdString();
  EXPECT_EQ(line, "05.03.24   " + german.toString(when.time(), QLocale::LongFormat) +
                      "  Crash X  in  Y\r\n");
}

TEST(WriteCrashLog, AppendsLinesBehindWhatTheLogHeld) {
  const test::TTempFolder kerfa;
  kerfa.Write("log.txt", "earlier line\r\n");
  WriteCrashLog(kerfa.Path(), "first");
  WriteCrashLog(kerfa.Path(), "second");
  const std::string log = test::ReadCrashLog(kerfa.Path());
  ASSERT_EQ(log.rfind("earlier line\r\n", 0), 0u) << log;
  const std::size_t first = log.find("  first\r\n");
  ASSERT_NE(first, std::string::npos) << log;
  // The second line must end the log, 10 characters before its end: two blanks, six letters, CR
  // LF.
  EXPECT_EQ(log.find("  second\r\n"), log.size() - std::string("  second\r\n").size()) << log;
  EXPECT_LT(first, log.find("second"));
}

TEST(WriteCrashLog, CreatesAMissingLogFile) {
  const test::TTempFolder kerfa;
  WriteCrashLog(kerfa.Path(), "message");
  const std::string log = test::ReadCrashLog(kerfa.Path());
  // 11 is two blanks, the seven letters and CR LF.
  EXPECT_EQ(log.substr(log.size() - 11), "  message\r\n") << log;
}

TEST(WriteCrashLog, AMissingKerfaFolderWritesNothing) {
  const test::TTempFolder temp;
  const std::filesystem::path kerfa = temp.Path() / "Kerfa";
  WriteCrashLog(kerfa, "message");
  EXPECT_FALSE(std::filesystem::exists(kerfa));
}

}  // namespace
}  // namespace rirezod
