// The batch command's pieces together: reading, the run, the JSON and the
// exit codes, called as main calls them.
#include "cli/NestCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "cli/NestJson.h"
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
  int exitCode = -1;
  std::string err;
  TJson json;
};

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
  EXPECT_EQ(json["drawingBounds"],
            TJson::parse(R"({"x":3,"y":7,"width":35,"height":35,"left":3,"right":38,"bottom":7,"top":42})"));
  ASSERT_EQ(json["shapes"].size(), 1u);
  const TJson& shape = json["shapes"][0];
  EXPECT_EQ(shape["index"], 1);
  EXPECT_EQ(shape["color"], 0);
  EXPECT_EQ(shape["userAttr"], 273);
  EXPECT_EQ(shape["rect"], TJson::parse(R"({"left":3,"right":38,"bottom":7,"top":42})"));
  const TJson& subpath = shape["bezierSubpaths"][0];
  EXPECT_EQ(subpath["attr"], 273);
  EXPECT_EQ(subpath["points"], 13);
  ASSERT_EQ(subpath["bezier"].size(), 13u);
  EXPECT_EQ(subpath["bezier"][2], TJson::parse("[38.8055, 7.0555]"));
  EXPECT_EQ(shape["original"],
            TJson::parse(R"({"centerX":20.5,"centerY":24.5,"width":35,"height":35,"scale":0,"color":0})"));
  // Nothing has run: the run's fields hold what reading left.
  EXPECT_EQ(shape["workingSubpaths"], TJson::array());
  EXPECT_EQ(shape["rotations"], TJson::array());
  EXPECT_EQ(shape["optimalAngle"], 0);
  EXPECT_EQ(shape["isRectangle"], false);
  EXPECT_EQ(shape["looksLike"], 0);
  EXPECT_EQ(shape["place"]["placed"], false);
  EXPECT_EQ(json["params"].size(), 14u);
  EXPECT_EQ(json["params"]["MediaWidth"], 0);
  EXPECT_EQ(json["sheets"], TJson::array());
  EXPECT_EQ(json["nestError"], false);
  EXPECT_EQ(json["nestErrorStage"], 0);
  EXPECT_EQ(json["placed"], 0);
  EXPECT_EQ(json["unplaced"], 1);
  EXPECT_EQ(json["usedLength"], 0);
  EXPECT_GE(json["seconds"]["read"].get<double>(), 0);
  EXPECT_EQ(json["seconds"]["prepare"], 0);
}

TEST(RunNestCommand, ARunFillsTheRunsFieldsFromTheEngine) {
  TNestCommandOptions options;
  options.Input = test::Example("sign-job.ai");
  options.Seed = 1;
  const TControlSpec& width = ControlSpecs()[0];
  options.Controls = {{&width, 600.9}};
  const TCommandResult result = RunCommand(options);
  ASSERT_EQ(result.exitCode, ExitDone);
  const TJson& json = result.json;
  EXPECT_EQ(json["params"]["MediaWidth"], 600);
  // Without sort-out the run takes all shapes as one group, one attempt.
  EXPECT_EQ(json["params"]["GroupSize"], 17);
  EXPECT_EQ(json["params"]["SortOutCount"], 1);
  EXPECT_NE(json["params"]["BlockPosition"], 0) << "the first sheet resolves Auto";
  EXPECT_EQ(json["placed"].get<int>() + json["unplaced"].get<int>(), 17);
  const int sheets = static_cast<int>(json["sheets"].size());
  ASSERT_GE(sheets, 1);
  for (int b = 0; b < sheets; ++b) EXPECT_EQ(json["sheets"][b]["index"], b + 1);
  for (const TJson& shape : json["shapes"]) {
    EXPECT_FALSE(shape["workingSubpaths"].empty());
    EXPECT_FALSE(shape["rotations"].empty());
    if (!shape["place"]["placed"].get<bool>()) continue;
    EXPECT_GE(shape["place"]["sheet"].get<int>(), 1);
    EXPECT_LE(shape["place"]["sheet"].get<int>(), sheets);
    EXPECT_GE(shape["place"]["angC"].get<int>(), 1);
    EXPECT_LE(shape["place"]["angC"].get<std::size_t>(), shape["rotations"].size());
  }
  EXPECT_GT(json["usedLength"].get<int>(), 0);
  EXPECT_GE(json["seconds"]["prepare"].get<double>(), 0);
  EXPECT_GE(json["seconds"]["place"].get<double>(), 0);
}

TEST(RunNestCommand, TheSameSeedGivesTheSameSortOut) {
  TNestCommandOptions options;
  options.Input = test::Example("sign-job.ai");
  options.Seed = 42;
  const TControlSpec& sortout = ControlSpecs()[9];
  ASSERT_EQ(sortout.Key, "Genetics_Check");
  options.Controls = {{&sortout, 1}};
  const TCommandResult first = RunCommand(options);
  const TCommandResult second = RunCommand(options);
  ASSERT_EQ(first.exitCode, ExitDone);
  EXPECT_EQ(first.json["params"]["SortOut"], true);
  ASSERT_EQ(first.json["shapes"].size(), 17u);
  for (std::size_t i = 0; i < 17; ++i) {
    EXPECT_EQ(first.json["shapes"][i]["place"], second.json["shapes"][i]["place"]) << i;
  }
  EXPECT_EQ(first.json["usedLength"], second.json["usedLength"]);
}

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
  bool moved = false;
  for (std::size_t i = 0; i < loose.json["shapes"].size(); ++i)
    moved = moved || loose.json["shapes"][i]["place"] != exact.json["shapes"][i]["place"];
  EXPECT_TRUE(moved);
}

