// What the operators make of paths: nodes, colours, grouping, layers, and the
// records the finishing pass completes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "AIDrawing.h"
#include "vecfrmt/AIFinish.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

using test::Drawing;
using test::LoadBytes;
using test::SubpathPoints;
using TPoints = std::vector<std::vector<int>>;

/// A closed triangle of three straight segments with its painting operator.
std::vector<std::string> Triangle(const std::string& paint = "f") {
  // Three segments, so 1 + 3 × 3 = 10 points. The path returns to its own start, so it is closed
  // already and each painting operator leaves it at 10.
  return {"0 0 m", "100 0 l", "0 100 l", "0 0 l", paint};
}

// Joins the parts in the order given. Tests use it to put grouping, colour or layer lines around
// whole paths, where the order of the lines is what decides the result.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

/// A drawing's lines and the points of each subpath of each shape it gives.
struct TDrawingCase {
  const char* name;
  std::vector<std::string> lines;
  // One row for each shape and in it one number for each subpath: {{10, 10}, {10}} is a shape of
  // two triangles followed by a shape of one.
  TPoints points;
};

void ExpectSubpathPoints(std::initializer_list<TDrawingCase> cases) {
  for (const TDrawingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is loaded into a fresh model, so no shape or colour carries over, and EXPECT lets
    // the remaining cases run after a failure.
    EXPECT_EQ(SubpathPoints(LoadBytes(Drawing(c.lines)).state), c.points);
  }
}

TEST(LoadAIFile, TheSquareBecomesOneShapeWithItsExactRecords) {
  const test::TLoadResult loaded = test::LoadTestData("rectangle.ai");
  EXPECT_THAT(loaded.host.messages, ::testing::IsEmpty());
  const TNestEngineState& state = loaded.state;
  ASSERT_EQ(state.NestShapes.Count, 1);
  const TNestOneRec& shape = state.NestShapes.Shape[1];

  ASSERT_EQ(shape.SbpBezCount, 1);
  const TNestSbpOneRec& bez = shape.SbpBez[1];
  // 273 is the value of a closed subpath; an open one has 272, as the test of closed and open
  // paths below shows.
  EXPECT_EQ(bez.Attr, 273);
  ASSERT_EQ(bez.BezierCount, 13);
  ASSERT_EQ(bez.Bezier.size(), 13u);
  // Positions in mm, cut to four decimals: 110 points × 25.4 / 72 = 38.80555… gives 38.8055. The
  // fifth entry repeats the first, so that corners[k + 1] also works for the last side.
  const double corners[5][2] = {
      {3.5277, 7.0555}, {38.8055, 7.0555}, {38.8055, 42.3333}, {3.5277, 42.3333}, {3.5277, 7.0555}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // A straight segment: first control = start, second control = end.
    EXPECT_EQ(bez.Bezier[3 * k].X, corners[k][0]);
    EXPECT_EQ(bez.Bezier[3 * k].Y, corners[k][1]);
    EXPECT_EQ(bez.Bezier[3 * k + 1].X, corners[k][0]);
    EXPECT_EQ(bez.Bezier[3 * k + 1].Y, corners[k][1]);
    EXPECT_EQ(bez.Bezier[3 * k + 2].X, corners[k + 1][0]);
    EXPECT_EQ(bez.Bezier[3 * k + 2].Y, corners[k + 1][1]);
    EXPECT_EQ(bez.Bezier[3 * k + 3].X, corners[k + 1][0]);
    EXPECT_EQ(bez.Bezier[3 * k + 3].Y, corners[k + 1][1]);
  }
  // In 1/10000 mm, and taken from the rectangle of whole millimetres, not from the nodes: (3 + 38)
  // / 2 = 20.5 gives 205000, and (7 + 42) / 2 = 24.5 gives 245000. The nodes themselves would give
  // about 21.1666 for x.
  EXPECT_EQ(bez.Center.x, 205000);
  EXPECT_EQ(bez.Center.y, 245000);

  ASSERT_EQ(shape.SbpRecCount, 1);
  EXPECT_EQ(shape.SbpRec[1].Attr, 257);
  ASSERT_EQ(shape.SbpComCount, 1);
  EXPECT_EQ(shape.SbpCom[1].Attr, 257);
  // With one subpath in one shape, the rectangles of the subpath, the shape and the drawing
  // coincide. Their sides are cut to whole millimetres, so 38.8055 becomes 38.
  for (const TNestRect& rect : {shape.SbpRec[1].Rect, shape.SbpCom[1].Rect, state.DrawingBounds.Rect}) {
    EXPECT_EQ(rect.Left, 3);
    EXPECT_EQ(rect.Right, 38);
    EXPECT_EQ(rect.Bottom, 7);
    EXPECT_EQ(rect.Top, 42);
  }
  // The difference of the cut sides, 38 - 3, although the outline itself is about 35.28 mm wide.
  EXPECT_EQ(shape.Original.Width, 35);
  EXPECT_EQ(shape.Original.Height, 35);
  EXPECT_EQ(shape.Original.CenterX, 20.5);
  EXPECT_EQ(shape.Original.CenterY, 24.5);
  EXPECT_EQ(shape.Original.Color, 0);
  EXPECT_EQ(state.DrawingBounds.X, 3);
  EXPECT_EQ(state.DrawingBounds.Y, 7);
  EXPECT_EQ(state.DrawingBounds.Width, 35);
  EXPECT_EQ(state.DrawingBounds.Height, 35);

  EXPECT_EQ(shape.UserAttr, 273);
  EXPECT_EQ(shape.SbpLastFillType, -1);
  EXPECT_TRUE(shape.CenterIsOnShape);
  EXPECT_TRUE(shape.SbpBezAdded && shape.SbpRecAdded && shape.SbpComAdded);
  EXPECT_EQ(shape.AnalyzeVal, 1);
  // SbpCount is a count of its own and stays 0 even though the three lists checked above hold one
  // entry each.
  EXPECT_EQ(shape.SbpCount, 0);
}

