// The saved result read back: one shape per placed shape with the same
// subpaths, points and colour, lying where the placement put it; the file's
// lines as the format writes them; the warning about shapes left out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ResultFixtures.h"
#include "vecfrmt/AITokens.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kPi = std::numbers::pi;
/// Half a unit of the reader's 1/10000 mm grid plus the rounding of the
/// offset whose angle the mapping takes.
constexpr double kPointTolerance = 2e-4;

/// Three objects: an L-shaped path, a ring as a compound path and a curved
/// path, each in its own colour.
std::vector<std::string> ThreeObjects() {
  // The colour line stays in force until the next "Xa", so each object below is preceded by its
  // own. PolygonPath takes millimetres and writes its segments with "l".
  std::vector<std::string> lines{"1 0 0 Xa"};
  for (const std::string& line : test::PolygonPath({{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 20},
                                                    {0, 20}})) {
    lines.push_back(line);
  }
  // The "*u" and "*U" lines bracket the two squares so that they are read as one shape with two
  // subpaths. Without them the drawing would hold four shapes and the count of 3 that the tests
  // assert would fail.
  lines.insert(lines.end(), {"0 0.5 1 Xa", "*u"});
  for (const auto& square : {std::vector<TBezierNode>{{40, 0}, {70, 0}, {70, 30}, {40, 30}},
                             std::vector<TBezierNode>{{50, 10}, {60, 10}, {60, 20}, {50, 20}}}) {
    for (const std::string& line : test::PolygonPath(square)) lines.push_back(line);
  }
  // These operands are already in points: 226.7717 is 80 mm, 283.4646 is 100 mm, 198.4252 is 70 mm
  // and 56.6929 is 20 mm. The path runs from (80, 0) to (80, 20) and back in two curves with
  // uneven bulges, 20 mm of control arm on the right and 10 mm on the left, so a mirrored result
  // cannot pass for a correct one.
  lines.insert(lines.end(), {"*U", "0.2 0.4 0.6 Xa", "226.7717 0 m",
                             "283.4646 0 283.4646 56.6929 226.7717 56.6929 c",
                             "198.4252 56.6929 198.4252 0 226.7717 0 c", "f"});
  return lines;
}

// One placement as PlaceAt takes it. The two angles use different units and add up to the turn the
// shape gets: 45 degrees with pi / 2 radians make 135 degrees.
struct TPlacement {
  // Counts from 1 in the order of TLayoutCase::sheets, because ReadForSaving leaves entry 0 of the
  // block list in front of them.
  int sheet;
  // The cell is relative to the sheet's position, in millimetres.
  int x, y;
  double optimalAngle;  ///< degrees
  double a;  ///< radians
};

struct TLayoutCase {
  const char* name;
  // Positions of the sheets in the layout, in millimetres; a negative X puts a sheet to the left
  // of the drawing.
  std::vector<TBezierNode> sheets;
  std::vector<TPlacement> places;  ///< of shapes 1, 2, 3
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TLayoutCase& layoutCase, std::ostream* out) { *out << layoutCase.name; }

class SavedLayout : public ::testing::TestWithParam<TLayoutCase> {};

// Compares the model that was saved with the model read back. With all three shapes placed, the
// saved order is the shape order, so shape i is checked against shape i.
TEST_P(SavedLayout, ReadsBackEveryShapeTurnedAndMovedToItsCell) {
  TNestEngineState state = test::ReadForSaving(ThreeObjects());
  ASSERT_EQ(state.NestShapes.Count, 3);
  for (const TBezierNode& sheet : GetParam().sheets) test::AddSheet(state, sheet);
  for (int i = 1; i <= 3; ++i) {
    // Shapes count from 1 while the list of places counts from 0.
    const TPlacement& p = GetParam().places[i - 1];
    test::PlaceAt(state, i, p.sheet, p.x, p.y, p.optimalAngle, p.a);
  }
  const test::TTempFolder folder;
  test::TRecordingHost host;
  ASSERT_TRUE(SaveResultAsAI(state, folder.Path() / "result.ai", host));
  // All three shapes are placed, so the warning about shapes left out must not appear.
  EXPECT_THAT(host.messages, IsEmpty());

  const test::TReadBack back = test::ReadBack(folder.Path() / "result.ai");
  EXPECT_THAT(back.host.messages, IsEmpty());
  ASSERT_EQ(back.state.NestShapes.Count, 3);
  for (int i = 1; i <= 3; ++i) test::ExpectSavedShape(state, i, back.state.NestShapes.Shape[i]);
}

