// The file level of the reader: line ends, headers, skipped sections,
// failures, limits, progress, and inputs that must not break it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AIDrawing.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::Drawing;
using test::LoadBytes;
using test::SubpathPoints;
using TPoints = std::vector<std::vector<int>>;

// Four segments make 1 + 3 × 4 = 13 points. The last one returns to the start, so the closing f
// has nothing to add and the count stays 13.
const std::vector<std::string> kSquare = {"0 0 m", "100 0 l", "100 100 l", "0 100 l", "0 0 l", "f"};

TEST(LoadAIFile, LineEndsOfEveryKindGiveTheSameShapes) {
  const test::TLoadResult lf = LoadBytes(Drawing(kSquare, "\n"));
  ASSERT_EQ(SubpathPoints(lf.state), (TPoints{{13}}));
  // "\n\r\n" puts an empty line after each line, so this case also needs empty lines to leave an
  // open path alone.
  for (const std::string lineEnd : {"\r", "\r\n", "\n\r\n", "\x1a"}) {
    const test::TLoadResult other = LoadBytes(Drawing(kSquare, lineEnd));
    ASSERT_EQ(SubpathPoints(other.state), (TPoints{{13}}));
    // Node 6 is the end of the second segment, the corner at 100 100. Comparing it shows that the
    // numbers were read alike, which the point count alone would not.
    EXPECT_EQ(other.state.NestShapes.Shape[1].SbpBez[1].Bezier[6].X,
              lf.state.NestShapes.Shape[1].SbpBez[1].Bezier[6].X);
  }
}