TEST(LoadAIFile, ColourOperatorsSetTheColourThePaintingOperatorChooses) {
  struct Case {
    const char* name;
    std::vector<std::string> colourLines;
    const char* paint;
    Integer color;
  };
  // 65793 is 1 + 256 + 65536, so the product puts 127 into all three channels. Red is the lowest
  // byte, then green, then blue. 0.5 × 255 = 127.5 is cut to 127.
  const Integer grey127 = 127 * 65793;
  // A CMYK channel is (1 - ink) × (1 - black) × 255, cut: for 0.5 0.2 0 0.1 red is 0.5 × 0.9 × 255
  // = 114.75, so 114, green 183.6, so 183, and blue 229.5, so 229. Results beyond 0 to 255 are
  // clamped. With infinite cyan and full black, the red channel is minus infinity times 0, which
  // has no value, so the earlier colour stays.
  const Case cases[] = {
      {"grey 0.5 truncates to 127", {"0.5 g"}, "f", grey127},
      {"stroke CMYK yellow", {"0 0 1 0 K"}, "S", 65535},
      {"a fill operator ignores the stroke colour", {"0 0 1 0 K"}, "f", 0},
      {"B takes the stroke colour", {"0.5 g", "0 0 1 0 K"}, "B", 65535},
      {"lower-case b too", {"0 0 1 0 K"}, "b", 65535},
      {"N and n paint with the fill colour", {"0.5 g"}, "n", grey127},
      {"RGB", {"1 0.5 0 Xa"}, "F", 255 + 127 * 256},
      {"RGB takes the last three of seven numbers", {"0.1 0.2 0.3 0.4 1 0 0.5 Xa"}, "F", 255 + 127 * 65536},
      {"stroke RGB", {"0 0 1 XA"}, "s", 255 * 65536},
      {"stroke grey", {"1 G"}, "S", 16777215},
      {"CMYK red", {"0 1 1 0 k"}, "f", 255},
      {"cmyk spelled out", {"0 1 1 0 cmyk"}, "f", 255},
      {"CMYK with black", {"0.5 0 0 0.5 k"}, "f", 63 + 127 * 256 + 127 * 65536},
      {"custom CMYK with its name", {"0.5 0.2 0 0.1 (PANTONE 485 CV) 1 x"}, "f", 114 + 183 * 256 + 229 * 65536},
      {"custom RGB", {"1 0.5 0 (Name) 0.3 x"}, "f", 255 + 127 * 256},
      {"custom with a bracketed array", {"0 1 1 0 [1 2] (Name) 1 Xx"}, "f", 255},
      {"custom stroke", {"0 1 1 0 (Red) 1 X"}, "S", 255},
      {"a type operand after the tint fails", {"0.5 g", "0.5 0.2 0 0.1 (Name) 1 0 Xx"}, "f", grey127},
      {"missing operands keep the colour", {"0.5 g", "1 1 Xa"}, "f", grey127},
      {"channels above 1 clamp to 255", {"2 g"}, "f", 16777215},
      {"channels below 0 clamp to 0", {"1 g", "-1 g"}, "f", 0},
      {"CMYK above 255 clamps", {"0 0 0 -1 k"}, "f", 16777215},
      {"an infinite channel clamps", {"1e400 g"}, "f", 16777215},
      {"a channel without value keeps the colour", {"0.5 g", "1e400 0 0 1 k"}, "f", grey127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The colour lines have to come before the path, because a colour operator inside an open path
    // ends the path and is not applied.
    const test::TLoadResult loaded = LoadBytes(Drawing(Concat({c.colourLines, Triangle(c.paint)})));
    ASSERT_EQ(loaded.state.NestShapes.Count, 1);
    EXPECT_EQ(loaded.state.NestShapes.Shape[1].Original.Color, c.color);
  }
}

TEST(LoadAIFile, EveryFileStartsWithBlackWhateverTheFileBeforeSet) {
  // Sets both the fill and the stroke colour to grey. The check that follows shows that the fill
  // grey did arrive, without which the later black would prove nothing.
  test::TLoadResult loaded = LoadBytes(Drawing(Concat({{"0.5 g", "0.5 G"}, Triangle("f")})));
  ASSERT_EQ(loaded.state.NestShapes.Shape[1].Original.Color, 127 * 65793);
  // f shows the fill colour and S the stroke colour, so the two paintings together show that both
  // were set back. LoadBytesInto keeps the same state for these loads, as a user opening one file
  // after another would.
  for (const char* paint : {"f", "S"}) {
    test::LoadBytesInto(loaded, Drawing(Triangle(paint)));
    ASSERT_EQ(loaded.state.NestShapes.Count, 1);
    EXPECT_EQ(loaded.state.NestShapes.Shape[1].Original.Color, 0) << paint;
  }
}

TEST(LoadAIFile, PathRulesDecideWhichPathsBecomeShapes) {
  // Paths are painted with F where a shape is expected, so no closing segment blurs the counts: 4
  // points are one segment, 7 are two, and the six curve forms give 1 + 3 × 6 = 19. Once a path
  // has ended, later l lines and the F find no open path and do nothing. For operators sharing a
  // line, the l is applied first, with no path open, and then the m; in the order of the text
  // there would be 7 points, not 4.
  ExpectSubpathPoints({
      {"a second path-begin ends the first as a shape",
       {"0 0 m", "10 0 l", "20 20 m", "30 20 l", "F"}, {{4}, {4}}},
      {"a one-point path is dropped", {"0 0 m", "f", "0 0 m", "5 5 l", "F"}, {{4}}},
      {"an unreadable operand ends the path, here with one point",
       {"10 10 m", "(word) 20 l", "F"}, {}},
      {"an unreadable operand keeps the points before it",
       {"0 0 m", "5 5 l", "(word) 20 l", "F"}, {{4}}},
      {"a coordinate beyond the node range ends the path",
       {"0 0 m", "5 5 l", "1e30 5 l", "9 9 l", "F"}, {{4}}},
      {"an infinite coordinate begins no path", {"1e400 0 m", "5 5 l", "F"}, {}},
      {"a discarded path makes nothing", {"0 0 m", "5 5 l", "*", "0 0 m", "5 5 l", "&", "0 0 m",
                                          "5 5 l", "@", "0 0 m", "5 5 l", "clp"}, {}},
      {"@c does not end the path", {"0 0 m", "5 5 l", "@c", "9 9 l", "F"}, {{7}}},
      {"a foreign operator ends the path with the fill colour",
       {"0 0 m", "5 5 l", "XR", "9 9 l", "F"}, {{4}}},
      {"a colour operator inside a path ends it and is not applied",
       {"0 0 m", "5 5 l", "0.5 g", "9 9 l", "F"}, {{4}}},
      {"a path open when the file ends is dropped", {"0 0 m", "5 5 l"}, {}},
      {"several operators on a line apply from the last",
       {"0 0 m 10 10 l", "20 20 l", "F"}, {{4}}},
      {"a curve with too few operands ends the path",
       {"0 0 m", "1 1 2 2 3 3 c", "11 11 V", "F"}, {{4}}},
      {"each curve form with its operands", {"0 0 m", "1 1 2 2 3 3 c", "4 4 5 5 v", "6 6 7 7 y",
                                             "1 1 2 2 V", "1 1 2 2 Y", "1 1 2 2 3 3 cv", "F"},
       {{19}}},
      {"ln, L and mo are the same operators", {"0 0 mo", "5 5 ln", "9 9 L", "F"}, {{7}}},
  });
}

TEST(LoadAIFile, CurveFormsStoreTheirControlPoints) {
  const test::TLoadResult loaded =
      LoadBytes(Drawing({"0 0 m", "0 100 200 300 v", "400 500 600 700 y", "F"}));
  ASSERT_EQ(loaded.state.NestShapes.Count, 1);
  const TBezierNodeArr& bezier = loaded.state.NestShapes.Shape[1].SbpBez[1].Bezier;
  // 100 points are 35.2777 mm, 200 are 70.5555 mm, and so on.
  const double expected[7][2] = {{0, 0},
                                 {0, 0},
                                 {0, 35.2777},
                                 {70.5555, 105.8333},
                                 {141.1111, 176.3888},
                                 {211.6666, 246.9444},
                                 {211.6666, 246.9444}};
  // One start and two curves of three nodes each. Fatal, because the loop reads all seven nodes.
  ASSERT_EQ(bezier.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // Exact comparison is intended: the loaded nodes are cut to four decimals and must be the very
    // doubles that the literals stand for.
    EXPECT_EQ(bezier[i].X, expected[i][0]);
    EXPECT_EQ(bezier[i].Y, expected[i][1]);
  }
}

TEST(LoadAIFile, APathIsClosedWhenItsEndsAgreeOrALowerCasePaintingClosesIt) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int points;
    Word attr;
  };
  // Three sides of a square whose end differs from its start: 10 points as it stands, and 13 once
  // a painting operator adds the fourth side.
  const std::vector<std::string> square = {"10 20 m", "110 20 l", "110 120 l", "10 120 l"};
  const auto painted = [&](const char* paint) { return Concat({square, {paint}}); };
  // Ends are compared after the conversion to nodes: 0.0003 points are 0.0001058 mm and become
  // 0.0001, which is not the 0 of the start. So F leaves that path open with 10 points, and f adds
  // a segment of a single unit and makes it 13.
  const Case cases[] = {
      {"closed by its last segment", Triangle("f"), 10, 273},
      {"closed by its last segment, upper case", Triangle("F"), 10, 273},
      {"f adds the closing segment", painted("f"), 13, 273},
      {"n adds the closing segment", painted("n"), 13, 273},
      {"s adds the closing segment", painted("s"), 13, 273},
      {"b adds the closing segment", painted("b"), 13, 273},
      {"F leaves the path open", painted("F"), 10, 272},
      {"N leaves the path open", painted("N"), 10, 272},
      {"S leaves the path open", painted("S"), 10, 272},
      {"B leaves the path open", painted("B"), 10, 272},
      {"ef leaves the path open", painted("ef"), 10, 272},
      {"an open line painted S stays a line", {"0 0 m", "100 0 l", "S"}, 4, 272},
      // 0.0003 points is one ten-thousandth of a millimetre.
      {"ends one node unit apart", {"0 0 m", "100 0 l", "0 100 l", "0.0003 0 l", "F"}, 10, 272},
      {"one node unit apart, closed by f", {"0 0 m", "100 0 l", "0 100 l", "0.0003 0 l", "f"}, 13, 273},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TLoadResult loaded = LoadBytes(Drawing(c.lines));
    ASSERT_EQ(loaded.state.NestShapes.Count, 1);
    const TNestSbpOneRec& subpath = loaded.state.NestShapes.Shape[1].SbpBez[1];
    EXPECT_EQ(subpath.BezierCount, c.points);
    // The attribute follows the ends and not the operator alone: a path that returned to its start
    // is 273 even when painted with F.
    EXPECT_EQ(subpath.Attr, c.attr);
  }
}

