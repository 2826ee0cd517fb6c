/*
 * Checks how a named profile from an INI file becomes run controls. The profile tests read
 * Profiles.ini from the test data and apply what they get to a default TRunControls, so a control
 * the profile leaves out shows its default. The last test goes one level up: ResolveRunControls
 * lays the option values over the profile and the profile over the defaults. The expected numbers
 * come from the data file, so the two must change together.
 */
#include "cli/NestProfiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/NestCommand.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

using ::testing::HasSubstr;

std::filesystem::path ProfilesFile() { return test::TestDataFolder() / "cli" / "Profiles.ini"; }

TRunControls ProfileControls(const std::string& name) {
  return ApplyControlValues(TRunControls{}, ReadProfile(ProfilesFile(), name));
}

TEST(ReadProfile, ReadsEveryControlTheWindowWrote) {
  const TRunControls c = ProfileControls("Vinyl 600");
  EXPECT_EQ(c.Media_Width, 600);
  EXPECT_EQ(c.Media_Height, 999.99);  // written with a decimal comma
  EXPECT_EQ(c.Distance, 3);
  EXPECT_EQ(c.Media_ByColor, 1);
  EXPECT_EQ(c.Approximation_CB, 2);
  EXPECT_EQ(c.Rotate_90, 3);
  EXPECT_EQ(c.Orientation_CB, 4);
  EXPECT_EQ(c.Orientation_distance, 75.5);
  EXPECT_EQ(c.Genetics_Group, 50);
  EXPECT_TRUE(c.Genetics_Check);  // -1: any whole number but 0 ticks
  EXPECT_EQ(c.Genetics_Mutation, 7);
  EXPECT_EQ(c.Adv_1, 0);
}

TEST(ReadProfile, MissingKeysKeepTheDefaultsAndNamesIgnoreCase) {
  const TRunControls c = ProfileControls("FEW KEYS");
  EXPECT_EQ(c.Media_Width, 1200);
  EXPECT_FALSE(c.Genetics_Check);
  // 1000 is the default height; the last test gets the same value with no profile at all.
  EXPECT_EQ(c.Media_Height, 1000);
  EXPECT_EQ(c.Adv_1, 35);
}

TEST(ReadProfile, ProblemsAreErrorsNamingFileProfileAndKey) {
  struct Case {
    std::filesystem::path file;
    const char* profile;
    const char* message;
  };
  const Case cases[] = {
      {ProfilesFile(), "too wide", "Media_Width (--width): 15001 is outside the range 10..15000"},
      {ProfilesFile(), "no number", "Media_Height (--height): \"wide\" is not a number"},
      {ProfilesFile(), "half entry", "Rotate_90 (--rotate): \"1.5\" is not a whole number"},
      {ProfilesFile(), "unknown entry", "Approximation_CB (--approximation): 9 is not an entry"},
      {ProfilesFile(), "absent", "no profile \"absent\" in"},
      {test::TestDataFolder() / "cli" / "none.ini", "Vinyl 600", "cannot read the profiles file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    try {
      (void)ReadProfile(c.file, c.profile);
      // Reached only if ReadProfile returns, so a bad profile that is accepted fails here instead
      // of passing unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const TCommandLineError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
      EXPECT_THAT(error.what(), HasSubstr(c.file.string()));
    }
  }
}

TEST(ResolveRunControls, OptionsOverrideTheProfileWhichOverridesTheDefaults) {
  TNestCommandOptions options;
  options.Profile = "Vinyl 600";
  options.ProfilesFile = ProfilesFile();
  // An option refers to its control by a pointer into the table. The assertion below stops the
  // test if the first row is ever another control.
  const TControlInfo& width = RunControlTable()[0];
  ASSERT_EQ(width.Key, "Media_Width");
  options.Controls = {{&width, 750}};
  const TRunControls c = ResolveRunControls(options);
  EXPECT_EQ(c.Media_Width, 750);
  EXPECT_EQ(c.Media_Height, 999.99);
  // ProfilesFile stays set, but without a profile name the height falls back from 999.99 to 1000.
  options.Profile.reset();
  EXPECT_EQ(ResolveRunControls(options).Media_Height, 1000);
}

}  // namespace
}  // namespace rirezod
