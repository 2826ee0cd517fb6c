// The saved result is also a PostScript page: Ghostscript renders it, and the
// PDF that ps2pdf makes of it, with the objects filled in their colours at
// their nested places and holes left open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <iterator>
#include <string>
#include <vector>

#include "ResultFixtures.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

namespace fs = std::filesystem;

constexpr double kPointToMillimetre = 0.352777777777;

struct TRgb {
  int r, g, b;
};

/// A binary portable pixmap as Ghostscript's ppmraw device writes it.
struct TPixmap {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bytes;

  [[nodiscard]] TRgb At(int x, int y) const {
    const std::size_t k = 3 * (static_cast<std::size_t>(y) * width + x);
    return {bytes.at(k), bytes.at(k + 1), bytes.at(k + 2)};
  }
};

/// The next number of a pixmap's header, passing over blanks and comments.
int HeaderNumber(std::istream& in) {
  while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
  int number = 0;
  in >> number;
  return number;
}

TPixmap ReadPixmap(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string magic(2, ' ');
  in.read(magic.data(), 2);
  TPixmap pixmap;
  pixmap.width = HeaderNumber(in);
  pixmap.height = HeaderNumber(in);
  const int maximum = HeaderNumber(in);
  in.get();  // the single blank after the header
  if (magic != "P6" || maximum != 255) return {};
  pixmap.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (pixmap.bytes.size() != 3u * pixmap.width * pixmap.height) return {};
  return pixmap;
}

bool RunCommand(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

/// Renders `page` (PostScript or PDF) at 72 dpi, one pixel per point.
TPixmap Render(const fs::path& page, const fs::path& pixmap) {
  if (!RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -sOutputFile='" +
           pixmap.string() + "' '" + page.string() + "'")) {
    return {};
  }
  return ReadPixmap(pixmap);
}

/// The sheet at (-120, 0) of 100 × 60 mm holds a red ring, 30 mm square
/// with a 10 mm square hole, as drawn at cell (25, 30), and a blue 40 × 10 mm
/// bar turned upright at cell (70, 30).
TNestEngineState RingAndBar() {
  std::vector<std::string> lines{"1 0 0 Xa", "*u"};
  for (const auto& square : {std::vector<TBezierNode>{{0, 0}, {30, 0}, {30, 30}, {0, 30}},
                             std::vector<TBezierNode>{{10, 10}, {20, 10}, {20, 20}, {10, 20}}}) {
    for (const std::string& line : test::PolygonPath(square)) lines.push_back(line);
  }
  lines.insert(lines.end(), {"*U", "0 0 1 Xa"});
  for (const std::string& line : test::PolygonPath({{50, 0}, {90, 0}, {90, 10}, {50, 10}})) {
    lines.push_back(line);
  }
  TNestEngineState state = test::ReadForSaving(lines);
  state.NestParams.MediaWidth = 100;
  state.NestParams.MediaHeight = 60;
  test::AddSheet(state, {-120, 0});
  test::PlaceAt(state, 1, 1, 25, 30);
  test::PlaceAt(state, 2, 1, 70, 30, 90);
  return state;
}

class RenderedResult : public ::testing::TestWithParam<bool> {};

TEST_P(RenderedResult, ShowsTheObjectsFilledAtTheirPlacesOnAPageOfTheSheet) {
  if (!RunCommand("gs --version")) GTEST_SKIP() << "Ghostscript is not installed";
  const bool throughPdf = GetParam();
  const test::TTempFolder folder;
  const fs::path saved = folder.Path() / "result.ai";
  test::TRecordingHost host;
  ASSERT_TRUE(SaveResultAsAI(RingAndBar(), saved, host));
  fs::path page = saved;
  if (throughPdf) {
    page = folder.Path() / "result.pdf";
    ASSERT_TRUE(RunCommand("ps2pdf '" + saved.string() + "' '" + page.string() + "'"));
  }
  const TPixmap pixmap = Render(page, folder.Path() / "result.ppm");

  // The page is the sheet, from -120 to -20 mm by 0 to 60 mm, in whole points.
  const double left = std::floor(-120 / kPointToMillimetre);
  const double top = std::ceil(60 / kPointToMillimetre);
  ASSERT_EQ(pixmap.width, std::ceil(-20 / kPointToMillimetre) - left);
  ASSERT_EQ(pixmap.height, top);
  const auto pixel = [&](double x, double y) {
    return pixmap.At(static_cast<int>(x / kPointToMillimetre - left),
                     static_cast<int>(top - y / kPointToMillimetre));
  };
  struct TProbe {
    const char* where;
    double x, y;  ///< mm in the layout
    TRgb colour;
  };
  const TRgb white{255, 255, 255}, red{255, 0, 0}, blue{0, 0, 255};
  const TProbe probes[] = {
      {"the ring's left side", -105, 30, red},
      {"the ring's top side", -95, 42, red},
      {"the ring's hole", -95, 30, white},
      {"the sheet beside the ring", -115, 5, white},
      {"the upright bar's top", -50, 47, blue},
      {"the upright bar's bottom", -50, 13, blue},
      {"where the bar would lie unturned, left", -65, 30, white},
      {"where the bar would lie unturned, right", -35, 30, white},
  };
  for (const TProbe& probe : probes) {
    SCOPED_TRACE(probe.where);
    const TRgb found = pixel(probe.x, probe.y);
    // The renderer may map a channel written as (C + 0.5) / 255 to C + 1.
    EXPECT_NEAR(found.r, probe.colour.r, 1);
    EXPECT_NEAR(found.g, probe.colour.g, 1);
    EXPECT_NEAR(found.b, probe.colour.b, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Ghostscript, RenderedResult, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "ThroughPs2pdf" : "Directly";
                         });

}  // namespace
}  // namespace rirezod
