// The batch command's pieces together: reading, the run, the JSON and the
// exit codes, called as main calls them.
#include "cli/NestCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "cli/NestJson.h"
#include "support/FileConditions.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using TJson = nlohmann::json;

std::filesystem::path Rectangle() { return test::TestDataFolder() / "vecfrmt" / "rectangle.ai"; }

/// One command, its exit code, standard error and the JSON it wrote to
/// standard output.
struct TCommandResult {
  // No expected exit code is -1, so a result that was never filled in can't pass for a success.
  int exitCode = -1;
  std::string err;
  // Stays null when nothing went to standard output, as after an error or when the test names a
  // JSON file of its own.
  TJson json;
};

// Calls the command in this process with string streams for its output and messages. The options
// are a copy, so filling in Json leaves the caller's untouched. A TCommandLineError is not caught
// here but passes on to the test.
TCommandResult RunCommand(TNestCommandOptions options) {
  std::ostringstream out;
  std::ostringstream err;
  TConsoleHost host(err);
  TCommandResult result;
  if (!options.Json) options.Json = "-";
  result.exitCode = RunNestCommand(options, BuiltInLanguageTables(), host, out);
  result.err = err.str();
  if (!out.str().empty()) result.json = TJson::parse(out.str());
  return result;
}

// Options that read and report a drawing without nesting it.
TNestCommandOptions LoadOnly(const std::filesystem::path& input) {
  TNestCommandOptions options;
  options.Input = input;
  options.LoadOnly = true;
  return options;
}

TEST(RunNestCommand, LoadOnlyShowsTheShapesAsRead) {
  const TCommandResult result = RunCommand(LoadOnly(Rectangle()));
  ASSERT_EQ(result.exitCode, ExitDone);
  EXPECT_EQ(result.err, "");
  const TJson& json = result.json;
  EXPECT_EQ(json["file"], Rectangle().string());
  // The edges follow from the corner and size: right is 3 + 35 = 38 and top is 7 + 35 = 42.
  EXPECT_EQ(json["drawingBounds"],
            TJson::parse(R"({"x":3,"y":7,"width":35,"height":35,"left":3,"right":38,"bottom":7,"top":42})"));
  ASSERT_EQ(json["shapes"].size(), 1u);
  const TJson& shape = json["shapes"][0];
  EXPECT_EQ(shape["index"], 1);
  EXPECT_EQ(shape["color"], 0);
  EXPECT_EQ(shape["userAttr"], 273);
  // Whole millimetres with the fraction dropped: the point checked below lies at 38.8055, 7.0555,
  // and the rectangle has right 38 and bottom 7.
  EXPECT_EQ(shape["rect"], TJson::parse(R"({"left":3,"right":38,"bottom":7,"top":42})"));
  const TJson& subpath = shape["bezierSubpaths"][0];
  EXPECT_EQ(subpath["attr"], 273);
  EXPECT_EQ(subpath["points"], 13);
  ASSERT_EQ(subpath["bezier"].size(), 13u);
  EXPECT_EQ(subpath["bezier"][2], TJson::parse("[38.8055, 7.0555]"));
  // The centre is taken from the whole-number rectangle: (3 + 38) / 2 = 20.5 and (7 + 42) / 2 =
  // 24.5.
  EXPECT_EQ(shape["original"],
            TJson::parse(R"({"centerX":20.5,"centerY":24.5,"width":35,"height":35,"scale":0,"color":0})"));
  // Nothing has run: the run's fields hold what reading left.
  EXPECT_EQ(shape["workingSubpaths"], TJson::array());
  EXPECT_EQ(shape["rotations"], TJson::array());
  EXPECT_EQ(shape["optimalAngle"], 0);
  EXPECT_EQ(shape["isRectangle"], false);
  EXPECT_EQ(shape["looksLike"], 0);
  EXPECT_EQ(shape["place"]["placed"], false);
  // A parameter added to or removed from the JSON must change this count as well.
  EXPECT_EQ(json["params"].size(), 14u);
  EXPECT_EQ(json["params"]["MediaWidth"], 0);
  EXPECT_EQ(json["sheets"], TJson::array());
  EXPECT_EQ(json["nestError"], false);
  EXPECT_EQ(json["nestErrorStage"], 0);
  EXPECT_EQ(json["placed"], 0);
  // A shape counts as unplaced even when no run was asked for.
  EXPECT_EQ(json["unplaced"], 1);
  EXPECT_EQ(json["usedLength"], 0);
  EXPECT_GE(json["seconds"]["read"].get<double>(), 0);
  EXPECT_EQ(json["seconds"]["prepare"], 0);
}

