/*
 * Checks how the arguments of rirezod-nest become a TNestCommandOptions, and which message a bad
 * argument gives. The Parse helpers build an argv around the given arguments and call the parser;
 * ControlsOf goes one step further and lays the parsed control values over the default
 * TRunControls, which shows the values a run would start from. The parsed options record what was
 * given, so an unnamed control stays absent and a profile can still supply it. The drawings named
 * here need not exist, because parsing does not open them.
 */
#include "cli/NestCommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/NestCommand.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

using ::testing::HasSubstr;

// Takes the arguments by value because the program name goes in front. The pointers in argv point
// into args, so args must not change once the loop has filled it. The fixed profiles path stands
// in the place of the default that one of the tests looks for.
std::optional<TNestCommandOptions> Parse(std::vector<std::string> args, std::ostream& out) {
  args.insert(args.begin(), "rirezod-nest");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseNestCommandLine(static_cast<int>(argv.size()), argv.data(), "beside/Profiles.ini", out);
}

// For tests that expect options. An empty result means help was printed, and throwing makes the
// test fail there instead of reading an empty optional.
TNestCommandOptions Parse(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::optional<TNestCommandOptions> options = Parse(args, out);
  if (!options) throw std::logic_error("help was printed");
  return *options;
}

// Starts from the default controls, so a control not named in the arguments shows its default in
// the result.
TRunControls ControlsOf(const std::vector<std::string>& args) {
  return ApplyControlValues(TRunControls{}, Parse(args).Controls);
}

// A choice becomes its place in the option's list, counted from 0: one-nomix is the fourth of no,
// sheets, one, one-nomix and gives 3, and 180 is the third of auto, 90, 180, 360 and gives 2. The
// distance 2,5 shows that a decimal comma is read like a point. Several numbers sit on the very
// end of their range and must still be accepted.
TEST(ParseNestCommandLine, OptionsBecomeTheControlsTheyName) {
  const TRunControls c = ControlsOf(
      {"in.ai", "--width", "600", "--height", "999.99", "--distance", "2,5", "--by-color", "one-nomix",
       "--approximation", "draft", "--rotate", "180", "--block-position", "bottom-top",
       "--block-distance", "0", "--sortout", "--group", "1000", "--attempts", "1", "--align", "200"});
  EXPECT_EQ(c.Media_Width, 600);
  EXPECT_EQ(c.Media_Height, 999.99);
  EXPECT_EQ(c.Distance, 2.5);
  EXPECT_EQ(c.Media_ByColor, 3);
  EXPECT_EQ(c.Approximation_CB, 3);
  EXPECT_EQ(c.Rotate_90, 2);
  EXPECT_EQ(c.Orientation_CB, 4);
  EXPECT_EQ(c.Orientation_distance, 0);
  EXPECT_TRUE(c.Genetics_Check);
  EXPECT_EQ(c.Genetics_Group, 1000);
  EXPECT_EQ(c.Genetics_Mutation, 1);
  EXPECT_EQ(c.Adv_1, 200);
}

TEST(ParseNestCommandLine, WithoutOptionsTheWindowsDefaultsStand) {
  const TNestCommandOptions options = Parse({"drawing.ai"});
  EXPECT_EQ(options.Input, "drawing.ai");
  // Empty, not filled with defaults: a value listed here would override the one in a profile.
  EXPECT_TRUE(options.Controls.empty());
  EXPECT_FALSE(options.Output || options.Json || options.Profile || options.Seed ||
               options.Container);
  EXPECT_FALSE(options.LoadOnly || options.Quiet || options.ExactDistance);
  EXPECT_EQ(options.ProfilesFile, "beside/Profiles.ini");
  const TRunControls c = ControlsOf({"drawing.ai"});
  EXPECT_EQ(c.Media_Width, 1000);
  EXPECT_EQ(c.Orientation_distance, 150);
  EXPECT_FALSE(c.Genetics_Check);
}

