// The built rirezod-nest program, run as a script would run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QImage>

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
  // Stays -1 when the shell did not exit normally, so it cannot be mistaken for an exit code the
  // tests expect.
  int exitCode = -1;
  std::string out;
  std::string err;
};

/// Runs rirezod-nest with `arguments`, its output streams into files.
TProgramResult RunProgram(const std::string& arguments) {
  // Each call gets its own folder, so the captured streams never mix with the files a test counts
  // or compares. Both texts are read into the result before the folder goes out of scope.
  const test::TTempFolder folder;
  const std::filesystem::path out = folder.Path() / "out.txt";
  const std::filesystem::path err = folder.Path() / "err.txt";
  // The program and the two stream files are quoted here, but the arguments go to the shell as
  // they stand. Callers therefore pass paths through Quoted and may use shell syntax such as \"\"
  // for an empty argument.
  const std::string command = std::string("\"") + RIREZOD_NEST_COMMAND + "\" " + arguments + " >\"" +
                              out.string() + "\" 2>\"" + err.string() + "\"";
  const int status = std::system(command.c_str());
  TProgramResult result;
#ifdef _WIN32
  result.exitCode = status;
#else
  // On POSIX, std::system returns a wait status and not the exit code: on Linux, exit code 4
  // arrives as 4 << 8 = 1024, and WEXITSTATUS turns it back into 4.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  result.out = test::FileText(out);
  result.err = test::FileText(err);
  return result;
}

/// Built front to back: GCC 12, optimising fully, wrongly warns of
/// overlapping copies (-Wrestrict) when a string grows at its front.
std::string Quoted(const std::filesystem::path& file) {
  std::string quoted = "\"";
  quoted += file.string();
  quoted += '"';
  return quoted;
}

TEST(RirezodNest, LoadOnlyWritesTheJsonToStandardOutput) {
  const TProgramResult result =
      RunProgram(Quoted(test::TestDataFolder() / "vecfrmt" / "rectangle.ai") + " --load-only --json -");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "") << "no progress when standard error is no terminal";
  // The whole of standard output is parsed, so a single stray line printed there beside the JSON
  // would make this throw.
  const nlohmann::json json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["shapes"].size(), 1u);
  EXPECT_EQ(json["shapes"][0]["bezierSubpaths"][0]["points"], 13);
}

TEST(RirezodNest, ARunOverASampleDrawingSucceeds) {
  const TProgramResult result = RunProgram(
      Quoted(test::Example("sign-job.ai")) + " --seed 3 --width 500 --json -");
  EXPECT_EQ(result.exitCode, 0);
  const nlohmann::json json = nlohmann::json::parse(result.out);
  // How many shapes find a place may change with the engine, but every one of the drawing's 17
  // must be counted on one side or the other.
  EXPECT_EQ(json["placed"].get<int>() + json["unplaced"].get<int>(), 17);
  EXPECT_EQ(json["params"]["MediaWidth"], 500);
}

// The plain run is the baseline. Both runs share the drawing, seed and width, so the optimiser
// must start from the layout the plain run ends with, which is why usedLengthBefore can be
// compared for equality.
TEST(RirezodNest, TheOptimiserReportsWhatItDidInTheJson) {
  const std::string drawing = Quoted(test::Example("sign-job.ai")) + " --seed 3 --width 500 --json -";
  const nlohmann::json plain = nlohmann::json::parse(RunProgram(drawing).out);
  EXPECT_FALSE(plain.contains("optimise"));
  EXPECT_EQ(plain["seconds"]["optimise"], 0.0);

  // The 120 seconds are a ceiling; the search is expected to finish its 12 iterations well before,
  // which makes the reported count exact.
  const TProgramResult result = RunProgram(drawing + " --optimise 120 --iterations 12 --threads 2");
  EXPECT_EQ(result.exitCode, 0);
  const nlohmann::json json = nlohmann::json::parse(result.out);
  const nlohmann::json& report = json["optimise"];
  EXPECT_EQ(report["iterations"], 12);
  EXPECT_EQ(report["threads"], 2);
  EXPECT_EQ(report["usedLengthBefore"], plain["usedLength"]);
  EXPECT_EQ(report["usedLengthAfter"], json["usedLength"]);
  // The optimiser may find nothing better, so equality passes, but it must not lengthen the layout
  // or drop a shape that was placed before.
  EXPECT_LE(json["usedLength"].get<int>(), plain["usedLength"].get<int>());
  EXPECT_GE(json["placed"].get<int>(), plain["placed"].get<int>());
  EXPECT_GT(json["seconds"]["optimise"].get<double>(), 0.0);
  // The search's own time lies within the time of the whole stage, so it can't be the larger of
  // the two.
  EXPECT_LE(report["seconds"].get<double>(), json["seconds"]["optimise"].get<double>());
}