TEST(RunNestCommand, ARunFillsTheRunsFieldsFromTheEngine) {
  TNestCommandOptions options;
  options.Input = test::Example("sign-job.ai");
  options.Seed = 1;
  // The tests rely on the table's order: entry 0 is the media width and entry 1 the height.
  const TControlInfo& width = RunControlTable()[0];
  options.Controls = {{&width, 600.9}};
  const TCommandResult result = RunCommand(options);
  ASSERT_EQ(result.exitCode, ExitDone);
  const TJson& json = result.json;
  // The given 600.9 becomes 600: the fraction is cut off, not rounded.
  EXPECT_EQ(json["params"]["MediaWidth"], 600);
  // Without sort-out the run takes all shapes as one group, one attempt.
  EXPECT_EQ(json["params"]["GroupSize"], 17);
  EXPECT_EQ(json["params"]["SortOutCount"], 1);
  EXPECT_NE(json["params"]["BlockPosition"], 0) << "the first sheet resolves Auto";
  EXPECT_EQ(json["placed"].get<int>() + json["unplaced"].get<int>(), 17);
  const int sheets = static_cast<int>(json["sheets"].size());
  ASSERT_GE(sheets, 1);
  // Sheets are numbered from 1 in the order of the array, which lets a shape's sheet number lead
  // back to its element.
  for (int b = 0; b < sheets; ++b) EXPECT_EQ(json["sheets"][b]["index"], b + 1);
  for (const TJson& shape : json["shapes"]) {
    EXPECT_FALSE(shape["workingSubpaths"].empty());
    EXPECT_FALSE(shape["rotations"].empty());
    // The remaining checks hold for placed shapes; the others have no sheet or rotation to speak
    // of.
    if (!shape["place"]["placed"].get<bool>()) continue;
    EXPECT_GE(shape["place"]["sheet"].get<int>(), 1);
    EXPECT_LE(shape["place"]["sheet"].get<int>(), sheets);
    // angC counts the rotations from 1, so its largest valid value is the size of the array
    // itself.
    EXPECT_GE(shape["place"]["angC"].get<int>(), 1);
    EXPECT_LE(shape["place"]["angC"].get<std::size_t>(), shape["rotations"].size());
  }
  EXPECT_GT(json["usedLength"].get<int>(), 0);
  EXPECT_GE(json["seconds"]["prepare"].get<double>(), 0);
  EXPECT_GE(json["seconds"]["place"].get<double>(), 0);
}

/// The control of `option` set to `value`, as the command line gives it.
TControlValue ControlValue(std::string_view option, double value) {
  for (const TControlInfo& control : RunControlTable()) {
    if (control.Option == option) return {&control, value};
  }
  throw std::invalid_argument("no control " + std::string(option));
}

/// Two squares of 60 mm: a sheet of 100 × 100 mm holds one, so the run lays
/// out a second sheet.
std::filesystem::path TwoLargeSquares(const test::TTempFolder& folder) {
  // Path units are points of 1/72 inch, so 170 of them are 170 × 25.4 / 72, about 60 mm. Two
  // squares side by side need some 120 mm, more than the sheet's 100 in either direction.
  return folder.Write("two.ai",
                      "%!PS-Adobe-3.0\n"
                      "0 0 m\n170 0 l\n170 170 l\n0 170 l\n0 0 l\nf\n"
                      "200 0 m\n370 0 l\n370 170 l\n200 170 l\n200 0 l\nf\n");
}

