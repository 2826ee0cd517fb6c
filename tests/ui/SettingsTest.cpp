// The settings files: where they live, numbers and names, safe writing.
#include <gtest/gtest.h>

#include "settings/IniFile.h"
#include "settings/SettingsFolder.h"
#include "support/TestSupport.h"

namespace rirezod::test {
namespace {

TEST(SettingsFolder, BesideTheProgramWhenWritableElseTheUsersFolder) {
  TTempFolder folder;
  // The test creates no file named RIrirezod, so the choice rests on the folder around the program
  // path, not on the program file.
  EXPECT_EQ(SettingsFolder(folder.Path() / "RIrirezod"), folder.Path());
  EXPECT_EQ(SettingsPaths(folder.Path() / "RIrirezod").ProfilesIniPath, (folder.Path() / "Profiles.ini").string());
  // The parent folder "missing" was never created, so nothing can be written beside the program
  // and the user's folder is chosen.
  EXPECT_EQ(SettingsFolder(folder.Path() / "missing" / "RIrirezod"), UserSettingsFolder());
  EXPECT_EQ(UserSettingsFolder().filename(), "rirezod");
}

TEST(IniFile, NumbersHaveFifteenDigitsAndTheGivenSeparator) {
  EXPECT_EQ(IniNumberText(1000, ','), "1000");
  EXPECT_EQ(IniNumberText(999.998, ','), "999,998");
  // In binary, 0.1 + 0.2 is slightly more than 0.3 (0.30000000000000004 at seventeen digits).
  // Fifteen significant digits round that away, so such noise never reaches the file.
  EXPECT_EQ(IniNumberText(0.1 + 0.2, '.'), "0.3");
  EXPECT_EQ(IniNumberText(1.0 / 3, '.'), "0.333333333333333");
  // The comparison is exact: text with a comma and outer blanks must parse to the same double as
  // the literal. The next check reads a point, so parsing needs no separator argument.
  EXPECT_EQ(ParseIniNumber(" 999,998 "), 999.998);
  EXPECT_EQ(ParseIniNumber("12.5"), 12.5);
  EXPECT_EQ(ParseIniNumber("abc"), std::nullopt);
}

TEST(IniFile, NamesTheFileCannotHoldAreNamed) {
  // Brackets, the equals sign and line breaks are refused, as are the empty name and blanks at
  // either end. The good names below show that inner blanks, parentheses and non-ASCII letters
  // pass.
  for (const char* bad : {"", "a]b", "[a", "a=b", "a\rb", "a\nb", " a", "a ", "\ta"}) {
    EXPECT_TRUE(IniSectionNameProblem(bad).has_value()) << '"' << bad << '"';
  }
  for (const char* good : {"Vinyl", "Vinyl (New)", "a b", "Плёнка"}) {
    EXPECT_FALSE(IniSectionNameProblem(good).has_value()) << good;
  }
}

TEST(IniFile, WritesSafelyKeepingOrderAndOtherKeys) {
  TTempFolder folder;
  // Z stands before Main on purpose: a writer that sorted its sections would swap them, and the
  // check of the section names below would fail.
  const std::filesystem::path file = folder.Write("config.ini", "[Z]\nk=1\n[Main]\nOther=x\n");
  EXPECT_EQ(WriteIniInteger(file, "Main", "Selected", -1), std::nullopt);
  EXPECT_EQ(ReadIniInteger(file, "Main", "Selected"), -1);
  TIniFile ini;
  ASSERT_EQ(ReadIniFile(ini, file), TIniRead::Read);
  EXPECT_EQ(IniSectionNames(ini), (std::vector<std::string>{"Z", "Main"}));
  EXPECT_STREQ(ini.GetValue("Main", "Other"), "x");
  EXPECT_EQ(EraseIniSection(file, "Z"), std::nullopt);
  // A missing value reads as nullopt, which keeps it apart from a stored -1 such as the one read
  // above.
  EXPECT_EQ(ReadIniInteger(file, "Z", "k"), std::nullopt);
  // Nothing but the file itself stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  // A target that cannot be replaced (a folder) is reported and left alone.
  std::filesystem::create_directory(folder.Path() / "Profiles.ini");
  // The write functions return nullopt on success, so a value here means the failure was reported.
  EXPECT_TRUE(WriteIniInteger(folder.Path() / "Profiles.ini", "A", "k", 1).has_value());
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Profiles.ini"));

  // A missing folder is created by the first write.
  EXPECT_EQ(WriteIniInteger(folder.Path() / "new" / "config.ini", "Main", "enUnits", 2), std::nullopt);
  EXPECT_EQ(ReadIniInteger(folder.Path() / "new" / "config.ini", "Main", "enUnits"), 2);
}

}  // namespace
}  // namespace rirezod::test
