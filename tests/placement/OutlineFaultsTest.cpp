// Small drawings that show, each, a way the raster alone places objects that
// a cutter would cut from the same material: an object closing around
// another's separate part, a container's hole, a group's label on its plate,
// "Middle" boxes over counters, large and small distances. Every run is
// checked with the tests' own geometry, by default and with ExactDistance.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "TrueOutlines.h"
#include "lang/TranslateForm.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/AIPaths.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

/// An Illustrator drawing written in millimetres.
class TDrawingText {
 public:
  TDrawingText() { text_ << "%!PS-Adobe-3.0\n"; }

  void Line(const std::string& op) { text_ << op << '\n'; }
  void MoveTo(double x, double y) { text_ << Pt(x) << ' ' << Pt(y) << " m\n"; }
  void LineTo(double x, double y) { text_ << Pt(x) << ' ' << Pt(y) << " l\n"; }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    text_ << Pt(x1) << ' ' << Pt(y1) << ' ' << Pt(x2) << ' ' << Pt(y2) << ' ' << Pt(x3) << ' ' << Pt(y3)
          << " c\n";
  }

  /// A closed filled polygon of `corners` corners around (x, y), radius r.
  void Polygon(double x, double y, double r, int corners) {
    for (int k = 0; k <= corners; ++k) {
      const double a = 2 * std::numbers::pi * (k % corners) / corners + std::numbers::pi / corners;
      (k == 0 ? MoveTo(x + r * std::cos(a), y + r * std::sin(a)) : LineTo(x + r * std::cos(a), y + r * std::sin(a)));
    }
  }
  /// A closed circle of four Bézier quarters.
  void Circle(double x, double y, double r) {
    const double k = 0.5522847498 * r;
    MoveTo(x + r, y);
    CurveTo(x + r, y + k, x + k, y + r, x, y + r);
    CurveTo(x - k, y + r, x - r, y + k, x - r, y);
    CurveTo(x - r, y - k, x - k, y - r, x, y - r);
    CurveTo(x + k, y - r, x + r, y - k, x + r, y);
  }
  void Rectangle(double x, double y, double w, double h) {
    MoveTo(x, y);
    LineTo(x + w, y);
    LineTo(x + w, y + h);
    LineTo(x, y + h);
    LineTo(x, y);
  }
  /// A compound path of two circles: a ring.
  void Ring(double x, double y, double outer, double inner) {
    Line("*u");
    Circle(x, y, outer);
    Line("f");
    Circle(x, y, inner);
    Line("f");
    Line("*U");
  }

  [[nodiscard]] std::string Text() const { return text_.str() + "%%EOF\n"; }

 private:
  static double Pt(double millimetres) { return millimetres / PointToMillimetre; }
  std::ostringstream text_;
};

class TSilentHost : public test::TRecordingHost {
 public:
  void ProgressChanged(int) override {}
};

struct TFaultCase {
  const char* name;
  std::string drawing;
  TRunControls controls;
  int container = 0;  ///< the shape marked "Use as container", 0 for none
};

TRunControls Controls(double width, double height, double distance, int rotate = 0, int approximation = 0) {
  TRunControls controls;
  controls.Media_Width = width;
  controls.Media_Height = height;
  controls.Distance = distance;
  controls.Rotate_90 = rotate;
  controls.Approximation_CB = approximation;
  return controls;
}

/// Nests the drawing and checks the result with the tests' own geometry;
/// returns the closest distance of two placed shapes.
double CheckFaultCase(const TFaultCase& c, bool exactDistance) {
  SCOPED_TRACE(std::string(c.name) + (exactDistance ? ", exact distance" : ""));
  TNestEngineState state;
  TSilentHost host;
  std::istringstream in(c.drawing);
  LoadAIStream(state, in, c.drawing.size(), host);
  EXPECT_GT(state.NestShapes.Count, 1);
  if (c.container != 0) state.NestShapes.Shape[c.container].UserAttr |= UserAttrContainer;
  TRunOptions options{17};
  options.ExactDistance = exactDistance;
  EXPECT_TRUE(RunNest(state, host, c.controls, BuiltInLanguageTables(), options));
  EXPECT_FALSE(state.NestError) << "stage " << state.NestErrorStage;
  int placed = 0;
  for (int i = 1; i <= state.NestShapes.Count; ++i) placed += state.NestShapes.Shape[i].Place.placed ? 1 : 0;
  EXPECT_GT(placed, 1);
  const double distance = state.NestParams.MinDistance;
  const test::TSoundness rules = exactDistance
                                     ? test::TSoundness{distance - 0.25, 0.0}
                                     : test::TSoundness{distance / 2, 1.0};
  return test::ExpectSoundPlacements(state, rules);
}