TEST(RunNestCommand, BlockPositionAndDistanceLayOutTheSecondSheet) {
  const test::TTempFolder folder;
  // Here entry is the number of the choice as the control stores it, and dx and dy are the
  // expected step from the first sheet's corner to the second's.
  struct Case {
    const char* position;
    double entry;
    double distance;
    double dx;
    double dy;
  };
  // The step is the sheet's 100 mm plus the distance: 100 + 150 = 250 in the first case and 100 +
  // 40 = 140 in the next three. Distance 0 gives 100, so the sheets touch. The sign follows the
  // direction, and the other axis must not move.
  const Case cases[] = {
      {"auto: a sheet as high as wide goes right to left", 0, 150, -250, 0},
      {"right-left", 1, 40, -140, 0},
      {"left-right", 2, 40, 140, 0},
      {"top-bottom", 3, 40, 0, -140},
      {"bottom-top", 4, 0, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    TNestCommandOptions options;
    options.Input = TwoLargeSquares(folder);
    options.Seed = 1;
    options.Controls = {ControlValue("--width", 100), ControlValue("--height", 100),
                        ControlValue("--block-position", c.entry), ControlValue("--block-distance", c.distance)};
    const TCommandResult result = RunCommand(options);
    ASSERT_EQ(result.exitCode, ExitDone);
    ASSERT_EQ(result.json["sheets"].size(), 2u);
    const TJson& sheets = result.json["sheets"];
    EXPECT_EQ(sheets[1]["x"].get<double>() - sheets[0]["x"].get<double>(), c.dx);
    EXPECT_EQ(sheets[1]["y"].get<double>() - sheets[0]["y"].get<double>(), c.dy);
  }
}

// Runs the same drawing at each of the four levels with the same seed and keeps the outlines the
// run worked with, so any difference comes from the level.
TEST(RunNestCommand, TheApproximationChoosesTheOutlineTheRunUses) {
  // A compound path of two triangles: two outlines as drawn, two rectangles,
  // or one rectangle round the whole object.
  const test::TTempFolder folder;
  const std::filesystem::path input = folder.Write(
      "triangles.ai",
      "%!PS-Adobe-3.0\n*u\n0 0 m\n100 0 l\n0 100 l\n0 0 l\nf\n"
      "200 0 m\n300 0 l\n300 100 l\n200 0 l\nf\n*U\n");
  std::vector<TJson> working;
  for (const double approximation : {0, 1, 2, 3}) {
    TNestCommandOptions options;
    options.Input = input;
    options.Seed = 1;
    options.Controls = {ControlValue("--approximation", approximation)};
    const TCommandResult result = RunCommand(options);
    ASSERT_EQ(result.exitCode, ExitDone);
    EXPECT_EQ(result.json["params"]["Approximation"], approximation);
    working.push_back(result.json["shapes"][0]["workingSubpaths"]);
  }
  EXPECT_EQ(working[0], working[1]) << "Auto takes the shape's own level, High here";
  EXPECT_EQ(working[1].size(), 2u);
  // High and Middle both give two outlines, so the count can't tell them apart; the comparison
  // that follows looks at the points.
  EXPECT_EQ(working[2].size(), 2u);
  EXPECT_NE(working[2], working[1]) << "Middle: the subpaths' rectangles";
  EXPECT_EQ(working[3].size(), 1u) << "Draft: one rectangle";
}

TEST(RunNestCommand, TheSameSeedGivesTheSameSortOut) {
  TNestCommandOptions options;
  options.Input = test::Example("sign-job.ai");
  options.Seed = 42;
  const TControlInfo& sortout = RunControlTable()[9];
  // The control is fetched by its position, so this stops the test if the table's order changes
  // and another control would be switched on.
  ASSERT_EQ(sortout.Key, "Genetics_Check");
  options.Controls = {{&sortout, 1}};
  const TCommandResult first = RunCommand(options);
  const TCommandResult second = RunCommand(options);
  ASSERT_EQ(first.exitCode, ExitDone);
  EXPECT_EQ(first.json["params"]["SortOut"], true);
  ASSERT_EQ(first.json["shapes"].size(), 17u);
  for (std::size_t i = 0; i < 17; ++i) {
    // The whole place object is compared, so position, rotation and sheet must all agree and not
    // just whether the shape was placed.
    EXPECT_EQ(first.json["shapes"][i]["place"], second.json["shapes"][i]["place"]) << i;
  }
  EXPECT_EQ(first.json["usedLength"], second.json["usedLength"]);
}

// Both runs use the same seed and differ in one option, so a changed layout shows that the option
// reached the engine.
TEST(RunNestCommand, ExactDistanceReachesTheRun) {
  // The raster brings objects to 3..4 mm of each other at a distance of 5;
  // with the option those positions are refused.
  TNestCommandOptions options;
  options.Input = test::Example("sign-job.ai");
  options.Seed = 1;
  const TCommandResult loose = RunCommand(options);
  options.ExactDistance = true;
  const TCommandResult exact = RunCommand(options);
  ASSERT_EQ(loose.exitCode, ExitDone);
  ASSERT_EQ(exact.exitCode, ExitDone);
  // One shape with a different place is enough; which shapes move depends on the engine and is
  // left open.
  bool moved = false;
  for (std::size_t i = 0; i < loose.json["shapes"].size(); ++i)
    moved = moved || loose.json["shapes"][i]["place"] != exact.json["shapes"][i]["place"];
  EXPECT_TRUE(moved);
}

// The container is given as a number counted from 1, so 3 marks the element at index 2. Loading
// alone marks the shape where it stands; a run moves it to index 0.
TEST(RunNestCommand, TheContainerOptionMarksTheShapeTheRunMovesToTheFront) {
  TNestCommandOptions options = LoadOnly(test::Example("sign-job.ai"));
  options.Container = 3;
  const TCommandResult loaded = RunCommand(options);
  ASSERT_EQ(loaded.exitCode, ExitDone);
  // The mark is one bit added to the attributes the shape already has: 273 | 4096 = 4369, so the
  // old bits must survive.
  EXPECT_EQ(loaded.json["shapes"][2]["userAttr"], 273 | 4096);

  options.LoadOnly = false;
  options.Seed = 1;
  const TCommandResult run = RunCommand(options);
  ASSERT_EQ(run.exitCode, ExitDone);
  EXPECT_EQ(run.json["params"]["ContainerMode"], true);
  EXPECT_EQ(run.json["shapes"][0]["userAttr"], 273 | 4096);
  // The colour identifies the shape after the move: the first shape of the run must be the third
  // one of the drawing as loaded.
  EXPECT_EQ(run.json["shapes"][0]["color"], loaded.json["shapes"][2]["color"]);

  // One more than the drawing's 17 shapes. The number can't be checked before the drawing is read,
  // yet it is reported as a command line error.
  options.Container = 18;
  EXPECT_THROW((void)RunCommand(options), TCommandLineError);
}

// A missing file, a file of an unknown format and a valid drawing without objects differ in their
// message but share the exit code, and none of them may produce JSON.
TEST(RunNestCommand, InputsThatGiveNoObjectEndWithExitCode1) {
  const test::TTempFolder folder;
  struct Case {
    const char* name;
    std::filesystem::path input;
    const char* message;
  };
  const Case cases[] = {
      {"missing", folder.Path() / "missing.ai", "Ошибка открытия файла\n"},
      {"unsupported", folder.Write("text.ai", "plain text\n"), "Формат не поддерживается\n"},
      {"no object", folder.Write("empty.ai", "%!PS-Adobe-3.0\n%%EOF\n"), "the drawing holds no object\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestCommandOptions options;
    options.Input = c.input;
    const TCommandResult result = RunCommand(options);
    EXPECT_EQ(result.exitCode, ExitInputUnreadable);
    // The input's name first, so that a batch loop's log says which file failed.
    EXPECT_EQ(result.err, c.input.string() + ": " + c.message);
    EXPECT_TRUE(result.json.is_null()) << "nothing is written";
  }
}

// Both the input and the profile are wrong. An exception instead of exit code 1 shows that the
// profile is looked up first.
TEST(RunNestCommand, AProfileProblemIsFoundBeforeTheInputIsRead) {
  TNestCommandOptions options;
  options.Input = "missing.ai";
  options.Profile = "absent";
  options.ProfilesFile = test::TestDataFolder() / "cli" / "Profiles.ini";
  EXPECT_THROW((void)RunCommand(options), TCommandLineError);
}

TEST(RunNestCommand, AJsonFileThatCannotBeWrittenEndsWithExitCode4) {
  const test::TTempFolder folder;
  TNestCommandOptions options = LoadOnly(Rectangle());
  // The parent folder does not exist, so the file can't be opened; the command must report this by
  // exit code and message, not by an exception.
  options.Json = (folder.Path() / "no-folder" / "out.json").string();
  const TCommandResult failed = RunCommand(options);
  EXPECT_EQ(failed.exitCode, ExitOutputFailed);
  EXPECT_THAT(failed.err, HasSubstr("Cannot write the JSON to"));

  options.Json = (folder.Path() / "out.json").string();
  EXPECT_EQ(RunCommand(options).exitCode, ExitDone);
  // The JSON went to the file this time, so it is read back from there and not from the result.
  std::ifstream written(*options.Json);
  EXPECT_EQ(TJson::parse(written)["shapes"].size(), 1u);
}

// Saves a run that leaves something out, reads the file back with the engine's own loader and
// compares it with the JSON, then repeats the run with an output that can't be written.
TEST(RunNestCommand, TheOutputHoldsThePlacedShapesAndAFailedSaveEndsWithExitCode4) {
  const test::TTempFolder folder;
  TNestCommandOptions options;
  // On 200 × 200 mm media the 300 mm logo finds no place at any angle.
  options.Input = test::Example("sign-job.ai");
  options.Seed = 3;
  options.Controls = {{&RunControlTable()[0], 200}, {&RunControlTable()[1], 200}};
  options.Output = (folder.Path() / "nested.ai").string();
  const TCommandResult saved = RunCommand(options);
  ASSERT_EQ(saved.exitCode, ExitDone);
  const int unplaced = saved.json["unplaced"];
  // Without an unplaced shape the test would prove neither the warning nor that such shapes are
  // kept out of the file.
  ASSERT_GT(unplaced, 0);
  EXPECT_EQ(saved.err, "Warning!\nNot all objects are nested!\n" + std::to_string(unplaced) +
                           " object(s) skiped!\n");
  TNestEngineState back;
  test::TRecordingHost host;
  LoadAIFile(back, *options.Output, host);
  // Colours stand for the shapes here. Comparing the two lists checks number and order together.
  std::vector<int> placedColours;
  for (const TJson& shape : saved.json["shapes"]) {
    if (shape["place"]["placed"]) placedColours.push_back(shape["color"]);
  }
  std::vector<int> savedColours;
  // The engine keeps shapes at 1..Count, so element 0 is not a shape and the loop includes Count.
  for (int i = 1; i <= back.NestShapes.Count; ++i) {
    savedColours.push_back(back.NestShapes.Shape[i].Original.Color);
  }
  EXPECT_EQ(savedColours, placedColours);

  // An existing folder can't be replaced by a file, so the save must fail although the nesting
  // itself works as before.
  options.Output = folder.Path().string();
  const TCommandResult failed = RunCommand(options);
  EXPECT_EQ(failed.exitCode, ExitOutputFailed);
  EXPECT_THAT(failed.err, HasSubstr("File not saved!\n" + folder.Path().string() +
                                    "\nIt is a folder\n"));
}

/// A drawing of two squares: one of 20 mm and one of 1100 mm, which no sheet
/// of the default 1000 × 1000 mm holds.
std::filesystem::path OneSquareTooLarge(const test::TTempFolder& folder) {
  // In points of 1/72 inch, 56.7 is 20 mm, and the second shape runs from 100 to 3218, which is
  // 3118 points or about 1100 mm.
  return folder.Write("squares.ai",
                      "%!PS-Adobe-3.0\n"
                      "0 0 m\n56.7 0 l\n56.7 56.7 l\n0 56.7 l\n0 0 l\nf\n"
                      "100 0 m\n3218 0 l\n3218 100 l\n100 100 l\n100 0 l\nf\n");
}

// The search goes on one character after each hit, so overlapping matches count as well: \"aa\"
// occurs twice in \"aaa\".
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Saving and drawing the PNG both deal with the placed shapes, so each could bring a warning of
// its own. The four combinations make sure that one run gives one warning, and that it appears
// even when neither output is asked for.
TEST(RunNestCommand, ARunThatLeavesObjectsOutWarnsOnceWhateverTheOutputs) {
  const test::TTempFolder folder;
  const std::string warning = "Warning!\nNot all objects are nested!\n1 object(s) skiped!\n";
  struct Case {
    const char* name;
    bool save;
    bool png;
  };
  const Case cases[] = {
      {"JSON only", false, false}, {"with --png", false, true}, {"with -o", true, false}, {"with -o and --png", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestCommandOptions options;
    options.Input = OneSquareTooLarge(folder);
    options.Seed = 1;
    if (c.save) options.Output = (folder.Path() / "nested.ai").string();
    if (c.png) options.Png = (folder.Path() / "nested.png").string();
    const TCommandResult result = RunCommand(options);
    EXPECT_EQ(result.exitCode, ExitDone);
    EXPECT_EQ(result.json["unplaced"], 1);
    EXPECT_EQ(Occurrences(result.err, warning), 1) << result.err;
  }
  // Shapes also count as unplaced after a mere load, so the warning must depend on a run having
  // taken place and not on that number alone.
  TNestCommandOptions loadOnly = LoadOnly(OneSquareTooLarge(folder));
  EXPECT_EQ(RunCommand(loadOnly).err, "") << "without a run nothing was left out";
}

// Tries the input's own path and a link to it as each of the three outputs, six cases in all. The
// link shows that comparing the path texts would not be enough.
TEST(RunNestCommand, AnOutputNamingTheInputDrawingIsRefused) {
  const test::TTempFolder folder;
  const std::filesystem::path input = OneSquareTooLarge(folder);
  const std::string drawing = test::FileText(input);
  // The target is a bare file name, which resolves in the link's own folder, where the drawing
  // lies.
  std::filesystem::create_symlink(input.filename(), folder.Path() / "link.ai");
  for (const std::filesystem::path& same : {input, folder.Path() / "link.ai"}) {
    // 0 is the saved drawing, 1 the JSON and 2 the PNG. The conditional below assigns to the
    // chosen member itself, which needs all three members to have the same type.
    for (const int output : {0, 1, 2}) {
      SCOPED_TRACE(same.string() + " as output " + std::to_string(output));
      TNestCommandOptions options;
      options.Input = input;
      (output == 0 ? options.Output : output == 1 ? options.Json : options.Png) = same.string();
      try {
        (void)RunCommand(options);
        ADD_FAILURE() << "accepted";
      } catch (const TCommandLineError& error) {
        EXPECT_THAT(error.what(), HasSubstr(" is the input drawing itself"));
      }
    }
  }
  // The refusal must come before anything is written: the drawing keeps its text and the link has
  // not been replaced by a file.
  EXPECT_EQ(test::FileText(input), drawing);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.ai"));
}

// Both outputs are given as links to existing files. The links must remain links while the files
// behind them get the new contents.
TEST(RunNestCommand, JsonAndPngAreWrittenLikeASave) {
  const test::TTempFolder folder;
  std::filesystem::create_directories(folder.Path() / "files");
  const std::filesystem::path json = folder.Write("files/model.json", "old");
  const std::filesystem::path png = folder.Write("files/result.png", "old");
  std::filesystem::create_symlink("files/model.json", folder.Path() / "model.json");
  std::filesystem::create_symlink("files/result.png", folder.Path() / "result.png");
  TNestCommandOptions options;
  options.Input = Rectangle();
  options.Json = (folder.Path() / "model.json").string();
  options.Png = (folder.Path() / "result.png").string();
  ASSERT_EQ(RunCommand(options).exitCode, ExitDone);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "model.json"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "result.png"));
  EXPECT_EQ(TJson::parse(test::FileText(json))["shapes"].size(), 1u);
  // These are the first bytes of every PNG file, so the old text is gone and an image has taken
  // its place.
  EXPECT_THAT(test::FileText(png), ::testing::StartsWith("\x89PNG"));

  // A disk that fills up keeps the JSON written before.
  std::ofstream(json, std::ios::trunc) << "old";
#if defined(__unix__)
  {
    // The limit is confined to this block, so the check that follows and later tests run without
    // it.
    const test::TFileSizeLimit limit(64);
    // Without the PNG the JSON is the one output left, so the failure can come from nothing else.
    options.Png.reset();
    EXPECT_EQ(RunCommand(options).exitCode, ExitOutputFailed);
  }
  // The old text survives a failed write, so the file must not be emptied before the new contents
  // are complete.
  EXPECT_EQ(test::FileText(json), "old");
#endif
}

TEST(UsedLength, TheHighestTopOfAPlacedShapeCountingWholeSheetsBelow) {
  TNestEngineState state;
  state.NestParams.MediaHeight = 1000;
  state.NestShapes.Count = 3;
  // Three shapes at 1..3; element 0 stays unused.
  state.NestShapes.Shape.resize(4);
  // Gives a shape two rotations and selects the second, so the height is read from Item[2]. Its
  // top edge lies at (sheet - 1) × MediaHeight + y + top.
  const auto place = [&](int i, bool placed, int sheet, int y, int top) {
    TNestOneRec& shape = state.NestShapes.Shape[i];
    shape.AnglesSRR.Count = 2;
    shape.AnglesSRR.Item.resize(3);
    shape.AnglesSRR.Item[2].Rect.Top = top;
    shape.Place = {.x = 0, .y = y, .a = 0, .AngC = 2, .EnableToPlace = false, .placed = placed,
                   .sheetNo = sheet, .VeryMinY = 0};
  };
  place(1, true, 1, 900, 80);  // 980 on the first sheet
  place(2, true, 2, 30, 20);  // 1000 + 50 on the second
  // If it counted, it would give 2 × 1000 + 500 + 50 = 2550 and hide the other two.
  place(3, false, 3, 500, 50);  // not placed: does not count
  EXPECT_EQ(UsedLength(state), 1050);
  // With the second shape gone the first decides again: 900 + 80 = 980.
  state.NestShapes.Shape[2].Place.placed = false;
  EXPECT_EQ(UsedLength(state), 980);
}

TEST(TConsoleHost, MessagesAreLinesAndTheBarOnlyRedrawsOnChange) {
  std::ostringstream err;
  TConsoleHost host(err);
  // The bar has not been switched on yet, so this must leave no trace in the text checked below.
  host.ProgressChanged(50);
  // The engine's messages may separate lines with \\r, which would make a terminal write over the
  // first line. The host turns it into a newline and adds one at the end.
  host.ShowMessage("Внутренняя ошибка (64)\rНевозможно обработать объекты");
  EXPECT_EQ(err.str(), "Внутренняя ошибка (64)\nНевозможно обработать объекты\n");
  // Counts messages, not lines: the text above takes two lines but is one message.
  EXPECT_EQ(host.MessageCount(), 1);

  err.str("");
  host.SetProgressShown(true);
  host.ProgressChanged(50);
  // The same value again must draw nothing, so the expected text has 50% once.
  host.ProgressChanged(50);
  host.ProgressChanged(100);
  // The bar has 40 cells, so 50% fills 20 of them. Each drawing begins with \\r and covers the one
  // before on the same line.
  EXPECT_EQ(err.str(), "\r[####################                    ] 50%"
                       "\r[########################################] 100%");
  err.str("");
  host.EndProgress();
  // The longest bar line is 42 characters with its brackets plus 5 for the space and 100%, 47 in
  // all, so 48 blanks wipe it. The last \\r leaves the cursor at the start of the line for
  // whatever is printed next.
  EXPECT_EQ(err.str(), "\r" + std::string(48, ' ') + "\r");
}

}  // namespace
}  // namespace rirezod