TEST(RunNestCommand, TheContainerOptionMarksTheShapeTheRunMovesToTheFront) {
  TNestCommandOptions options = LoadOnly(test::Example("sign-job.ai"));
  options.Container = 3;
  const TCommandResult loaded = RunCommand(options);
  ASSERT_EQ(loaded.exitCode, ExitDone);
  EXPECT_EQ(loaded.json["shapes"][2]["userAttr"], 273 | 4096);

  options.LoadOnly = false;
  options.Seed = 1;
  const TCommandResult run = RunCommand(options);
  ASSERT_EQ(run.exitCode, ExitDone);
  EXPECT_EQ(run.json["params"]["ContainerMode"], true);
  EXPECT_EQ(run.json["shapes"][0]["userAttr"], 273 | 4096);
  EXPECT_EQ(run.json["shapes"][0]["color"], loaded.json["shapes"][2]["color"]);

  options.Container = 18;
  EXPECT_THROW((void)RunCommand(options), TCommandLineError);
}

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
      {"no object", folder.Write("empty.ai", "%!PS-Adobe-3.0\n%%EOF\n"), "holds no object\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNestCommandOptions options;
    options.Input = c.input;
    const TCommandResult result = RunCommand(options);
    EXPECT_EQ(result.exitCode, ExitInputUnreadable);
    EXPECT_THAT(result.err, HasSubstr(c.message));
    EXPECT_TRUE(result.json.is_null()) << "nothing is written";
  }
}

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
  options.Json = (folder.Path() / "no-folder" / "out.json").string();
  const TCommandResult failed = RunCommand(options);
  EXPECT_EQ(failed.exitCode, ExitOutputFailed);
  EXPECT_THAT(failed.err, HasSubstr("Cannot write the JSON to"));

  options.Json = (folder.Path() / "out.json").string();
  EXPECT_EQ(RunCommand(options).exitCode, ExitDone);
  std::ifstream written(*options.Json);
  EXPECT_EQ(TJson::parse(written)["shapes"].size(), 1u);
}

TEST(RunNestCommand, TheOutputHoldsThePlacedShapesAndAFailedSaveEndsWithExitCode4) {
  const test::TTempFolder folder;
  TNestCommandOptions options;
  // On 200 × 200 mm media the 300 mm logo finds no place at any angle.
  options.Input = test::Example("sign-job.ai");
  options.Seed = 3;
  options.Controls = {{&ControlSpecs()[0], 200}, {&ControlSpecs()[1], 200}};
  options.Output = (folder.Path() / "nested.ai").string();
  const TCommandResult saved = RunCommand(options);
  ASSERT_EQ(saved.exitCode, ExitDone);
  const int unplaced = saved.json["unplaced"];
  ASSERT_GT(unplaced, 0);
  EXPECT_EQ(saved.err, "Warning!\nNot all objects are nested!\n" + std::to_string(unplaced) +
                           " object(s) skiped!\n");
  TNestEngineState back;
  test::TRecordingHost host;
  LoadAIFile(back, *options.Output, host);
  std::vector<int> placedColours;
  for (const TJson& shape : saved.json["shapes"]) {
    if (shape["place"]["placed"]) placedColours.push_back(shape["color"]);
  }
  std::vector<int> savedColours;
  for (int i = 1; i <= back.NestShapes.Count; ++i) {
    savedColours.push_back(back.NestShapes.Shape[i].Original.Color);
  }
  EXPECT_EQ(savedColours, placedColours);

  options.Output = folder.Path().string();
  const TCommandResult failed = RunCommand(options);
  EXPECT_EQ(failed.exitCode, ExitOutputFailed);
  EXPECT_THAT(failed.err, HasSubstr("File not saved!\n" + folder.Path().string() +
                                    "\nIt is a folder\n"));
}

TEST(UsedLength, TheHighestTopOfAPlacedShapeCountingWholeSheetsBelow) {
  TNestEngineState state;
  state.NestParams.MediaHeight = 1000;
  state.NestShapes.Count = 3;
  state.NestShapes.Shape.resize(4);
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
  place(3, false, 3, 500, 50);  // not placed: does not count
  EXPECT_EQ(UsedLength(state), 1050);
  state.NestShapes.Shape[2].Place.placed = false;
  EXPECT_EQ(UsedLength(state), 980);
}

TEST(TConsoleHost, MessagesAreLinesAndTheBarOnlyRedrawsOnChange) {
  std::ostringstream err;
  TConsoleHost host(err);
  host.ProgressChanged(50);
  host.ShowMessage("Внутренняя ошибка (64)\rНевозможно обработать объекты");
  EXPECT_EQ(err.str(), "Внутренняя ошибка (64)\nНевозможно обработать объекты\n");
  EXPECT_EQ(host.MessageCount(), 1);

  err.str("");
  host.SetProgressShown(true);
  host.ProgressChanged(50);
  host.ProgressChanged(50);
  host.ProgressChanged(100);
  EXPECT_EQ(err.str(), "\r[####################                    ] 50%"
                       "\r[########################################] 100%");
  err.str("");
  host.EndProgress();
  EXPECT_EQ(err.str(), "\r" + std::string(48, ' ') + "\r");
}

}  // namespace
}  // namespace rirezod
