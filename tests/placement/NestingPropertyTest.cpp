// Whole runs on the sample drawings, checked with geometry of their own: the
// Bézier outlines as read, turned and moved to their placed positions, must
// lie inside their sheets, keep the minimum distance (less the raster's
// rounding) from each other and never lie in another shape's filled area.
// Each run must also give exactly the placements recorded for it in
// tests/data/placement, so that making the engine faster changes no result
// (RIREZOD_UPDATE_REFERENCE=1 rewrites them after an intended change).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "lang/TranslateForm.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

struct TPoint {
  double x = 0;
  double y = 0;
};

struct TBox {
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;

  void Add(TPoint p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  /// Whether the two boxes come within `gap` of each other.
  [[nodiscard]] bool Near(const TBox& other, double gap) const {
    return left <= other.right + gap && other.left <= right + gap && bottom <= other.top + gap &&
           other.bottom <= top + gap;
  }
};

struct TPolyline {
  std::vector<TPoint> points;
  TBox box;
  bool closed = false;
};

/// A placed shape's outline on its sheet: one polyline per subpath.
struct TPlacedOutline {
  int shape = 0;
  int sheet = 0;
  std::vector<TPolyline> contours;
  TBox box;
};

/// Samples a Bézier subpath finely: 16 points per cubic segment.
std::vector<TPoint> SampleBezier(const TBezierNodeArr& points) {
  std::vector<TPoint> line;
  if (points.empty()) return line;
  line.push_back({points[0].X, points[0].Y});
  for (std::size_t k = 0; k + 3 < points.size(); k += 3) {
    for (int i = 1; i <= 16; ++i) {
      const double t = i / 16.0;
      const double u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      line.push_back({a * points[k].X + b * points[k + 1].X + c * points[k + 2].X + d * points[k + 3].X,
                      a * points[k].Y + b * points[k + 1].Y + c * points[k + 2].Y + d * points[k + 3].Y});
    }
  }
  return line;
}

/// The outline as read, turned about the shape's centre by its preferred
/// orientation plus its placement angle, with the centre on its placement cell.
TPlacedOutline PlaceOutline(const TNestOneRec& shape, int index) {
  TPlacedOutline outline;
  outline.shape = index;
  outline.sheet = shape.Place.sheetNo;
  const double centreX = shape.Sbp[1].Center.x / 10000.0;
  const double centreY = shape.Sbp[1].Center.y / 10000.0;
  const double turn = shape.OptimalAngle * std::numbers::pi / 180 + shape.Place.a;
  const double c = std::cos(turn), s = std::sin(turn);
  for (int k = 1; k <= shape.SbpBezCount; ++k) {
    TPolyline line{SampleBezier(shape.SbpBez[k].Bezier), {}, (shape.SbpBez[k].Attr & SbpAttrClosed) != 0};
    for (TPoint& p : line.points) {
      const double dx = p.x - centreX, dy = p.y - centreY;
      p = {shape.Place.x + dx * c - dy * s, shape.Place.y + dx * s + dy * c};
      line.box.Add(p);
      outline.box.Add(p);
    }
    outline.contours.push_back(std::move(line));
  }
  return outline;
}

double PointSegmentDistance(TPoint p, TPoint a, TPoint b) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double length = ex * ex + ey * ey;
  const double t = length == 0 ? 0 : std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / length, 0.0, 1.0);
  const double dx = a.x + t * ex - p.x, dy = a.y + t * ey - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

double Cross(TPoint o, TPoint a, TPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double SegmentDistance(TPoint a, TPoint b, TPoint c, TPoint d) {
  const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
  return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d),
                   PointSegmentDistance(c, a, b), PointSegmentDistance(d, a, b)});
}

/// The distance of two outlines, or `limit` when they are at least that far apart.
double OutlineDistance(const TPlacedOutline& first, const TPlacedOutline& second, double limit) {
  double nearest = limit;
  for (const TPolyline& p : first.contours) {
    for (const TPolyline& q : second.contours) {
      if (!p.box.Near(q.box, limit)) continue;
      for (std::size_t i = 0; i + 1 < p.points.size(); ++i) {
        TBox segment;
        segment.Add(p.points[i]);
        segment.Add(p.points[i + 1]);
        if (!segment.Near(q.box, limit)) continue;
        for (std::size_t j = 0; j + 1 < q.points.size(); ++j) {
          nearest = std::min(nearest, SegmentDistance(p.points[i], p.points[i + 1], q.points[j], q.points[j + 1]));
        }
      }
    }
  }
  return nearest;
}

/// Even-odd over the shape's closed contours: whether `p` lies in its filled area.
bool InsideFilledArea(TPoint p, const TPlacedOutline& outline) {
  bool inside = false;
  for (const TPolyline& contour : outline.contours) {
    if (!contour.closed) continue;
    const std::vector<TPoint>& line = contour.points;
    for (std::size_t i = 0, j = line.size() - 1; i < line.size(); j = i++) {
      if ((line[i].y > p.y) != (line[j].y > p.y) &&
          p.x < (line[j].x - line[i].x) * (p.y - line[i].y) / (line[j].y - line[i].y) + line[i].x) {
        inside = !inside;
      }
    }
  }
  return inside;
}