TEST(LoadAIFile, BlanksTabsAndCommasFollowTheLineRules) {
  struct Case {
    const char* name;
    std::string start;  ///< the line that should begin the path
    TPoints points;
  };
  const Case cases[] = {
      {"blanks around the line are trimmed", "   0 0 m  ", {{4}}},
      {"a tab splits the line: m finds one number", "100\t200 m", {}},
      {"a double blank ends the line for m", "100  200 m", {}},
      {"a decimal comma", "1,5 2,5 m", {{4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The l line makes nothing without an open path, so a start line that is not understood shows
    // up as no shape at all, and one that is gives 1 + 3 = 4 points.
    EXPECT_EQ(SubpathPoints(LoadBytes(Drawing({c.start, "50 50 l", "F"})).state), c.points);
  }
  const test::TLoadResult comma = LoadBytes(Drawing({"1,5 2,5 m", "50 50 l", "F"}));
  ASSERT_EQ(comma.state.NestShapes.Count, 1);
  // A point is 25.4 / 72 mm, and nodes are cut, not rounded, to four decimals: 1.5 points are
  // 0.52916… mm and give 0.5291, where rounding would give 0.5292.
  EXPECT_EQ(comma.state.NestShapes.Shape[1].SbpBez[1].Bezier[0].X, 0.5291);
  EXPECT_EQ(comma.state.NestShapes.Shape[1].SbpBez[1].Bezier[0].Y, 0.8819);
}

TEST(LoadAIFile, APaintingOperatorOnAnUnendedLastLineIsLost) {
  std::string text = Drawing({"0 0 m", "100 0 l", "0 100 l"});
  // Without a line end the F is not acted on, so the path is still open when the file ends and is
  // dropped. With it, two segments give 1 + 3 × 2 = 7 points, as an upper-case F adds no closing
  // segment.
  EXPECT_EQ(SubpathPoints(LoadBytes(text + "F").state), TPoints{});
  EXPECT_EQ(SubpathPoints(LoadBytes(text + "F\n").state), (TPoints{{7}}));
}

TEST(LoadAIFile, TheHeaderMayComeLateButMustBeComplete) {
  struct Case {
    const char* name;
    std::string text;
    bool recognised;
    TPoints points;
  };
  const std::string body = "0 0 m\n100 0 l\nF\n";
  // The path before the late header must not appear, so only the 4 points of the body are
  // expected. The binary mark holds zero bytes, hence its explicit length of 9; a plain literal
  // would end at the first of them.
  const Case cases[] = {
      {"junk lines before the header are ignored",
       "0 0 m\n5 5 l\nF\njunk\n%!PS-Adobe-3.0 EPSF-3.0\n" + body, true, {{4}}},
      {"the binary EPS mark", std::string("\xC5\xD0\xD3\xC6\x00\x00\x20\x00\n", 9) + body, true, {{4}}},
      {"the header alone without a version", "%!PS-Adobe-\n" + body, false, {}},
      {"no header at all", body, false, {}},
      {"an empty file", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TLoadResult loaded = LoadBytes(c.text);
    EXPECT_EQ(SubpathPoints(loaded.state), c.points);
    if (c.recognised) {
      EXPECT_THAT(loaded.host.messages, IsEmpty());
    } else {
      EXPECT_THAT(loaded.host.messages, ElementsAre("Формат не поддерживается"));
    }
  }
}

TEST(LoadAIFile, PathsInPrologAndSetupProduceNothing) {
  const std::vector<std::string> triangle = {"0 0 m", "100 0 l", "0 100 l", "F"};
  std::vector<std::string> lines = {"%%BeginProlog"};
  lines.insert(lines.end(), triangle.begin(), triangle.end());
  lines.insert(lines.end(), {"%%EndProlog", "%%BeginSetup"});
  lines.insert(lines.end(), triangle.begin(), triangle.end());
  lines.insert(lines.end(), {"%%EndSetup", "%AI5_ArtSize: 100 100"});
  lines.insert(lines.end(), triangle.begin(), triangle.end());
  // The same triangle stands in the prolog, in the setup and after both. One row of 7 points means
  // that only the last was taken; a leak from either section would add a second row.
  EXPECT_EQ(SubpathPoints(LoadBytes(Drawing(lines)).state), (TPoints{{7}}));
}

TEST(LoadAIFile, AMissingFileKeepsTheShapesAnUnsupportedOneRemovesThem) {
  test::TLoadResult loaded = LoadBytes(Drawing(kSquare));
  ASSERT_EQ(loaded.state.NestShapes.Count, 1);

  // A file that cannot be opened ends the load before the old model is touched, so the shape of
  // the load before is still there.
  LoadAIFile(loaded.state, test::TestDataFolder() / "vecfrmt" / "no-such-file.ai", loaded.host);
  EXPECT_EQ(loaded.state.NestShapes.Count, 1);
  EXPECT_THAT(loaded.host.messages, ElementsAre("Ошибка открытия файла"));

  // Loads into the same result, whose host keeps its messages; that is why the last check lists
  // the message of the missing file as well.
  test::LoadBytesInto(loaded, "plain text\n");
  EXPECT_EQ(loaded.state.NestShapes.Count, 0);
  EXPECT_EQ(loaded.state.DrawingBounds.Rect.Left, EmptyRectLimit);
  EXPECT_THAT(loaded.host.messages, ElementsAre("Ошибка открытия файла", "Формат не поддерживается"));
}

TEST(LoadAIFile, AReadErrorLeavesNoShapesAndSaysSo) {
  test::TLoadResult loaded = LoadBytes(Drawing(kSquare));
  ASSERT_EQ(loaded.state.NestShapes.Count, 1);
  const test::TTempFolder folder;  // a folder opens but cannot be read
  LoadAIFile(loaded.state, folder.Path(), loaded.host);
  // Unlike with a missing file, the opening succeeds here, so the load has begun and the earlier
  // shape is gone when the read fails.
  EXPECT_EQ(loaded.state.NestShapes.Count, 0);
  EXPECT_THAT(loaded.host.messages, ElementsAre("Ошибка чтения файла"));
  EXPECT_EQ(loaded.state.ProgressPosition, 0);
}

/// A drawing holding one path of `segments` straight segments.
std::string LongPath(int segments) {
  std::string text = "%!PS-Adobe-3.0\n0 0 m\n";
  // The y of 5 keeps the end of the path away from its start at 0 0 whatever the number of
  // segments, so the path is still open when f paints it.
  for (int i = 1; i <= segments; ++i) text += std::to_string(i % 100) + " 5 l\n";
  return text + "f\n";
}

/// A drawing of `count` separate two-point paths.
std::string ManyPaths(int count) {
  std::string text = "%!PS-Adobe-3.0\n";
  for (int i = 0; i < count; ++i) text += "0 0 m\n1 1 l\nf\n";
  return text;
}

TEST(LoadAIFile, RefusesWhatTheModelCannotHoldInsteadOfCuttingIt) {
  // 1 + 3 × 10922 = 32767 points is the most a path may have.
  const test::TLoadResult longest = LoadBytes(LongPath(10922));
  EXPECT_EQ(SubpathPoints(longest.state), (TPoints{{32767}}));
  EXPECT_THAT(longest.host.messages, IsEmpty());

  // substr(15) cuts the 15 characters of the header line from the long path, so that it continues
  // the drawing of the three short ones. Those are read first, and the refusal has to take them
  // away again.
  const test::TLoadResult tooLong = LoadBytes(ManyPaths(3) + LongPath(10923).substr(15));
  EXPECT_EQ(tooLong.state.NestShapes.Count, 0);
  EXPECT_THAT(tooLong.host.messages, ElementsAre("Формат не поддерживается"));
  EXPECT_EQ(tooLong.state.ProgressPosition, 0);

  // 65535 shapes are accepted in full; one more refuses the whole drawing, so a caller never gets
  // a model that lacks its last shapes.
  const test::TLoadResult most = LoadBytes(ManyPaths(65535));
  EXPECT_EQ(most.state.NestShapes.Count, 65535);
  EXPECT_THAT(most.host.messages, IsEmpty());

  const test::TLoadResult tooMany = LoadBytes(ManyPaths(65536));
  EXPECT_EQ(tooMany.state.NestShapes.Count, 0);
  EXPECT_THAT(tooMany.host.messages, ElementsAre("Формат не поддерживается"));
}

TEST(LoadAIFile, ProgressRisesTo70WhileReadingThenPerShapeTowards100ThenEndsAt0) {
  const test::TLoadResult loaded = LoadBytes(ManyPaths(3000));
  const std::vector<int>& progress = loaded.host.progress;
  // Reading reports each whole percent once; the finishing pass every shape.
  ASSERT_EQ(progress.size(), 70u + 3000u + 1u);
  std::vector<int> percents(70);
  std::iota(percents.begin(), percents.end(), 1);
  EXPECT_EQ(std::vector<int>(progress.begin(), progress.begin() + 70), percents);
  const std::vector<int> perShape(progress.begin() + 70, progress.end() - 1);
  // Neighbours may be equal: 30 whole percents are spread over 3000 shapes, so about a hundred in
  // a row report the same value. Only a step back is an error.
  EXPECT_TRUE(std::is_sorted(perShape.begin(), perShape.end()));
  EXPECT_EQ(perShape.front(), 70);
  // The last shape reports 2999 × 30 / 3000 + 70 = 99.99, cut to 99. 100 itself is not reported
  // before the return to 0.
  EXPECT_EQ(perShape.back(), 99);
  EXPECT_EQ(progress.back(), 0);
}

TEST(LoadAIStream, ReadsFromMemoryLikeFromAFile) {
  std::istringstream in(Drawing(kSquare));
  TNestEngineState state;
  test::TRecordingHost host;
  LoadAIStream(state, in, 0, host);
  EXPECT_EQ(SubpathPoints(state), (TPoints{{13}}));
  // The 70 comes from the single shape in the finishing pass, 0 × 30 / 1 + 70, and the 0 from the
  // end of the load.
  EXPECT_THAT(host.progress, ElementsAre(70, 0)) << "no reading progress without a size";
}

/// What every load must leave, whatever the input: records consistent with
/// their counts, and the progress back at 0.
void ExpectConsistent(const test::TLoadResult& loaded) {
  const TNestRecords& shapes = loaded.state.NestShapes;
  if (shapes.Count > 0) {
    // The extra entry is the unused one at index 0. A model without shapes may have an empty list,
    // hence the condition. A failed ASSERT leaves only this helper, so the caller goes on with its
    // next input.
    ASSERT_EQ(shapes.Shape.size(), shapes.Count + 1u);
  }
  for (int i = 1; i <= shapes.Count; ++i) {
    const TNestOneRec& shape = shapes.Shape[i];
    ASSERT_GE(shape.SbpBezCount, 1);
    for (int j = 1; j <= shape.SbpBezCount; ++j) {
      const TNestSbpOneRec& subpath = shape.SbpBez[j];
      ASSERT_EQ(subpath.Bezier.size(), subpath.BezierCount);
      // A start point and three nodes for each segment give 1 + 3n, and the next check asks for at
      // least one segment. A path of a single point must therefore never be stored.
      ASSERT_EQ(subpath.BezierCount % 3, 1);
      ASSERT_GE(subpath.BezierCount, 4);
    }
  }
  EXPECT_EQ(loaded.state.ProgressPosition, 0);
}

TEST(LoadAIFile, MalformedInputNeverBreaksTheReader) {
  const std::string square = Drawing(kSquare);
  // The seed is fixed, so a failure comes back on the next run with the same standard library.
  std::mt19937 random(20240601);
  std::string junk = "%!PS-Adobe-3.0\n";
  // Drawn as int and cast afterwards, since the standard does not allow char as the type of this
  // distribution.
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 200000; ++i) junk += static_cast<char>(byte(random));
  std::string junkTokens = "%!PS-Adobe-3.0\n";
  const char* pieces[] = {"m", "l", "c", "v", "y", "f", "S", "u", "U", "*u", "*U", "Lb", "x",
                          "(", ")", "[", "]", "1", "-2.5", "1e400", "  ", "\t", "\n", "\r"};
  // Both bounds are inclusive, so the upper one is the last index and not the number of pieces.
  std::uniform_int_distribution<int> piece(0, std::size(pieces) - 1);
  // Each piece is followed by a blank, so operators stand as words of their own. Two of the 24
  // pieces are line ends, which makes lines of about a dozen pieces.
  for (int i = 0; i < 200000; ++i) junkTokens += std::string(pieces[piece(random)]) + " ";
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"binary junk", junk},
      {"random operators and operands", junkTokens},
      {"one huge line without a line end", "%!PS-Adobe-3.0\n" + std::string(4'000'000, '1')},
      {"one huge line of numbers", "%!PS-Adobe-3.0\n" + std::string(1'000'000, ' ') + "1 2 m\n"},
      {"operators only", Drawing({"m", "l l l", "c v y", "f S B", "x X Xx XX", "Lb", "* & @"})},
      {"unbalanced grouping", Drawing({"U", "U", "*U", "u"}) + square.substr(15) + "U\nU\n*U\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectConsistent(LoadBytes(c.text));
  }
  // Tries each prefix, from nothing to the complete text, so the file also ends inside the header,
  // inside a number and between an operand and its operator.
  for (std::size_t length = 0; length <= square.size(); ++length) {
    SCOPED_TRACE(length);
    ExpectConsistent(LoadBytes(square.substr(0, length)));
  }
}

}  // namespace
}  // namespace rirezod