TEST(LoadAIFile, TheClosingSegmentIsTheStraightLineBackToTheStart) {
  const test::TLoadResult loaded =
      LoadBytes(Drawing({"10 20 m", "110 20 l", "110 120 l", "10 120 l", "f"}));
  ASSERT_EQ(loaded.state.NestShapes.Count, 1);
  const TBezierNodeArr& bezier = loaded.state.NestShapes.Shape[1].SbpBez[1].Bezier;
  // Nodes 0 to 9 are the three sides that were drawn, and 10 to 12 the side that f added. Fatal,
  // because nodes up to 12 are read below.
  ASSERT_EQ(bezier.size(), 13u);
  // The last corner, then the start twice: a straight segment as a Bézier.
  const TBezierNode corner = bezier[9];
  const TBezierNode start = bezier[0];
  EXPECT_EQ(corner.X, 3.5277);
  EXPECT_EQ(corner.Y, 42.3333);
  for (const std::size_t i : {10u, 11u, 12u}) {
    SCOPED_TRACE(i);
    // A straight segment has its first control on its start and its second on its end, so node 10
    // repeats the corner while 11 and 12 are both the start of the path.
    const TBezierNode expected = i == 10 ? corner : start;
    EXPECT_EQ(bezier[i].X, expected.X);
    EXPECT_EQ(bezier[i].Y, expected.Y);
  }
  // The same square read like the one closed by a repeated start point.
  const test::TLoadResult repeated =
      LoadBytes(Drawing({"10 20 m", "110 20 l", "110 120 l", "10 120 l", "10 20 l", "f"}));
  const TNestOneRec& a = loaded.state.NestShapes.Shape[1];
  const TNestOneRec& b = repeated.state.NestShapes.Shape[1];
  // The finishing pass must see no difference between a side added by f and one drawn in the file,
  // so the rectangle and the width derived from the nodes have to agree.
  EXPECT_EQ(a.SbpCom[1].Rect.Left, b.SbpCom[1].Rect.Left);
  EXPECT_EQ(a.SbpCom[1].Rect.Top, b.SbpCom[1].Rect.Top);
  EXPECT_EQ(a.Original.Width, b.Original.Width);
}