#ifndef _WIN32
// The shell starts the program in the background, interrupts it after two seconds and waits for
// it. A shell without job control starts background commands with SIGINT ignored, so this passes
// because the program sets up its own handling of the signal.
TEST(RirezodNest, CtrlCEndsTheSearchAndTheBestLayoutIsWritten) {
  const test::TTempFolder folder;
  const std::filesystem::path json = folder.Path() / "run.json";
  // The budget is far longer than the test may take: only the interrupt can end it.
  const std::string command = std::string("\"") + RIREZOD_NEST_COMMAND + "\" " +
                              Quoted(test::Example("sign-job.ai")) +
                              " --seed 3 --width 500 --quiet --optimise 3600 --json " + Quoted(json) +
                              " & pid=$!; sleep 2; kill -INT $pid; wait $pid";
  // The last shell command is wait, so the status carries the exit code of the program itself and
  // not that of kill.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const nlohmann::json result = nlohmann::json::parse(test::FileText(json));
  // Anything far below the budget of 3600 seconds proves that the interrupt ended the search; 600
  // leaves room for a slow machine.
  EXPECT_LT(result["optimise"]["seconds"].get<double>(), 600);
  EXPECT_LE(result["usedLength"].get<int>(), result["optimise"]["usedLengthBefore"].get<int>());
  EXPECT_EQ(result["optimise"]["usedLengthAfter"], result["usedLength"]);
}
#endif

// The first run nests and saves, the second reads the saved file without nesting, and the two JSON
// texts are compared shape by shape. The small media forces more than one sheet, so the offsets
// between sheets are tested too.
TEST(RirezodNest, ReadNestSaveAndReadBackGivesThePlacedShapesOnTheirSheets) {
  const test::TTempFolder folder;
  const std::filesystem::path saved = folder.Path() / "nested.ai";
  const TProgramResult nested =
      RunProgram(Quoted(test::Example("shapes.ai")) +
                 " --seed 5 --width 600 --height 400 --block-distance 50 -o " + Quoted(saved) +
                 " --json -");
  ASSERT_EQ(nested.exitCode, 0) << nested.err;
  const TProgramResult read = RunProgram(Quoted(saved) + " --load-only --json -");
  ASSERT_EQ(read.exitCode, 0) << read.err;
  const nlohmann::json run = nlohmann::json::parse(nested.out);
  const nlohmann::json back = nlohmann::json::parse(read.out);
  ASSERT_GT(run["sheets"].size(), 1u);
  ASSERT_EQ(back["shapes"].size(), run["placed"].get<std::size_t>());

  const double width = run["params"]["MediaWidth"];
  const double height = run["params"]["MediaHeight"];
  // Counts through the shapes read back, which are just the placed ones, in the run's order. If
  // shape 2 of three found no place, shape 3 of the run pairs with back[\"shapes\"][1], so k may
  // advance only after the skip.
  std::size_t k = 0;
  for (const nlohmann::json& shape : run["shapes"]) {
    if (!shape["place"]["placed"]) continue;
    SCOPED_TRACE("shape " + std::to_string(shape["index"].get<int>()));
    const nlohmann::json& savedShape = back["shapes"][k++];
    EXPECT_EQ(savedShape["color"], shape["color"]);
    ASSERT_EQ(savedShape["bezierSubpaths"].size(), shape["bezierSubpaths"].size());
    for (std::size_t j = 0; j < shape["bezierSubpaths"].size(); ++j) {
      EXPECT_EQ(savedShape["bezierSubpaths"][j]["points"], shape["bezierSubpaths"][j]["points"]);
    }
    // The outline lies on its sheet: its rectangle, in whole millimetres,
    // within the sheet's area widened by the truncation's millimetre.
    const nlohmann::json& sheet = run["sheets"][shape["place"]["sheet"].get<int>() - 1];
    const nlohmann::json& rect = savedShape["rect"];
    const double left = sheet["x"], bottom = sheet["y"];
    EXPECT_GE(rect["left"].get<double>(), left - 1);
    EXPECT_LE(rect["right"].get<double>(), left + width + 1);
    EXPECT_GE(rect["bottom"].get<double>(), bottom - 1);
    EXPECT_LE(rect["top"].get<double>(), bottom + height + 1);
  }
}

/// The smallest and largest column and row of the pixels of `color`.
QRect PixelsOf(const QImage& image, QRgb color) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Uniting a null rectangle with another gives the other, so the first match needs no special
      // case.
      if (image.pixel(x, y) == color) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The variables are removed in this process because the program inherits its environment; it must
