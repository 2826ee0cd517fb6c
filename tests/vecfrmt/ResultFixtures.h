// Nested results built by hand for the writer's tests: a drawing read from
// text, each shape's Bézier outline as its working outline, sheets and
// placements set directly, and what reading a saved file back gives.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/NestTypesAndVars.h"
#include "support/TestSupport.h"

namespace rirezod::test {

/// The lines of one closed path through `corners` (mm, at least 0, read back
/// exactly) with straight segments, filled: "m", one "l" per further corner
/// and one back to the first, "F".
[[nodiscard]] std::vector<std::string> PolygonPath(const std::vector<TBezierNode>& corners);

/// The model after reading a drawing of `lines` (the header line is added),
/// with every shape's Bézier subpaths as its working outline, as a run leaves
/// it before the preparation; media 1000 × 1000, no sheet yet.
[[nodiscard]] TNestEngineState ReadForSaving(const std::vector<std::string>& lines);

/// Places shape `index` on `sheet` with its centre on cell (x, y), its
/// preferred orientation `optimalAngle` degrees and its placement angle `a`.
void PlaceAt(TNestEngineState& state, int index, int sheet, int x, int y,
             double optimalAngle = 0, double a = 0);

/// Where the point `point` (mm, as read) of placed shape `index` must lie in
/// the layout: turned about the shape's centre by the rotation matrix of
/// OptimalAngle + Place.a, then moved by the cell and the sheet's position.
[[nodiscard]] TBezierNode ExpectedLayoutPoint(const TNestEngineState& state, int index,
                                              TBezierNode point);

/// Expects `saved`, a shape read back from a saved result, to be placed shape
/// `index` of `state`: its colour, its Bézier subpaths with their closed marks
/// and point counts, every point within `tolerance` mm of ExpectedLayoutPoint.
void ExpectSavedShape(const TNestEngineState& state, int index, const TNestOneRec& saved,
                      double tolerance = 2e-4);

/// The model and the host after reading a saved file.
struct TReadBack {
  TNestEngineState state;
  TRecordingHost host;
};

/// Reads `file` with LoadAIFile.
[[nodiscard]] TReadBack ReadBack(const std::filesystem::path& file);

/// The names of the entries of `folder`, sorted.
[[nodiscard]] std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

}  // namespace rirezod::test
