/*
 * Builds nested results without running the nesting and checks what comes back from a saved file.
 * PolygonPath makes drawing lines, ReadForSaving turns them into a model, and PlaceAt fills in
 * what a run would decide. After saving, ReadBack loads the file and ExpectSavedShape compares
 * each point with ExpectedLayoutPoint, which works out the placement on its own from the same
 * model. Sheets have to be added to the model before a placement on them is evaluated.
 */
#include "ResultFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>

#include "AIDrawing.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod::test {
namespace {

/// A coordinate of at least 0 mm in points, half a reader's unit above the
/// millimetres so that the reader's truncation gives them back exactly.
double Points(double millimetres) { return (millimetres * 10000 + 0.5) / 10000 / 0.352777777777; }

std::string PointOperands(TBezierNode millimetres) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f %.6f", Points(millimetres.X), Points(millimetres.Y));
  return text;
}

}  // namespace

std::vector<std::string> PolygonPath(const std::vector<TBezierNode>& corners) {
  std::vector<std::string> lines{PointOperands(corners.front()) + " m"};
  // Runs one past the last corner, where the remainder wraps to 0 and draws the closing side: four
  // corners give four "l" lines. The list of corners must not be empty.
  for (std::size_t k = 1; k <= corners.size(); ++k) {
    lines.push_back(PointOperands(corners[k % corners.size()]) + " l");
  }
  lines.emplace_back("F");
  return lines;
}

TNestEngineState ReadForSaving(const std::vector<std::string>& lines) {
  TLoadResult loaded = LoadBytes(Drawing(lines));
  TNestEngineState& state = loaded.state;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    TNestOneRec& shape = state.NestShapes.Shape[i];
    // The count and the subpaths have to change together, and ExpectedLayoutPoint later takes the
    // centre from this working outline.
    shape.SbpCount = shape.SbpBezCount;
    shape.Sbp = shape.SbpBez;  // the reader has put the centre on every subpath
  }
  state.NestParams.MediaWidth = 1000;
  state.NestParams.MediaHeight = 1000;
  // Entry 0 stays unused so that sheet numbers can start at 1.
  state.NestBlocks.Item.resize(1);
  return state;
}

void PlaceAt(TNestEngineState& state, int index, int sheet, int x, int y, double optimalAngle,
             double a) {
  state.NestShapes.Shape.at(index).OptimalAngle = optimalAngle;
  Place(state, index, sheet, x, y, a);
}

TBezierNode ExpectedLayoutPoint(const TNestEngineState& state, int index, TBezierNode point) {
  const TNestOneRec& shape = state.NestShapes.Shape.at(index);
  // The centre is kept in 1/10000 mm and the point in mm, hence the division. Subpath 1 will do,
  // since each subpath carries the shape's centre.
  const double dx = point.X - shape.Sbp.at(1).Center.x / 10000.0;
  const double dy = point.Y - shape.Sbp.at(1).Center.y / 10000.0;
  const double turn = shape.OptimalAngle * std::numbers::pi / 180 + shape.Place.a;
  const TBezierNode& sheet = state.NestBlocks.Item.at(shape.Place.sheetNo).Position;
  // For example, an offset of (10, 0) turned by 90 degrees becomes (0, 10); at cell (50, 40) of a
  // sheet at (-1000, 0) the point lies at (-950, 50).
  return {sheet.X + shape.Place.x + dx * std::cos(turn) - dy * std::sin(turn),
          sheet.Y + shape.Place.y + dx * std::sin(turn) + dy * std::cos(turn)};
}

void ExpectSavedShape(const TNestEngineState& state, int index, const TNestOneRec& saved,
                      double tolerance) {
  SCOPED_TRACE("shape " + std::to_string(index));
  const TNestOneRec& placed = state.NestShapes.Shape.at(index);
  EXPECT_EQ(saved.Original.Color, placed.Original.Color);
  // This and the check of BezierCount guard the indexing below. A failure leaves only this
  // function, so the caller goes on with its next shape.
  ASSERT_EQ(saved.SbpBezCount, placed.SbpBezCount);
  for (int j = 1; j <= placed.SbpBezCount; ++j) {
    const TNestSbpOneRec& read = placed.SbpBez[j];
    const TNestSbpOneRec& written = saved.SbpBez[j];
    EXPECT_EQ(written.Attr, read.Attr) << "subpath " << j;
    ASSERT_EQ(written.BezierCount, read.BezierCount) << "subpath " << j;
    for (int k = 0; k < read.BezierCount; ++k) {
      const TBezierNode expected = ExpectedLayoutPoint(state, index, read.Bezier[k]);
      EXPECT_NEAR(written.Bezier[k].X, expected.X, tolerance) << "subpath " << j << " point " << k;
      EXPECT_NEAR(written.Bezier[k].Y, expected.Y, tolerance) << "subpath " << j << " point " << k;
    }
  }
}

TReadBack ReadBack(const std::filesystem::path& file) {
  TReadBack result;
  LoadAIFile(result.state, file, result.host);
  return result;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives entries in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rirezod::test
