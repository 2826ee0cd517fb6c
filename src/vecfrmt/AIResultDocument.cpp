#include "vecfrmt/AIResultDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "vecfrmt/AIPaths.h"
#include "vecfrmt/AIProlog.h"

namespace rirezod {
namespace {

/// Four decimals of a point put the written value within 0.18 of the half
/// unit aimed at, well inside the reader's truncation.
constexpr int kPointDecimals = 4;
constexpr int kColourDecimals = 6;

void AppendFixed(std::string& text, double value, int decimals) {
  char buffer[64];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  text.append(buffer, result.ptr);
}

/// The value written for a coordinate of `units` 1/10000 mm: half a unit
/// further from zero, in points, so that the reader's truncation toward zero
/// lands on `units` again.
double WrittenPoints(Integer units) {
  const double half = units > 0 ? 0.5 : units < 0 ? -0.5 : 0;
  return (units + half) / 10000 / PointToMillimetre;
}

/// A colour channel 0..255 as the reader's "Xa" operand.
double ChannelValue(int channel) { return channel >= 255 ? 1.0 : (channel + 0.5) / 255; }

/// The page in points: the extent of everything written.
struct TPageBox {
  double Left = EmptyRectLimit;
  double Right = -EmptyRectLimit;
  double Bottom = EmptyRectLimit;
  double Top = -EmptyRectLimit;

  void Add(double x, double y) {
    Left = std::min(Left, x);
    Right = std::max(Right, x);
    Bottom = std::min(Bottom, y);
    Top = std::max(Top, y);
  }
  void AddMillimetres(const TNestRect& rect) {
    Add(rect.Left / PointToMillimetre, rect.Bottom / PointToMillimetre);
    Add(rect.Right / PointToMillimetre, rect.Top / PointToMillimetre);
  }
  [[nodiscard]] bool Empty() const { return Left > Right; }
};

TPageBox LayoutPage(const TAIResultLayout& layout, const TNestRect& emptyPage) {
  TPageBox page;
  for (const TNestRect& sheet : layout.Sheets) page.AddMillimetres(sheet);
  for (const TAIResultObject& object : layout.Objects) {
    for (const TAIResultSubpath& subpath : object.Subpaths) {
      for (const TAIPoint& point : subpath.Points) {
        page.Add(WrittenPoints(point.X), WrittenPoints(point.Y));
      }
    }
  }
  if (page.Empty() && emptyPage.Left <= emptyPage.Right) page.AddMillimetres(emptyPage);
  if (page.Empty()) page.Add(0, 0);
  return page;
}

/// The page in whole points, never narrower or lower than one point.
struct TWholePage {
  long long Left, Bottom, Right, Top;
};

TWholePage WholePage(const TPageBox& page) {
  TWholePage whole{static_cast<long long>(std::floor(page.Left)),
                   static_cast<long long>(std::floor(page.Bottom)),
                   static_cast<long long>(std::ceil(page.Right)),
                   static_cast<long long>(std::ceil(page.Top))};
  whole.Right = std::max(whole.Right, whole.Left + 1);
  whole.Top = std::max(whole.Top, whole.Bottom + 1);
  return whole;
}

std::string Header(const TPageBox& page, const TWholePage& whole) {
  std::string text = "%!PS-Adobe-3.0\n%%Creator: RI rirezod\n%%BoundingBox: ";
  for (long long value : {whole.Left, whole.Bottom, whole.Right}) text += std::to_string(value) + " ";
  text += std::to_string(whole.Top) + "\n%%HiResBoundingBox:";
  for (double value : {page.Left, page.Bottom, page.Right, page.Top}) {
    text += " ";
    AppendFixed(text, value, kPointDecimals);
  }
  text += "\n%%LanguageLevel: 2\n%%Pages: 1\n%%DocumentData: Clean7Bit\n%AI5_NumLayers: 1\n"
          "%%EndComments\n";
  return text;
}

/// Opens the prolog's procedures and puts the layout's lower-left corner at
/// the page's corner.
std::string Setup(const TWholePage& whole) {
  return "%%BeginSetup\n" + std::string(AIPrologDictionary) + " begin\n<< /PageSize [" +
         std::to_string(whole.Right - whole.Left) + " " + std::to_string(whole.Top - whole.Bottom) +
         "] >> setpagedevice\n" + std::to_string(-whole.Left) + " " + std::to_string(-whole.Bottom) +
         " translate\n%%EndSetup\n";
}

void AppendPoint(std::string& text, const TAIPoint& point) {
  AppendFixed(text, WrittenPoints(point.X), kPointDecimals);
  text += ' ';
  AppendFixed(text, WrittenPoints(point.Y), kPointDecimals);
}

void AppendColour(std::string& text, Integer color) {
  for (int shift : {0, 8, 16}) {
    AppendFixed(text, ChannelValue((color >> shift) & 0xFF), kColourDecimals);
    text += ' ';
  }
  text += "Xa\n";
}

/// "m" at the start point, one "c" per segment, and the fill operator: "f"
/// (close and fill) for a closed subpath, "F" for an open one.
void AppendSubpath(std::string& text, const TAIResultSubpath& subpath) {
  const std::vector<TAIPoint>& points = subpath.Points;
  if (points.empty()) return;
  AppendPoint(text, points[0]);
  text += " m\n";
  for (std::size_t s = 1; s + 2 < points.size(); s += 3) {
    for (std::size_t k = s; k < s + 3; ++k) {
      AppendPoint(text, points[k]);
      text += k < s + 2 ? " " : " c\n";
    }
  }
  text += subpath.Closed ? "f\n" : "F\n";
}

/// One shape as a compound path, so that the reader makes one shape of all
/// its subpaths and a renderer shows its holes.
std::string ObjectText(const TAIResultObject& object) {
  std::string text = "*u\n";
  AppendColour(text, object.Color);
  for (const TAIResultSubpath& subpath : object.Subpaths) AppendSubpath(text, subpath);
  text += "*U\n";
  return text;
}

}  // namespace

void WriteResultDocument(const TAIResultLayout& layout, const TNestRect& emptyPage,
                         const TAITextSink& sink) {
  const TPageBox page = LayoutPage(layout, emptyPage);
  const TWholePage whole = WholePage(page);
  sink(Header(page, whole));
  sink(AIResultProlog());
  sink(Setup(whole));
  sink("%%Page: 1 1\n%AI5_BeginLayer\n1 1 1 1 0 0 0 79 128 255 Lb\n(Nested) Ln\n");
  for (const TAIResultObject& object : layout.Objects) sink(ObjectText(object));
  sink("LB\n%AI5_EndLayer--\nshowpage\n%%PageTrailer\n%%Trailer\nend\n%%EOF\n");
}

}  // namespace rirezod