TEST(ParseNestCommandLine, TheOtherOptions) {
  const TNestCommandOptions options =
      Parse({"in.ai", "--json", "-", "--load-only", "--quiet", "--profile", "Vinyl", "--profiles",
             "my.ini", "--seed", "18446744073709551615", "--container", "3", "--exact-distance"});
  EXPECT_EQ(options.Json, "-");
  EXPECT_TRUE(options.ExactDistance);
  EXPECT_TRUE(options.LoadOnly);
  EXPECT_TRUE(options.Quiet);
  EXPECT_EQ(options.Profile, "Vinyl");
  EXPECT_EQ(options.ProfilesFile, "my.ini");
  // This is 2^64 - 1, the largest seed; reading it through a signed integer or a double would
  // change it.
  EXPECT_EQ(options.Seed, 18446744073709551615ULL);
  EXPECT_EQ(options.Container, 3);
}

// Each spelling is parsed on its own or with its opposite, and the value is checked after it has
// been laid over the defaults.
TEST(ParseNestCommandLine, SortOutTakesAValueOrItsNegationAndTheLastWins) {
  struct Case {
    std::vector<std::string> args;
    bool sortOut;
  };
  const Case cases[] = {
      {{"--sortout"}, true},          {{"--sortout=true"}, true},
      {{"--sortout=1"}, true},        {{"--sortout=yes"}, true},
      {{"--sortout=TRUE"}, true},     {{"--sortout=false"}, false},
      {{"--sortout=0"}, false},       {{"--sortout=no"}, false},
      {{"--no-sortout"}, false},      {{"--sortout", "--no-sortout"}, false},
      {{"--no-sortout", "--sortout"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::vector<std::string> args = {"in.ai"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TNestCommandOptions options = Parse(args);
    // Also holds for --sortout followed by --no-sortout: the later one replaces the earlier
    // instead of adding a second entry. An explicit false is recorded as well, though it equals
    // the default.
    ASSERT_EQ(options.Controls.size(), 1u) << "given, so it overrides a profile";
    EXPECT_EQ(ControlsOf(args).Genetics_Check, c.sortOut);
  }
  // A profile's "Allow sortout" can be switched off.
  TNestCommandOptions options = Parse({"in.ai", "--profile", "Vinyl 600", "--no-sortout"});
  // Set after parsing so that the profile comes from the test data and not from the default path.
  options.ProfilesFile = test::TestDataFolder() / "cli" / "Profiles.ini";
  EXPECT_FALSE(ResolveRunControls(options).Genetics_Check);
  // With the command line's value gone, the same profile must switch sort-out on; this proves that
  // the false above came from the option and not from a profile that lacks the setting.
  options.Controls.clear();
  EXPECT_TRUE(ResolveRunControls(options).Genetics_Check) << "the profile's own";
}

TEST(ParseNestCommandLine, ThreadsAreAllCoresUnlessGiven) {
  // hardware_concurrency may return 0 when the number of cores is unknown, hence the lower limit
  // of 1.
  EXPECT_EQ(Parse({"in.ai"}).Threads, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
  EXPECT_EQ(Parse({"in.ai", "--threads", "1"}).Threads, 1);
  EXPECT_EQ(Parse({"in.ai", "--threads", "1024"}).Threads, 1024);
}

// Zero seconds is both the default and an accepted value, so asking for 0 gives the same as not
// asking. The thread count is one option that must also arrive in the optimiser's own settings.
TEST(ParseNestCommandLine, TheOptimiserIsOffUnlessAskedAndTakesTheThreads) {
  const TNestCommandOptions plain = Parse({"in.ai"});
  EXPECT_EQ(plain.Optimise.Seconds, 0);
  EXPECT_FALSE(plain.Optimise.Iterations);
  const TNestCommandOptions asked =
      Parse({"in.ai", "--optimise", "2.5", "--iterations", "18446744073709551615", "--threads", "3"});
  EXPECT_EQ(asked.Optimise.Seconds, 2.5);
  EXPECT_EQ(asked.Optimise.Iterations, 18446744073709551615ULL);
  EXPECT_EQ(asked.Optimise.Threads, 3);
  EXPECT_EQ(Parse({"in.ai", "--optimise", "86400"}).Optimise.Seconds, 86400);
  EXPECT_EQ(Parse({"in.ai", "--optimise", "0"}).Optimise.Seconds, 0);
}

TEST(ParseNestCommandLine, TheOutputNamesTheFileToSaveTheResultTo) {
  EXPECT_EQ(Parse({"in.ai", "-o", "nested.ai"}).Output, "nested.ai");
  EXPECT_EQ(Parse({"in.ai", "--output", "nested.ai"}).Output, "nested.ai");
}

// The default size of 1200 × 800 applies when only the file is named. The size 1x10000 puts each
// side on one end of its range, showing that the sides are checked separately and that no
// proportion is demanded.
TEST(ParseNestCommandLine, PngAndItsSize) {
  const TNestCommandOptions plain = Parse({"in.ai", "--png", "out.png"});
  EXPECT_EQ(plain.Png, "out.png");
  EXPECT_EQ(plain.PngSize.Width, 1200);
  EXPECT_EQ(plain.PngSize.Height, 800);
  const TNestCommandOptions sized = Parse({"in.ai", "--png", "out.png", "--png-size", "1x10000"});
  EXPECT_EQ(sized.PngSize.Width, 1);
  EXPECT_EQ(sized.PngSize.Height, 10000);
  EXPECT_FALSE(Parse({"in.ai"}).Png);
}

// Every case must throw a TCommandLineError whose text contains the message. The messages may be
// just the start of the full text, so wording after them can change without touching the table.
TEST(ParseNestCommandLine, BadValuesNameTheOptionAndWhatItTakes) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Text that is no number and a number out of range give different messages. 1e400 is too large
  // for a double but still counts as out of range; 1,0e3 is read as 1000 and quoted as it was
  // typed. In the PNG size, 3.5x2 has the wrong form, while -3x200 has the right form and fails on
  // its range. An empty value is refused too, never taken as 0.
  const Case cases[] = {
      {{"in.ai", "--width", "9.99"}, "--width: 9.99 is outside the range 10..15000"},
      {{"in.ai", "--height", "15000.5"}, "--height: 15000.5 is outside the range 10..15000"},
      {{"in.ai", "--width", "15000.01"}, "--width: 15000.01 is outside the range 10..15000"},
      {{"in.ai", "--distance", "1,0e3"}, "--distance: 1,0e3 is outside the range 1..100"},
      {{"in.ai", "--distance", "0"}, "--distance: 0 is outside the range 1..100"},
      {{"in.ai", "--block-distance", "1001"}, "--block-distance: 1001 is outside the range 0..1000"},
      {{"in.ai", "--group", "0"}, "--group: 0 is outside the range 1..1000"},
      {{"in.ai", "--attempts", "1001"}, "--attempts: 1001 is outside the range 1..1000"},
      {{"in.ai", "--align", "-1"}, "--align: -1 is outside the range 0..200"},
      {{"in.ai", "--group", "2.5"}, "--group: 2.5 is not a whole number"},
      {{"in.ai", "--width", "1e400"}, "--width: 1e400 is outside the range 10..15000"},
      {{"in.ai", "--width", "wide"}, "--width: \"wide\" is not a number"},
      {{"in.ai", "--rotate", "45"}, "--rotate: \"45\" is not one of auto, 90, 180, 360"},
      {{"in.ai", "--by-color", "1"}, "--by-color: \"1\" is not one of no, sheets, one, one-nomix"},
      {{"in.ai", "--seed", "-1"}, "--seed: \"-1\" is not a whole number"},
      {{"in.ai", "--seed", ""}, "--seed: \"\" is not a whole number"},
      {{"in.ai", "--container", "two"}, "--container: \"two\" is not a whole number"},
      {{"in.ai", "--container", ""}, "--container: \"\" is not a whole number"},
      {{"in.ai", "--sortout=banana"}, "--sortout: \"banana\" is not one of true, false, 1, 0, yes, no"},
      {{"in.ai", "--threads", "0"}, "--threads: \"0\" is not a whole number of 1..1024"},
      {{"in.ai", "--threads", "1025"}, "--threads: \"1025\" is not a whole number of 1..1024"},
      {{"in.ai", "--threads", "two"}, "--threads: \"two\" is not a whole number of 1..1024"},
      {{"in.ai", "--threads", ""}, "--threads: \"\" is not a whole number of 1..1024"},
      {{"in.ai", "--optimise", "-1"}, "--optimise: \"-1\" is not a number of seconds of 0..86400"},
      {{"in.ai", "--optimise", "86401"}, "--optimise: \"86401\" is not a number of seconds of 0..86400"},
      {{"in.ai", "--optimise", "long"}, "--optimise: \"long\" is not a number of seconds"},
      {{"in.ai", "--optimise", ""}, "--optimise: \"\" is not a number of seconds"},
      {{"in.ai", "--optimise", "nan"}, "--optimise: \"nan\" is not a number of seconds"},
      {{"in.ai", "--optimise", "5", "--iterations", "0"},
       "--iterations: \"0\" is not a whole number of 1..18446744073709551615"},
      {{"in.ai", "--optimise", "5", "--iterations", "-3"}, "--iterations: \"-3\" is not a whole number"},
      {{"in.ai", "--optimise", "5", "--iterations", ""}, "--iterations: \"\" is not a whole number"},
      {{"in.ai", "--iterations", "100"}, "--iterations requires --optimise"},
      {{"in.ai", "--profiles", "p.ini"}, "--profiles requires --profile"},
      {{"in.ai", "--load-only", "-o", "out.ai"}, "--output excludes --load-only"},
      {{"in.ai", "--png-size", "300x200"}, "--png-size requires --png"},
      {{"in.ai", "--png", "a.png", "--png-size", "300"}, "--png-size: \"300\" is not WIDTHxHEIGHT"},
      {{"in.ai", "--png", "a.png", "--png-size", "300x"}, "--png-size: \"300x\" is not WIDTHxHEIGHT"},
      {{"in.ai", "--png", "a.png", "--png-size", "3.5x2"}, "--png-size: \"3.5x2\" is not WIDTHxHEIGHT"},
      {{"in.ai", "--png", "a.png", "--png-size", "0x200"},
       "--png-size: 0x200 is outside the range 1..10000 pixels for each side"},
      {{"in.ai", "--png", "a.png", "--png-size", "300x10001"},
       "--png-size: 300x10001 is outside the range 1..10000"},
      {{"in.ai", "--png", "a.png", "--png-size", "-3x200"}, "--png-size: -3x200 is outside the range"},
      {{"in.ai", "--unknown"}, "--unknown"},
      {{}, "INPUT is required"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      (void)Parse(c.args);
      // Reached when the parser accepts the arguments; without it such a case would pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const TCommandLineError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
  }
}

// Help is asked for without an input drawing, which would otherwise be an error. The parser writes
// to the given stream and returns no options, telling the caller to stop.
TEST(ParseNestCommandLine, HelpListsTheOptionsAndAsksForNothingElse) {
  std::ostringstream out;
  EXPECT_FALSE(Parse({"--help"}, out).has_value());
  EXPECT_THAT(out.str(), HasSubstr("--block-position auto|right-left|left-right|top-bottom|bottom-top"));
  EXPECT_THAT(out.str(), HasSubstr("\"Media width\" (profile key Media_Width), default 1000, 10..15000"));
}

}  // namespace
}  // namespace rirezod