// In the two-sheet case sheet 2 covers X from -2150 to -1150 on the 1000 mm media, so shape 1 at
// cell (20, 980) has its centre at (-2130, 980). The last case has a sheet position with
// fractions: cell (10, 11) comes to (10.5, -1139.25), which would show a position rounded to whole
// millimetres.
INSTANTIATE_TEST_SUITE_P(
    Placements, SavedLayout,
    ::testing::Values(
        TLayoutCase{"as drawn", {{-1000, 0}}, {{1, 100, 100, 0, 0}, {1, 300, 100, 0, 0},
                                               {1, 500, 500, 0, 0}}},
        TLayoutCase{"turned by the preferred orientation",
                    {{-1000, 0}},
                    {{1, 100, 100, 90, 0}, {1, 300, 100, 33.5, 0}, {1, 500, 500, 270, 0}}},
        TLayoutCase{"turned by the placement angle",
                    {{-1000, 0}},
                    {{1, 100, 100, 0, kPi / 2}, {1, 300, 100, 0, kPi}, {1, 500, 500, 0, 1.25}}},
        TLayoutCase{"on two sheets side by side",
                    {{-1000, 0}, {-2150, 0}},
                    {{2, 20, 980, 45, kPi / 2}, {1, 15, 15, 0, 0}, {2, 980, 20, 12, 3 * kPi / 2}}},
        TLayoutCase{"below the drawing, at negative coordinates",
                    {{0.5, -1150.25}},
                    {{1, 10, 11, 180, 0}, {1, 500, 500, 0, kPi / 4}, {1, 900, 30, 60, kPi}}}));

// Makes the same quarter turn twice, once through the preferred orientation in degrees and once
// through the placement angle in radians. The expected corners are plain numbers and do not come
// from ExpectedLayoutPoint, so a wrong direction of turning shared by the writer and that helper
// would still be found here.
TEST(SaveResultAsAI, TurnsShapesCounterClockwiseAboutTheirCentre) {
  // A 20 × 10 mm rectangle turned a quarter turn stands 10 wide and 20 high,
  // and its right end, the corner (20, 0), comes to the bottom right.
  for (const auto& [optimalAngle, a] : {std::pair{90.0, 0.0}, std::pair{0.0, kPi / 2}}) {
    TNestEngineState state = test::ReadForSaving(test::PolygonPath({{0, 0}, {20, 0}, {20, 10},
                                                                    {0, 10}}));
    test::AddSheet(state, {-1000, 0});
    test::PlaceAt(state, 1, 1, 50, 40, optimalAngle, a);
    const test::TTempFolder folder;
    test::TRecordingHost host;
    ASSERT_TRUE(SaveResultAsAI(state, folder.Path() / "turned.ai", host));
    const test::TReadBack back = test::ReadBack(folder.Path() / "turned.ai");
    ASSERT_EQ(back.state.NestShapes.Count, 1);
    // Bezier[0] is the start and each segment adds two control points and an end point, so corner
    // n of the rectangle stands at index 3n: the second corner at 3 and the third at 6.
    const TNestSbpOneRec& saved = back.state.NestShapes.Shape[1].SbpBez[1];
    // The path starts at (0, 0) and its second corner is (20, 0): about the
    // centre (10, 5) they turn to (5, -10) and (5, 10).
    EXPECT_NEAR(saved.Bezier[0].X, -1000 + 50 + 5, kPointTolerance);
    EXPECT_NEAR(saved.Bezier[0].Y, 40 - 10, kPointTolerance);
    EXPECT_NEAR(saved.Bezier[3].X, -1000 + 50 + 5, kPointTolerance);
    EXPECT_NEAR(saved.Bezier[3].Y, 40 + 10, kPointTolerance);
    // The third corner (20, 10) lies (10, 5) from the centre and turns to (-5, 10), which puts it
    // on the left side.
    EXPECT_NEAR(saved.Bezier[6].X, -1000 + 50 - 5, kPointTolerance);
  }
}