/// A group of a bar and a ring, and an octagon that the raster lets close around the ring.
std::string BarRingAndOctagon() {
  TDrawingText d;
  d.Line("u");
  d.Rectangle(0, 0, 20, 204);
  d.Line("f");
  d.Ring(80, 100, 40, 25);
  d.Line("U");
  d.Polygon(300, 100, 55, 8);
  d.Line("f");
  return d.Text();
}

/// A 300 mm square with a 20 mm hole, then five 100 mm squares.
std::string HoledContainer() {
  TDrawingText d;
  d.Line("*u");
  d.Rectangle(0, 0, 300, 300);
  d.Line("f");
  d.Rectangle(140, 140, 20, 20);
  d.Line("f");
  d.Line("*U");
  for (int k = 0; k < 5; ++k) {
    d.Rectangle(400 + 110 * k, 0, 100, 100);
    d.Line("f");
  }
  return d.Text();
}

/// A group of a 200 mm plate and a 140 mm label painted on it, then small squares.
std::string PlateWithLabel() {
  TDrawingText d;
  d.Line("u");
  d.Rectangle(0, 0, 200, 200);
  d.Line("f");
  d.Rectangle(30, 30, 140, 140);
  d.Line("f");
  d.Line("U");
  for (int k = 0; k < 40; ++k) {
    d.Rectangle(300 + 25 * (k % 10), 25 * (k / 10), 20, 20);
    d.Line("f");
  }
  return d.Text();
}

/// Rings and small discs and octagons: counters that boxes and bridges fill badly.
std::string RingsAndDiscs(double scale) {
  TDrawingText d;
  for (int k = 0; k < 6; ++k) d.Ring(100 * k * scale, 0, 40 * scale, 28 * scale);
  for (int k = 0; k < 10; ++k) {
    d.Circle(60 * k * scale, 200 * scale, 9 * scale);
    d.Line("f");
    d.Polygon(60 * k * scale, 300 * scale, 20 * scale, 8);
    d.Line("f");
  }
  return d.Text();
}

const std::vector<TFaultCase>& FaultCases() {
  static const std::vector<TFaultCase> cases = {
      {"an octagon around a group's ring", BarRingAndOctagon(), Controls(162, 800, 5, 3)},
      {"a container with a hole", HoledContainer(), Controls(1000, 1000, 5), 1},
      {"a plate with its label", PlateWithLabel(), Controls(400, 1000, 1)},
      {"Middle on rings", RingsAndDiscs(1), Controls(500, 2000, 3, 0, 2)},
      {"distance 1", RingsAndDiscs(0.5), Controls(200, 1000, 1, 3)},
      {"distance 100", RingsAndDiscs(0.5), Controls(600, 4000, 100)},
      {"distance 50", RingsAndDiscs(0.5), Controls(400, 3000, 50)},
  };
  return cases;
}

TEST(OutlineCheck, EachFaultFamilyNestsSoundlyByDefault) {
  for (const TFaultCase& c : FaultCases()) (void)CheckFaultCase(c, false);
}

TEST(OutlineCheck, EachFaultFamilyKeepsTheAskedDistanceWithExactDistance) {
  for (const TFaultCase& c : FaultCases()) {
    const double closest = CheckFaultCase(c, true);
    EXPECT_GE(closest, c.controls.Distance - 0.25 - test::SamplingSlack) << c.name;
  }
}

}  // namespace
}  // namespace rirezod
