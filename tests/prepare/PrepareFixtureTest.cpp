// The preparation of the sample drawings, read by the Illustrator reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "model/RunParameters.h"
#include "prepare/PrepareShapes.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

/// The drawing read and prepared as "Nest!" prepares it with the window's defaults.
TNestEngineState Prepared(const std::string& drawing) {
  TNestEngineState state;
  test::TRecordingHost host;
  LoadAIFile(state, test::Example(drawing), host);
  EXPECT_TRUE(host.messages.empty()) << drawing << " did not load";
  ReadRunParameters(state, TRunControls{});
  SelectOutlineLevel(state);
  PrepareShapes(state, host);
  return state;
}

int Width(const TNestRectInt& rect) { return rect.Right - rect.Left; }
int Height(const TNestRectInt& rect) { return rect.Top - rect.Bottom; }

bool HasClosedSubpath(const TNestOneRec& shape) {
  for (int s = 1; s <= shape.SbpCount; ++s) {
    if ((shape.Sbp[s].Attr & SbpAttrClosed) != 0) return true;
  }
  return false;
}

TEST(PrepareFixtures, AreasOfKnownShapesInSquareMillimetres) {
  const TNestEngineState state = Prepared("shapes.ai");
  ASSERT_EQ(state.NestShapes.Count, 60);
  const auto& shapes = state.NestShapes.Shape;
  // A five-tip star of radii 100 and 40 mm and a 120 × 50 mm rectangle are
  // polygons: their area is exact up to the points' three decimals and the
  // truncation to 1/10000 mm.
  EXPECT_NEAR(shapes[1].Original.Scale, 5 * 100 * 40 * std::sin(std::numbers::pi / 5), 1.0);
  EXPECT_NEAR(shapes[2].Original.Scale, 120 * 50, 0.5);
  EXPECT_TRUE(shapes[2].IsRectangle);
  EXPECT_FALSE(shapes[1].IsRectangle);
  // An 80 × 30 mm ellipse, flattened to within √2.5 mm: a little less than πab.
  const double ellipse = std::numbers::pi * 40 * 15;
  EXPECT_LT(shapes[3].Original.Scale, ellipse);
  EXPECT_GT(shapes[3].Original.Scale, 0.85 * ellipse);
}

TEST(PrepareFixtures, EveryShapeOfAMixedDrawingIsReadyToPlace) {
  const TNestEngineState state = Prepared("mixed.ai");
  ASSERT_EQ(state.NestShapes.Count, 300);
  int open = 0;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    SCOPED_TRACE(i);
    const TNestOneRec& shape = state.NestShapes.Shape[i];
    const TNestOriginalData& box = shape.Original;
    // The window's defaults: free rotation, 24 candidates or 4 for an elongated shape.
    ASSERT_TRUE(shape.AnglesSRR.Count == 24 || shape.AnglesSRR.Count == 4);
    const double diagonal = std::sqrt(box.Width * box.Width + box.Height * box.Height);
    for (int k = 1; k <= shape.AnglesSRR.Count; ++k) {
      const TNestRectInt& rect = shape.AnglesSRR.Item[k].Rect;
      // About the centre, never larger than the object's diagonal.
      EXPECT_LE(rect.Left, 0);
      EXPECT_GE(rect.Right, 0);
      EXPECT_LE(rect.Bottom, 0);
      EXPECT_GE(rect.Top, 0);
      EXPECT_LE(std::max(Width(rect), Height(rect)), diagonal + 2);
    }
    // At the preferred orientation the short side is vertical.
    EXPECT_GE(Width(shape.AnglesSRR.Item[1].Rect) + 1, Height(shape.AnglesSRR.Item[1].Rect));
    if (!HasClosedSubpath(shape)) {
      ++open;
      EXPECT_EQ(box.Scale, 0);
    } else {
      EXPECT_GT(box.Scale, 0);
    }
  }
  EXPECT_EQ(open, 6);  // the open stroked paths
}

}  // namespace
}  // namespace rirezod