/// Every shape's placement, one line each: index, placed, sheet, x, y, rotation.
std::string PlacementsText(const TNestEngineState& state) {
  std::ostringstream text;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestPlacedShape& place = state.NestShapes.Shape[i].Place;
    text << i << ' ' << place.placed << ' ' << place.sheetNo << ' ' << place.x << ' ' << place.y
         << ' ' << place.AngC << '\n';
  }
  return text.str();
}

void ExpectReferencePlacements(const TNestEngineState& state, const std::string& drawing) {
  const std::filesystem::path file =
      test::TestDataFolder() / "placement" / (std::filesystem::path(drawing).stem().string() + ".placements");
  const std::string actual = PlacementsText(state);
  if (const char* update = std::getenv("RIREZOD_UPDATE_REFERENCE"); update != nullptr && *update == '1') {
    std::ofstream(file, std::ios::binary) << actual;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "no reference placements " << file;
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str());
}

class TSilentHost : public test::TRecordingHost {
 public:
  void ProgressChanged(int) override {}
};

struct TRunCase {
  const char* drawing;
  TRunControls controls;
  /// How much closer than the minimum distance two outlines may come: the
  /// raster's rounding. Node offsets are truncated toward each shape's centre
  /// after every rotation (up to a cell per axis), and the outline is
  /// flattened and thinned within a band of a quarter of the distance.
  double rounding = 2.0;
};

/// Reads and nests one drawing; checks its placements against the reference,
/// and every placed shape against its sheet and every other placed shape on it.
void CheckRun(const TRunCase& c) {
  SCOPED_TRACE(c.drawing);
  TNestEngineState state;
  TSilentHost host;
  LoadAIFile(state, test::Example(c.drawing), host);
  ASSERT_GT(state.NestShapes.Count, 0);
  ASSERT_TRUE(RunNest(state, host, c.controls, BuiltInLanguageTables(), {TRunOptions{17}}));
  ASSERT_FALSE(state.NestError);
  const TNestParams& params = state.NestParams;
  const double rounding = c.rounding;
  const double allowed = params.MinDistance - rounding;

  std::vector<TPlacedOutline> placed;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    if (state.NestShapes.Shape[i].Place.placed) placed.push_back(PlaceOutline(state.NestShapes.Shape[i], i));
  }
  EXPECT_GT(placed.size(), state.NestShapes.Count * 9U / 10);
  ExpectReferencePlacements(state, c.drawing);
  for (const TPlacedOutline& a : placed) {
    ASSERT_LE(a.sheet, state.NestBlocks.Count);
    EXPECT_TRUE(a.box.left >= -rounding && a.box.bottom >= -rounding &&
                a.box.right <= params.MediaWidth + rounding && a.box.top <= params.MediaHeight + rounding)
        << "shape " << a.shape << " spans " << a.box.left << ".." << a.box.right << " x " << a.box.bottom
        << ".." << a.box.top;
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const TPlacedOutline& a = placed[i];
      const TPlacedOutline& b = placed[j];
      if (a.sheet != b.sheet || !a.box.Near(b.box, allowed)) continue;
      const double distance = OutlineDistance(a, b, allowed);
      EXPECT_GE(distance, allowed) << "shapes " << a.shape << " and " << b.shape;
      EXPECT_FALSE(InsideFilledArea(a.contours[0].points[0], b)) << "shape " << a.shape << " in " << b.shape;
      EXPECT_FALSE(InsideFilledArea(b.contours[0].points[0], a)) << "shape " << b.shape << " in " << a.shape;
    }
  }
}

TRunControls Controls(double width, double height, double distance, bool sortOut = false, int rotate = 0) {
  TRunControls controls;
  controls.Media_Width = width;
  controls.Media_Height = height;
  controls.Distance = distance;
  controls.Genetics_Check = sortOut;
  controls.Genetics_Mutation = 3;
  controls.Rotate_90 = rotate;
  return controls;
}

TEST(Nesting, PlacedOutlinesStayOnTheirSheetsAndApartOnASignJob) {
  CheckRun({"sign-job.ai", Controls(500, 1000, 2)});
}

TEST(Nesting, PlacedOutlinesStayOnTheirSheetsAndApartOnShapesWithSortOut) {
  CheckRun({"shapes.ai", Controls(600, 800, 3, true)});
}

TEST(Nesting, PlacedOutlinesStayOnTheirSheetsAndApartOnLettersWordsAndLogos) {
  // Here the truncation of two facing outlines adds up: two round letters
  // come to 2.81 mm of each other's Bézier outline at a minimum distance of 5.
  CheckRun({"mixed.ai", Controls(1250, 2500, 5, false, 1), 2.5});
}

}  // namespace
}  // namespace rirezod