TEST(LoadAIFile, APathAtThePointLimitIsNotClosedByItsPainting) {
  // 1 + 3 × 10922 = 32767 points, the most a path holds.
  std::vector<std::string> lines = {"0 0 m"};
  for (int i = 1; i <= 10922; ++i) {
    // x swaps between 100 and 0 while y rises by one, so no two points coincide. The last line is
    // 0 10922, away from the start at 0 0, which leaves the path open for f to close.
    lines.push_back(std::string(i % 2 == 0 ? "0 " : "100 ") + std::to_string(i) + " l");
  }
  lines.emplace_back("f");
  const test::TLoadResult loaded = LoadBytes(Drawing(lines));
  // No message: the path itself is within the limit. Only the closing segment, which would make
  // 32770 points, is left out, and the path stays open.
  EXPECT_THAT(loaded.host.messages, ::testing::IsEmpty());
  ASSERT_EQ(loaded.state.NestShapes.Count, 1);
  EXPECT_EQ(loaded.state.NestShapes.Shape[1].SbpBez[1].BezierCount, 32767);
  EXPECT_EQ(loaded.state.NestShapes.Shape[1].SbpBez[1].Attr, 272);

  // end() - 1 is the f, so end() - 2 is the last l line. What remains has 1 + 3 × 10921 = 32764
  // points, and the closing segment brings it to exactly 32767.
  lines.erase(lines.end() - 2);  // one segment less: now the closing one fits
  const test::TLoadResult shorter = LoadBytes(Drawing(lines));
  ASSERT_EQ(shorter.state.NestShapes.Count, 1);
  EXPECT_EQ(shorter.state.NestShapes.Shape[1].SbpBez[1].BezierCount, 32767);
  EXPECT_EQ(shorter.state.NestShapes.Shape[1].SbpBez[1].Attr, 273);
}