// then draw without being told of a display or a Qt platform. They stay removed for the tests that
// follow in the same process.
TEST(RirezodNest, PngShowsTheFittedResultWithoutADisplay) {
#ifndef _WIN32
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("QT_QPA_PLATFORM");
#endif
  const test::TTempFolder folder;
  const std::filesystem::path png = folder.Path() / "result.png";
  const TProgramResult result =
      RunProgram(Quoted(test::Example("shapes.ai")) +
                 " --seed 1 --width 300 --height 200 --png " + Quoted(png) + " --png-size 401x161");
  ASSERT_EQ(result.exitCode, 0) << result.err;

  const QImage image(QString::fromStdString(png.string()));
  ASSERT_EQ(image.size(), QSize(401, 161));
  EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);  // the view's black frame
  EXPECT_EQ(image.pixel(200, 160), 0xFF000000u);
  // The sheets fill the view up to the margin of 6 pixels on two opposite
  // sides; their red frames lie one pixel further out.
  const QRect sheets = PixelsOf(image, 0xFFFF0000);
  ASSERT_FALSE(sheets.isEmpty());
  // On 401 × 161 pixels the margin leaves columns 6..394 and rows 6..154, so the frames lie at 5
  // and 401 - 6 = 395, or at 5 and 161 - 6 = 155. Only one direction has to be filled, as the
  // sheets keep their proportions.
  const bool acrossFilled = sheets.left() == 5 && sheets.right() == 395;
  const bool downFilled = sheets.top() == 5 && sheets.bottom() == 155;
  EXPECT_TRUE(acrossFilled || downFilled)
      << "sheets framed from (" << sheets.left() << ", " << sheets.top() << ") to ("
      << sheets.right() << ", " << sheets.bottom() << ")";
  // The placed objects inside the sheets.
  int objectPixels = 0;
  // Starts and ends one pixel inside the outer frame. White and the frames' red are left out, so
  // what is counted comes from the drawn objects.
  for (int y = sheets.top() + 1; y < sheets.bottom(); ++y) {
    for (int x = sheets.left() + 1; x < sheets.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      objectPixels += pixel != 0xFFFFFFFF && pixel != 0xFFFF0000 ? 1 : 0;
    }
  }
  EXPECT_GT(objectPixels, 100);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1)
      << "nothing but the PNG is left behind";
}

TEST(RirezodNest, PngThatCannotBeWrittenEndsWithExitCode4) {
  const test::TTempFolder folder;
  const std::filesystem::path png = folder.Path() / "no-such-folder" / "result.png";
  const TProgramResult result = RunProgram(
      Quoted(test::TestDataFolder() / "vecfrmt" / "rectangle.ai") + " --png " + Quoted(png));
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_THAT(result.err, HasSubstr("Cannot write the PNG to " + png.string()));
  // The missing parent folder must not be created on the way; exists simply returns false for such
  // a path.
  EXPECT_FALSE(std::filesystem::exists(png));
}

// The codes seen here are 0 for help, 1 for an input that can't be read, 2 for a bad command line
// and 4 for an output that can't be written. Several cases name an in.ai that does not exist and
// still expect 2, so the command line is judged before the input is opened.
TEST(RirezodNest, ExitCodesTellBadCommandLinesFromUnreadableInputs) {
  const test::TTempFolder folder;
  const std::filesystem::path drawing = folder.Path() / "drawing.ai";
  // One case names the input as its own output, so it works on a copy and the test data can't be
  // overwritten if the refusal fails.
  std::filesystem::copy_file(test::TestDataFolder() / "vecfrmt" / "rectangle.ai", drawing);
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
      {Quoted(test::TestDataFolder() / "cli" / "Profiles.ini"), 1,
       "Profiles.ini: Формат не поддерживается\n"},
      {Quoted(drawing) + " -o " + Quoted(drawing), 2, "is the input drawing itself"},
      {"in.ai --seed \"\"", 2, "--seed: \"\" is not a whole number"},
      {"in.ai --sortout=banana", 2, "--sortout: \"banana\" is not one of"},
      {"--help", 0, "Usage: rirezod-nest"},
      {Quoted(test::TestDataFolder() / "vecfrmt" / "rectangle.ai") + " -o " +
           Quoted(folder.Path()),
       4, "File not saved!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const TProgramResult result = RunProgram(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // Help goes to standard output and errors to standard error; joining both lets one table cover
    // them.
    EXPECT_THAT(result.err + result.out, HasSubstr(c.err));
  }
}

}  // namespace
}  // namespace rirezod
