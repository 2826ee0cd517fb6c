// The outlines the sample drawings are made of: closed where they must be,
// outlines counter-clockwise and counters clockwise, arcs that fit their edges.
#include <gtest/gtest.h>

#include <string>

#include "ExampleDrawing.h"
#include "ExampleLetters.h"

namespace rirezod {
namespace {

using examples::TSubpath;

// The comparison is exact, so a path passes only if its last segment ends on the very same doubles
// as its start; a point off by mere rounding fails. The subpath needs at least one segment,
// because back() is called without a check.
bool EndsOnStart(const TSubpath& subpath) {
  const examples::TPoint end = subpath.Segments.back().End;
  return end.X == subpath.Start.X && end.Y == subpath.Start.Y;
}

TEST(ExampleLetters, EveryLetterIsClosedWithItsCountersAsClockwiseHoles) {
  const std::string withCounters = "ABDOPR";
  for (char letter : examples::LetterSet) {
    SCOPED_TRACE(std::string(1, letter));
    const std::vector<TSubpath> contours = examples::LetterContours(letter, 100, {50, 20});
    ASSERT_FALSE(contours.empty());
    const bool counters = withCounters.find(letter) != std::string::npos;
    // Besides the outline, B has two counters and the other letters in `withCounters` have one: B
    // gives 3 contours, A gives 2, and a letter outside the list gives 1.
    EXPECT_EQ(contours.size(), letter == 'B' ? 3u : counters ? 2u : 1u);
    const examples::TBox outline = examples::BoxOf(contours[0]);
    EXPECT_NEAR(outline.Bottom, 20, 1e-9);
    EXPECT_NEAR(outline.Top, 120, 1e-9);
    EXPECT_NEAR(outline.Left, 50, 1e-9);
    // The advance reaches 14 past the letter's right edge at size 100. An advance of 74, for
    // example, would put that edge at 50 + 74 - 14 = 110.
    EXPECT_NEAR(outline.Right, 50 + examples::LetterAdvance(letter, 100) - 14, 1e-9);
    for (std::size_t k = 0; k < contours.size(); ++k) {
      EXPECT_TRUE(contours[k].Closed && EndsOnStart(contours[k])) << "contour " << k;
      // One comparison states both rules: contour 0 must have a positive signed area, and the
      // contours after it must not.
      EXPECT_EQ(examples::SignedArea(contours[k]) > 0, k == 0) << "contour " << k;
      if (k == 0) continue;
      const examples::TBox counter = examples::BoxOf(contours[k]);
      // The inequalities are strict, so a counter that merely touches the outline's box fails as
      // well.
      EXPECT_TRUE(counter.Left > outline.Left && counter.Right < outline.Right &&
                  counter.Bottom > outline.Bottom && counter.Top < outline.Top)
          << "counter " << k << " outside the outline";
    }
  }
  EXPECT_THROW((void)examples::LetterContours('Q', 100, {0, 0}), std::out_of_range);
}

TEST(ExamplePath, ArcsShrinkToFitTheirEdges) {
  struct Case {
    const char* name;
    double radius;
    std::size_t lines;
    std::size_t curves;
  };
  // A 100 × 40 square's corners: sharp, rounded, and asked for more than the
  // 20 that half of the short edge allows, which leaves only the long edges.
  const Case cases[] = {{"sharp", 0, 4, 0}, {"rounded", 10, 4, 4}, {"too round", 35, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With radius 10 the long edges keep 100 - 20 = 80 and the short ones 40 - 20 = 20, so four
    // lines remain. With 35 cut to 20 the short edges shrink to 0 and drop out.
    const TSubpath path = examples::RoundedPolygon(
        {{{0, 0}, c.radius}, {{100, 0}, c.radius}, {{100, 40}, c.radius}, {{0, 40}, c.radius}});
    std::size_t lines = 0;
    std::size_t curves = 0;
    for (const examples::TSegment& segment : path.Segments) (segment.Curve ? curves : lines) += 1;
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(curves, c.curves);
    EXPECT_TRUE(EndsOnStart(path));
    // Rounding cuts corners but must not shrink the box: even the roundest case still touches the
    // left and right sides halfway up, at y = 20.
    const examples::TBox box = examples::BoxOf(path);
    EXPECT_NEAR(box.Left, 0, 1e-9);
    EXPECT_NEAR(box.Right, 100, 1e-9);
    EXPECT_NEAR(box.Bottom, 0, 1e-9);
    EXPECT_NEAR(box.Top, 40, 1e-9);
  }
}

TEST(ExampleDrawing, MovingAGroupMovesEveryMemberAndKeepsClosedPathsClosed) {
  const examples::TExampleObject logo = examples::Group(
      {examples::FilledPath(examples::Ellipse({0, 0}, 10, 5), examples::Grey(0)),
       examples::FilledShape(examples::LetterContours('O', 8, {-4, -4}), examples::Grey(1))});
  const examples::TExampleObject moved = logo.Moved({100.5, -20});
  const examples::TBox before = logo.Box();
  const examples::TBox after = moved.Box();
  EXPECT_NEAR(after.Left - before.Left, 100.5, 1e-9);
  EXPECT_NEAR(after.Top - before.Top, -20, 1e-9);
  ASSERT_EQ(moved.Members.size(), 2u);
  EXPECT_EQ(moved.Members[1].Kind, examples::TExampleObject::TKind::Compound);
  for (const examples::TExampleObject& member : moved.Members) {
    // Equal doubles stay equal when the same offset is added, so the exact test still holds after
    // the move. Moving the segments but not the start, or the reverse, would fail here.
    for (const TSubpath& subpath : member.Subpaths) EXPECT_TRUE(EndsOnStart(subpath));
  }
}

}  // namespace
}  // namespace rirezod