TEST(LoadAIFile, GroupsAndCompoundPathsGatherTheirPathsIntoOneShape) {
  const std::vector<std::string> p = Triangle("f");
  // A path of one point makes no shape. As the first path of a group it takes away the path that
  // would have begun the group's shape.
  const std::vector<std::string> dropped = {"5 5 m", "f"};
  // Inside a group the first path begins a shape and the later ones join it; only the outermost U
  // ends that, so a path after an inner U still joins. If the first path is dropped, the later
  // ones join whatever shape came last: the single path before the group then ends with {10, 10,
  // 10}. A grouping operator met inside an open path ends that path first, within the old group,
  // which gives the 4 points of the last case.
  ExpectSubpathPoints({
      {"a group of three paths", Concat({{"u"}, p, p, p, {"U"}}), {{10, 10, 10}}},
      {"a compound path, then a path outside", Concat({{"*u"}, p, p, {"*U"}, p}), {{10, 10}, {10}}},
      {"a group inside a group", Concat({{"u", "u"}, p, {"U"}, p, {"U"}, p}), {{10, 10}, {10}}},
      {"a compound path inside a group", Concat({{"u", "*u"}, p, p, {"*U"}, p, {"U"}}), {{10, 10, 10}}},
      {"a group's dropped first path sends the rest to the shape before",
       Concat({p, {"u"}, dropped, p, p, {"U"}}), {{10, 10, 10}}},
      {"with no shape before, the group's paths are dropped", Concat({{"u"}, dropped, p, {"U"}}), {}},
      {"a stray U keeps the group open until the depth is 0 again",
       Concat({{"U"}, p, {"u"}, p, p, {"U"}, p}), {{10, 10, 10, 10}}},
      {"a stray *U ends nothing", Concat({{"*u"}, p, {"*U", "*U"}, p}), {{10}, {10}}},
      {"an unclosed group takes every later path", Concat({{"u"}, p, p}), {{10, 10}}},
      {"a grouping operator ends an open path", Concat({{"u", "0 0 m", "5 5 l", "U", "*u"}, p, {"*U"}}),
       {{4}, {10}}},
  });
}