// The list holds both ends of the range and values one step apart, such as 0x7F8081 with channels
// 127, 128 and 129. A channel that loses a single step, or two channels that change places,
// therefore changes the result.
TEST(SaveResultAsAI, KeepsEveryColourThroughTheReadersTruncation) {
  const std::vector<Integer> colours{0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000,
                                     0x7F8081, 0x010203, 0xFEFDFC};
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < colours.size(); ++k) {
    // The triangles are 10 mm wide and start 20 mm apart, from 0 to 140 mm, which also keeps to
    // PolygonPath's rule of no negative coordinates.
    const double left = 20.0 * static_cast<double>(k);
    for (const std::string& line : test::PolygonPath({{left, 0}, {left + 10, 0}, {left + 10, 10}})) {
      lines.push_back(line);
    }
  }
  TNestEngineState state = test::ReadForSaving(lines);
  ASSERT_EQ(state.NestShapes.Count, static_cast<int>(colours.size()));
  test::AddSheet(state, {-1000, 0});
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    // Sets the exact value in the model, replacing what the reader found, so that only the way
    // through the saved file is tested.
    state.NestShapes.Shape[i].Original.Color = colours[i - 1];
    test::PlaceAt(state, i, 1, 20 * i, 20);
  }
  const test::TTempFolder folder;
  test::TRecordingHost host;
  ASSERT_TRUE(SaveResultAsAI(state, folder.Path() / "colours.ai", host));
  const test::TReadBack back = test::ReadBack(folder.Path() / "colours.ai");
  std::vector<Integer> readColours;
  for (int i = 1; i <= back.state.NestShapes.Count; ++i) {
    readColours.push_back(back.state.NestShapes.Shape[i].Original.Color);
  }
  // Comparing the whole lists checks the number of shapes, their order and every channel at once.
  EXPECT_EQ(readColours, colours);
}

/// Five triangles of 10 mm side from (0, 0) to (90, 10) mm, five shades of red.
TNestEngineState FiveTriangles() {
  std::vector<std::string> lines;
  for (int k = 0; k < 5; ++k) {
    // std::to_string gives six decimals, so the lines run from "0.000000 0 0 Xa" to "0.800000 0 0
    // Xa".
    lines.push_back(std::to_string(0.2 * k) + " 0 0 Xa");
    const double left = 20.0 * k;
    for (const std::string& line : test::PolygonPath({{left, 0}, {left + 10, 0}, {left, 10}})) {
      lines.push_back(line);
    }
  }
  return test::ReadForSaving(lines);
}

// Shapes 2, 3 and 5 have no placement, which makes the 3 in the message.
TEST(SaveResultAsAI, LeavesUnplacedShapesOutAndSaysHowMany) {
  TNestEngineState state = FiveTriangles();
  ASSERT_EQ(state.NestShapes.Count, 5);
  test::AddSheet(state, {-1000, 0});
  test::PlaceAt(state, 1, 1, 100, 100);
  test::PlaceAt(state, 4, 1, 200, 100);
  const test::TTempFolder folder;
  test::TRecordingHost host;
  ASSERT_TRUE(SaveResultAsAI(state, folder.Path() / "partial.ai", host));
  EXPECT_THAT(host.messages,
              ElementsAre("Warning!\rNot all objects are nested!\r3 object(s) skiped!"));

  const test::TReadBack back = test::ReadBack(folder.Path() / "partial.ai");
  ASSERT_EQ(back.state.NestShapes.Count, 2);
  test::ExpectSavedShape(state, 1, back.state.NestShapes.Shape[1]);
  // The file holds no trace of the gaps: shape 4 of the model is the second one written and comes
  // back as shape 2.
  test::ExpectSavedShape(state, 4, back.state.NestShapes.Shape[2]);
}

// No sheet is added either, so the page size has to come from the drawing: 90 mm are 255.1 points
// and 10 mm are 28.3 points, both rounded up to give 256 and 29. Saving still succeeds and the
// file must be readable.
TEST(SaveResultAsAI, WithNothingPlacedSavesAnEmptyPageOfTheDrawingsSize) {
  const TNestEngineState state = FiveTriangles();
  const test::TTempFolder folder;
  test::TRecordingHost host;
  ASSERT_TRUE(SaveResultAsAI(state, folder.Path() / "none.ai", host));
  EXPECT_THAT(host.messages,
              ElementsAre("Warning!\rNot all objects are nested!\r5 object(s) skiped!"));
  const test::TReadBack back = test::ReadBack(folder.Path() / "none.ai");
  EXPECT_THAT(back.host.messages, IsEmpty());
  EXPECT_EQ(back.state.NestShapes.Count, 0);
  // 90 × 10 mm in whole points.
  EXPECT_THAT(test::FileText(folder.Path() / "none.ai"),
              ::testing::HasSubstr("\n%%BoundingBox: 0 0 256 29\n"));
}