TEST(LoadAIFile, EachPathOrCompoundPathOfAShapeIsOneMember) {
  const std::vector<std::string> p = Triangle("f");
  const struct {
    const char* name;
    std::vector<std::string> lines;
    TPoints members;
  } cases[] = {
      {"a single path", p, {{1}}},
      {"a group of three paths", Concat({{"u"}, p, p, p, {"U"}}), {{1, 2, 3}}},
      {"a compound path, then a path outside", Concat({{"*u"}, p, p, {"*U"}, p}), {{1, 1}, {1}}},
      {"a compound path inside a group", Concat({{"u", "*u"}, p, p, {"*U"}, p, {"U"}}), {{1, 1, 2}}},
      {"two compound paths side by side in a group",
       Concat({{"u", "*u"}, p, p, {"*U", "*u"}, p, p, {"*U", "U"}}), {{1, 1, 2, 2}}},
      {"a compound path whose first path is dropped",
       Concat({{"u"}, p, {"*u", "5 5 m", "f"}, p, p, {"*U", "U"}}), {{1, 2, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TNestEngineState state = LoadBytes(Drawing(c.lines)).state;
    TPoints members;
    for (int i = 1; i <= state.NestShapes.Count; ++i) {
      const TNestOneRec& shape = state.NestShapes.Shape[i];
      // The row is added even for a shape without subpaths, so such a shape would show as an empty
      // row. The reference holds until the next emplace_back, and the row is filled before that.
      std::vector<int>& row = members.emplace_back();
      for (int j = 1; j <= shape.SbpBezCount; ++j) row.push_back(shape.SbpBez[j].Member);
    }
    EXPECT_EQ(members, c.members);
  }
}

TEST(LoadAIFile, AShapeOfSeveralPathsTakesTheColourOfItsLastPath) {
  // The paths are red, yellow and white in turn. The last is painted with S, so the white has to
  // come from the stroke colour that 1 G set, while the fill colour is still yellow.
  const test::TLoadResult loaded = LoadBytes(Drawing(
      Concat({{"u", "0 1 1 0 k"}, Triangle("f"), {"0 0 1 0 k"}, Triangle("f"), {"1 G"}, Triangle("S"), {"U"}})));
  ASSERT_EQ(loaded.state.NestShapes.Count, 1);
  EXPECT_EQ(loaded.state.NestShapes.Shape[1].Original.Color, 16777215);
}

TEST(LoadAIFile, LayersHideOrShowTheirPathsByTheTenthNumberBeforeLb) {
  const std::vector<std::string> p = Triangle("f");
  // The number that decides is counted back from Lb. With ten numbers it is the first; with
  // thirteen, ten back from the last is the fourth; with nine there is none, and the layer stays
  // as it was. 0 hides and 1 shows. A hidden first path of a group acts like a dropped one: the
  // next visible path joins the shape before the group, hence {10, 10} in the last case.
  ExpectSubpathPoints({
      {"hidden, then visible again",
       Concat({{"0 1 1 1 0 0 0 79 128 255 Lb"}, p, {"LB", "1 1 1 1 0 0 0 79 128 255 Lb"}, p}), {{10}}},
      {"LB does not end a hidden layer", Concat({{"0 1 1 1 0 0 0 79 128 255 Lb", "LB"}, p}), {}},
      {"thirteen numbers: the fourth decides, visible",
       Concat({{"0 0 0 1 0 0 1 0 79 128 255 0 50 Lb"}, p}), {{10}}},
      {"thirteen numbers: the fourth decides, hidden",
       Concat({{"1 1 1 0 0 0 1 0 79 128 255 0 50 Lb"}, p}), {}},
      {"nine numbers change nothing", Concat({{"0 1 1 0 0 0 79 128 255 Lb"}, p}), {{10}}},
      {"Lb inside a path hides it before ending it",
       {"0 0 m", "5 5 l", "0 1 1 1 0 0 0 79 128 255 Lb"}, {}},
      {"a hidden group's first path spends the mark",
       Concat({p, {"0 1 1 1 0 0 0 79 128 255 Lb", "u"}, p, {"1 1 1 1 0 0 0 79 128 255 Lb"}, p, {"U"}}),
       {{10, 10}}},
  });
}

TEST(BezierBoundingRect, SamplesTheCurveAndTruncatesTowardZero) {
  TNestSbpOneRec arc;
  // A curve bulging beyond its end points: its samples reach y = 0.75 × 4.
  arc.Bezier = {{-0.7, 0}, {-0.7, 4}, {12.9, 4}, {12.9, 0}};
  // The count is kept beside the vector and must be set by hand to match it, here and in the other
  // tests that build a subpath themselves.
  arc.BezierCount = 4;
  const TNestRect rect = BezierBoundingRect(arc);
  EXPECT_EQ(rect.Left, 0);  // -0.7 truncates toward zero
  // 12.9 is cut to 12. Cutting toward zero moves both sides inwards here, where rounding down
  // would have put the left side at -1.
  EXPECT_EQ(rect.Right, 12);
  EXPECT_EQ(rect.Bottom, 0);
  EXPECT_EQ(rect.Top, 3);

  TNestSbpOneRec point;
  point.Bezier = {{5, 5}};
  point.BezierCount = 1;
  // A single node has no segment and so no samples. The rectangle stays empty, with its left side
  // beyond its right.
  const TNestRect empty = BezierBoundingRect(point);
  EXPECT_EQ(empty.Left, EmptyRectLimit);
  EXPECT_EQ(empty.Right, -EmptyRectLimit);
}

/// Every one of the 33 samples of every segment, as the rectangle is defined;
/// BezierBoundingRect skips segments that cannot widen it.
TNestRect AllSamplesRect(const TBezierNodeArr& bezier) {
  // Starts with the sides the wrong way round, so the first sample replaces all four.
  TNestRect rect = EmptyNestRect;
  // Written without a subtraction, as size() is unsigned and a list of no nodes would wrap around.
  // Only complete segments count: 13 nodes give s from 0 to 3.
  for (std::size_t s = 0; 3 * s + 3 < bezier.size(); ++s) {
    const TBezierNode* p = &bezier[3 * s];
    // j runs from 0 to 32 inclusive, so both ends of the segment are among the samples.
    for (int j = 0; j <= 32; ++j) {
      // De Casteljau's construction at j / 32. The order of the operations matters: an
      // algebraically equal form may round differently and, beside a whole millimetre, cut to
      // another value. For 0, 4, 4, 0 at j = 16 the first step gives 2, 4, 2, the second 3, 3, and
      // the result is 3, which is 0.75 × 4.
      const auto at = [j](double p0, double p1, double p2, double p3) {
        double a = p0 + (p1 - p0) / 32 * j;
        double b = p1 + j * (p2 - p1) / 32;
        const double c = p2 + j * (p3 - p2) / 32;
        // Has to come before the next line, because it needs b from the first step and that line
        // overwrites it.
        a = a + j * (b - a) / 32;
        b = b + j * (c - b) / 32;
        return std::trunc(a + j * (b - a) / 32);
      };
      const double x = at(p[0].X, p[1].X, p[2].X, p[3].X);
      const double y = at(p[0].Y, p[1].Y, p[2].Y, p[3].Y);
      rect = {std::min(rect.Left, x), std::max(rect.Right, x), std::min(rect.Bottom, y),
              std::max(rect.Top, y)};
    }
  }
  return rect;
}

/// BezierBoundingRect of `subpath` against every sample, side by side, and
/// without a negative zero (which the result's files would show as "-0").
testing::AssertionResult AgreesWithAllSamples(const TNestSbpOneRec& subpath) {
  const TNestRect fast = BezierBoundingRect(subpath);
  const TNestRect reference = AllSamplesRect(subpath.Bezier);
  const std::array<double, 4> got{fast.Left, fast.Right, fast.Bottom, fast.Top};
  const std::array<double, 4> want{reference.Left, reference.Right, reference.Bottom, reference.Top};
  for (std::size_t side = 0; side < got.size(); ++side) {
    // Both sides are whole numbers after the cut, so exact comparison is right. It takes 0 and -0
    // for equal, which is why the sign is checked separately.
    if (got[side] != want[side]) {
      return testing::AssertionFailure() << "side " << side << " (left, right, bottom, top): "
                                         << got[side] << " instead of " << want[side];
    }
    // Only a negative zero has its sign bit set without being less than 0: for -3 both sides are
    // true, and for 0 both are false.
    if (std::signbit(got[side]) != (got[side] < 0)) {
      return testing::AssertionFailure() << "side " << side << " is a negative zero";
    }
  }
  return testing::AssertionSuccess();
}

TEST(BezierBoundingRect, AgreesWithAllSamplesOnRandomOutlines) {
  std::mt19937 random(11);
  // Node values as the reader makes them: whole 1/10000 mm, near cell edges.
  std::uniform_int_distribution<int> unit(-30000, 30000);
  for (int outline = 0; outline < 20000; ++outline) {
    TNestSbpOneRec subpath;
    // Runs through 1 to 12 segments in turn, so long outlines, where a skipped segment can matter,
    // are as frequent as short ones.
    const int segments = 1 + outline % 12;
    for (int i = 0; i <= 3 * segments; ++i) {
      subpath.Bezier.push_back({unit(random) / 10000.0, unit(random) / 10000.0});
    }
    subpath.BezierCount = static_cast<Word>(subpath.Bezier.size());
    // Stops at the first outline that disagrees. Its number together with the fixed seed is enough
    // to find it again.
    ASSERT_TRUE(AgreesWithAllSamples(subpath)) << "outline " << outline;
  }
}

/// Segments whose control points lie between their ends (straight lines and
/// monotone arcs), the ends on or a unit beside whole millimetres on both
/// sides of zero: where the rectangle comes from the ends alone, a sample
/// that truncates below a whole end must still be found.
TEST(BezierBoundingRect, AgreesWithAllSamplesWhereTheEndsBoundTheCurve) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> millimetre(-3, 3);
  std::uniform_int_distribution<int> beside(-1, 1);
  std::uniform_real_distribution<double> share(0, 1);
  // Gives for example (2 × 10000 - 1) / 10000 = 1.9999, which cuts to 1, while 2 and 2.0001 both
  // cut to 2.
  const auto nearWhole = [&] { return (millimetre(random) * 10000 + beside(random)) / 10000.0; };
  const auto between = [&](double a, double b) {
    // Rounded back to 1/10000 mm, the grid the reader's nodes lie on. The ends are on that grid
    // too, so rounding does not push the value beyond them.
    return std::round((a + (b - a) * share(random)) * 10000) / 10000;
  };
  for (int outline = 0; outline < 20000; ++outline) {
    TNestSbpOneRec subpath;
    TBezierNode end{nearWhole(), nearWhole()};
    subpath.Bezier.push_back(end);
    for (int segment = 0; segment < 1 + outline % 6; ++segment) {
      const TBezierNode next{nearWhole(), nearWhole()};
      // Even outlines consist of straight lines, with the controls on the ends as the reader
      // stores them. Odd ones are arcs with two controls drawn separately, which need not be in
      // order along the segment.
      const bool line = outline % 2 == 0;
      subpath.Bezier.push_back(line ? end : TBezierNode{between(end.X, next.X), between(end.Y, next.Y)});
      subpath.Bezier.push_back(line ? next : TBezierNode{between(end.X, next.X), between(end.Y, next.Y)});
      subpath.Bezier.push_back(next);
      // The next segment starts where this one ends, since neighbouring segments share that node
      // in the list.
      end = next;
    }
    subpath.BezierCount = static_cast<Word>(subpath.Bezier.size());
    ASSERT_TRUE(AgreesWithAllSamples(subpath)) << "outline " << outline;
  }
}

/// Curves that turn within a segment, where the rectangle comes from the
/// samples beside the turning points: turning exactly at a sample (symmetric
/// arcs), between samples, twice, at two points almost one (an S bend that
/// barely turns), with a straight derivative (a = 0), far from zero, and
/// with extremes a unit beside whole millimetres.
TEST(BezierBoundingRect, AgreesWithAllSamplesAroundTurningPoints) {
  std::mt19937 random(23);
  std::uniform_int_distribution<int> millimetre(-4, 4);
  std::uniform_int_distribution<int> beside(-2, 2);
  std::uniform_int_distribution<int> unit(-40000, 40000);
  std::uniform_int_distribution<int> family(0, 5);
  // Each third of the outlines lies elsewhere: around zero, where cutting changes direction, or
  // far out on either side, where a double has fewer digits left for the fraction.
  const std::array<double, 3> offsets{0, 18000.0, -250000.0};
  for (int outline = 0; outline < 60000; ++outline) {
    const double offset = offsets[static_cast<std::size_t>(outline % 3)];
    const auto nearWhole = [&] { return (millimetre(random) * 10000 + beside(random)) / 10000.0 + offset; };
    const auto anywhere = [&] { return unit(random) / 10000.0 + offset; };
    // The ends lie beside whole millimetres and the controls anywhere within 4 mm of the offset.
    // Each family below then overwrites some of the four values to force its kind of turn.
    std::array<double, 4> x{nearWhole(), anywhere(), anywhere(), nearWhole()};
    switch (family(random)) {
      // With equal ends and equal controls the curve turns at its middle, and 16 / 32 is the
      // middle.
      case 0: x[2] = x[1]; x[3] = x[0]; break;  // symmetric: turns at sample 16
      // The second control is at most 0.0002 mm off, so the turn moves slightly away from the
      // sample in the middle.
      case 1: x[2] = x[1] + beside(random) / 10000.0; x[3] = x[0]; break;  // nearly symmetric
      case 2: x[2] = 2 * x[1] - x[0] + (x[3] - x[0]) / 3; break;  // derivative nearly straight
      // Both controls lie within 0.0002 mm of their own ends, so the curve is almost at rest there
      // and any turn is close to an end.
      case 3: x[1] = x[0] + 0.0001 * beside(random); x[2] = x[3] - 0.0001 * beside(random); break;
      // With both ends at 0 the values are 0, 1.5, -1.5, 0: the curve rises, comes back through 0
      // and dips below it.
      case 4: x[1] = x[3] + 1.5; x[2] = x[0] - 1.5; break;  // an S bend turning twice
      default: break;
    }
    TNestSbpOneRec subpath;
    for (int i = 0; i < 4; ++i) {
      // The families and the offset leave values between the steps of the grid, so each is rounded
      // to 1/10000 mm again. Only x follows the family; y is drawn freely.
      const double rounded = std::round(x[static_cast<std::size_t>(i)] * 10000) / 10000;
      subpath.Bezier.push_back({rounded, std::round(anywhere() * 10000) / 10000});
    }
    subpath.BezierCount = 4;
    ASSERT_TRUE(AgreesWithAllSamples(subpath)) << "outline " << outline;
  }
}

}  // namespace
}  // namespace rirezod