// An empty model is refused without a message, and the folder check also rules out a temporary
// file left behind.
TEST(SaveResultAsAI, WritesNothingWithoutLoadedShapes) {
  const TNestEngineState state;
  const test::TTempFolder folder;
  test::TRecordingHost host;
  EXPECT_FALSE(SaveResultAsAI(state, folder.Path() / "empty.ai", host));
  EXPECT_THAT(host.messages, IsEmpty());
  EXPECT_THAT(test::FolderEntries(folder.Path()), IsEmpty());
}

/// The drawing part of a file: its lines after "%%EndSetup" that are no comments.
std::vector<std::string> DrawingLines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  bool drawing = false;
  for (std::string line; std::getline(in, line);) {
    // The marker line switches the flag on but is itself dropped by the next test, as it starts
    // with "%". An empty line would be kept, and the caller then fails on it.
    if (line == "%%EndSetup") drawing = true;
    if (drawing && !line.starts_with("%")) lines.push_back(line);
  }
  return lines;
}

TEST(SaveResultAsAI, WritesOneOperatorPerLineAfterItsOperandsAndDefinesItInTheProlog) {
  TNestEngineState state = test::ReadForSaving(ThreeObjects());
  test::AddSheet(state, {-1000, 0});
  // Turns of 30, 60 and 90 degrees plus 0.5 radians give coordinates with long fractions, so the
  // number format is put to work.
  for (int i = 1; i <= 3; ++i) test::PlaceAt(state, i, 1, 200 * i, 100, 30 * i, 0.5);
  const test::TTempFolder folder;
  test::TRecordingHost host;
  ASSERT_TRUE(SaveResultAsAI(state, folder.Path() / "lines.ai", host));
  const std::string text = test::FileText(folder.Path() / "lines.ai");
  ASSERT_TRUE(text.starts_with("%!PS-Adobe-3.0\n"));
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.find('\t'), std::string::npos);

  // How many numbers each operator takes; "Ln" takes the layer's name.
  const std::map<std::string, int> operands{
      {"Lb", 10}, {"Ln", 1}, {"*u", 0}, {"Xa", 3}, {"m", 2},        {"c", 6},
      {"f", 0},   {"F", 0},  {"*U", 0}, {"LB", 0}, {"showpage", 0}, {"end", 0}};
  std::map<std::string, int> used;
  for (const std::string& line : DrawingLines(text)) {
    SCOPED_TRACE(line);
    std::vector<std::string> tokens;
    std::istringstream words(line);
    for (std::string word; words >> word;) tokens.push_back(word);
    ASSERT_FALSE(tokens.empty());
    // PostScript is postfix: the operands come first and the last word of a line is the operator.
    const std::string op = tokens.back();
    // Has to stop the test, because operands.at(op) below would throw for an unknown operator.
    ASSERT_TRUE(operands.contains(op));
    ++used[op];
    EXPECT_EQ(static_cast<int>(tokens.size()) - 1, operands.at(op));
    std::string joined = op;
    // Rebuilds the line from its words, from the last operand back to the first, with one blank
    // between them. Any extra blank in the file makes the two differ.
    for (auto token = tokens.rbegin() + 1; token != tokens.rend(); ++token) {
      if (op != "Ln") {
        EXPECT_TRUE(IsAINumber(*token)) << *token;
      }
      joined = *token + " " + joined;
    }
    EXPECT_EQ(joined, line);  // single blanks, none at either end
  }
  // 3 objects of 1 + 2 + 1 subpaths, 6 + 8 + 2 segments.
  EXPECT_EQ(used["*u"], 3);
  EXPECT_EQ(used["Xa"], 3);
  EXPECT_EQ(used["m"], 4);
  // The straight sides read from "l" lines are counted here too, because the result writes them as
  // curves: 6 for the L, 8 for the ring and 2 for the curved path.
  EXPECT_EQ(used["c"], 16);
  // Either operator may close a path. Indexing the map also inserts the one that did not occur
  // with a count of 0, so the loop below requires definitions of both "f" and "F".
  EXPECT_EQ(used["f"] + used["F"], 4);
  for (const auto& [op, count] : used) {
    // These two are built into PostScript; any other operator without a definition would stop the
    // interpreter.
    if (op == "showpage" || op == "end") continue;
    EXPECT_NE(text.find("\n/" + op + " {"), std::string::npos) << op << " is not defined";
  }
}

}  // namespace
}  // namespace rirezod
