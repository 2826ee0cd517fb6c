#include "ExampleSets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "ExampleLetters.h"

namespace rirezod::examples {
namespace {

/// Millimetres in points.
double Mm(double millimetres) { return millimetres * 72 / 25.4; }

/// Where every drawing begins: 10 mm from the art board's origin.
const TPoint kOrigin{Mm(10), Mm(10)};

/// SplitMix64: the same numbers on every platform and compiler, which the
/// standard library's distributions do not promise.
class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  /// A number in [from, to).
  double Between(double from, double to) {
    return from + (to - from) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
  }
  /// An index in [0, count).
  std::size_t Index(std::size_t count) { return static_cast<std::size_t>(Next() % count); }

 private:
  std::uint64_t state_;
};

/// Lays objects out in rows from the lower left, `gap` apart, starting a new
/// row above when the next object would pass `width`.
class TRows {
 public:
  TRows(double width, double gap) : width_(width), gap_(gap) {}

  /// The object moved to the next free place.
  TExampleObject Place(const TExampleObject& object) {
    const TBox box = object.Box();
    if (x_ > 0 && x_ + box.Width() > width_) {
      y_ += rowHeight_ + gap_;
      x_ = 0;
      rowHeight_ = 0;
    }
    const TExampleObject placed =
        object.Moved({kOrigin.X + x_ - box.Left, kOrigin.Y + y_ - box.Bottom});
    x_ += box.Width() + gap_;
    rowHeight_ = std::max(rowHeight_, box.Height());
    return placed;
  }

 private:
  double width_;
  double gap_;
  double x_ = 0;
  double y_ = 0;
  double rowHeight_ = 0;
};

/// One letter as an object of its own: a compound path when it has counters.
TExampleObject Letter(char letter, double height, const TColour& colour) {
  return FilledShape(LetterContours(letter, height, {0, 0}), colour);
}

/// A word as a group of its letters, set on one baseline.
TExampleObject Word(std::string_view word, double height, const TColour& colour) {
  std::vector<TExampleObject> letters;
  double x = 0;
  for (char letter : word) {
    letters.push_back(FilledShape(LetterContours(letter, height, {x, 0}), colour));
    x += LetterAdvance(letter, height);
  }
  return Group(std::move(letters));
}

TSubpath RoundedRectangle(double width, double height, double radius) {
  return RoundedPolygon(
      {{{0, 0}, radius}, {{width, 0}, radius}, {{width, height}, radius}, {{0, height}, radius}});
}

/// A logo: a rounded plate with a label centred on it, as one group. The label
/// is a group of its letters, or, with `labelAsOnePath`, one compound path
/// holding every letter's contours.
TExampleObject Logo(std::string_view label, double plateWidth, double plateHeight,
                    const TColour& plate, const TColour& ink, bool labelAsOnePath) {
  const double letterHeight = plateHeight * 0.45;
  const TPoint at{(plateWidth - WordWidth(label, letterHeight)) / 2,
                  (plateHeight - letterHeight) / 2};
  const TExampleObject word = Word(label, letterHeight, ink).Moved(at);
  TExampleObject text = word;
  if (labelAsOnePath) {
    std::vector<TSubpath> contours;
    for (const TExampleObject& letter : word.Members) {
      contours.insert(contours.end(), letter.Subpaths.begin(), letter.Subpaths.end());
    }
    text = FilledShape(std::move(contours), ink);
  }
  return Group(
      {FilledPath(RoundedRectangle(plateWidth, plateHeight, plateHeight / 5), plate), text});
}

/// The simple shapes of a sign shop, about `size` points across.
enum class TShapeKind {
  Rectangle,
  RoundedRectangle,
  Circle,
  Ellipse,
  Triangle,
  Hexagon,
  Star,
  Ring,
  Frame
};
constexpr std::array kShapeKinds = {
    TShapeKind::Rectangle, TShapeKind::RoundedRectangle, TShapeKind::Circle, TShapeKind::Ellipse,
    TShapeKind::Triangle,  TShapeKind::Hexagon,          TShapeKind::Star,   TShapeKind::Ring,
    TShapeKind::Frame};

std::vector<TSubpath> ShapeContours(TShapeKind kind, double size, TRandom& random) {
  const double aspect = random.Between(0.4, 1.0);
  const TPoint centre{size / 2, size / 2};
  switch (kind) {
    case TShapeKind::Rectangle: return {RoundedRectangle(size, size * aspect, 0)};
    case TShapeKind::RoundedRectangle:
      return {RoundedRectangle(size, size * aspect, size * aspect / 6)};
    case TShapeKind::Circle: return {Ellipse(centre, size / 2, size / 2)};
    case TShapeKind::Ellipse: return {Ellipse(centre, size / 2, size * aspect / 2)};
    case TShapeKind::Triangle: return {Star(centre, 3, size / 2, size / 4, std::numbers::pi / 2)};
    case TShapeKind::Hexagon: return {Star(centre, 6, size / 2, size / 2 * 0.8660254037844386, 0)};
    case TShapeKind::Star: {
      const int tips = 5 + static_cast<int>(random.Index(4));
      return {Star(centre, tips, size / 2, size * random.Between(0.2, 0.32), std::numbers::pi / 2)};
    }
    case TShapeKind::Ring:
      return {Ellipse(centre, size / 2, size / 2),
              Oriented(Ellipse(centre, size * aspect * 0.35, size * aspect * 0.35), false)};
    case TShapeKind::Frame: {
      const double band = size * 0.12;
      return {RoundedRectangle(size, size * aspect, band),
              Oriented(
                  Transformed(RoundedRectangle(size - 2 * band, size * aspect - 2 * band, band / 2),
                              1, {band, band}),
                  false)};
    }
  }
  return {};
}

/// A fixed palette of vinyl colours in the file's three colour models.
std::vector<TColour> Palette() {
  return {Cmyk(0, 0.9, 0.85, 0), Rgb(0.1, 0.3, 0.75),   Grey(0.15),
          Cmyk(0, 0.15, 1, 0),   Rgb(0.05, 0.55, 0.25), Cmyk(0.6, 0, 0, 0)};
}

TExampleObject RandomShape(TRandom& random, double fromMm, double toMm, const TColour& colour) {
  const TShapeKind kind = kShapeKinds[random.Index(kShapeKinds.size())];
  return FilledShape(ShapeContours(kind, Mm(random.Between(fromMm, toMm)), random), colour);
}

}  // namespace

TExampleDrawing SignJob() {
  const std::vector<TColour> palette = Palette();
  TExampleDrawing drawing{"sign-job.ai", {}, {}};
  TRows rows(Mm(1200), Mm(15));
  for (char letter : std::string_view("BAKERY")) {
    drawing.Objects.push_back(rows.Place(Letter(letter, Mm(150), palette[0])));
  }
  for (char letter : std::string_view("OPENDAILY")) {
    drawing.Objects.push_back(rows.Place(Letter(letter, Mm(60), palette[1])));
  }
  drawing.Objects.push_back(
      rows.Place(Logo("PIZZA", Mm(300), Mm(110), palette[2], palette[3], true)));
  drawing.Objects.push_back(rows.Place(Logo("RB", Mm(160), Mm(90), palette[4], Grey(0), false)));
  return drawing;
}

TExampleDrawing Shapes() {
  const std::vector<TColour> palette = Palette();
  TExampleDrawing drawing{"shapes.ai", {}, {}};
  TRows rows(Mm(1000), Mm(10));
  // Three shapes of known area: a five-tip star of radii 100 and 40 mm, a
  // rectangle of 120 × 50 mm and an ellipse of 80 × 30 mm.
  drawing.Objects.push_back(rows.Place(
      FilledPath(Star({Mm(100), Mm(100)}, 5, Mm(100), Mm(40), std::numbers::pi / 2), palette[0])));
  drawing.Objects.push_back(
      rows.Place(FilledPath(RoundedRectangle(Mm(120), Mm(50), 0), palette[1])));
  drawing.Objects.push_back(
      rows.Place(FilledPath(Ellipse({Mm(40), Mm(15)}, Mm(40), Mm(15)), palette[2])));
  TRandom random(11);
  for (int i = 0; i < 57; ++i) {
    drawing.Objects.push_back(rows.Place(RandomShape(random, 20, 120, palette[random.Index(4)])));
  }
  return drawing;
}

TExampleDrawing Mixed() {
  constexpr std::array<std::string_view, 20> words = {
      "OPEN",  "SALE",  "EXIT",   "PIZZA",  "HOTEL",  "TAXI", "CAFE",  "DELI",   "PARK",  "STOP",
      "BOOKS", "FRESH", "MARKET", "DENTAL", "SNACKS", "TOYS", "VIDEO", "BEAUTY", "SUSHI", "KEBAB"};
  const std::vector<TColour> palette = Palette();
  TRandom random(7);
  const auto colour = [&] { return palette[random.Index(5)]; };
  std::vector<TExampleObject> objects;
  // One draw per statement: the order in which a call's arguments are
  // evaluated differs between compilers, and so would the drawing.
  for (int i = 0; i < 100; ++i) {
    const char letter = LetterSet[random.Index(LetterSet.size())];
    const double height = Mm(random.Between(30, 120));
    objects.push_back(Letter(letter, height, colour()));
  }
  for (int i = 0; i < 30; ++i) {
    const std::string_view word = words[random.Index(words.size())];
    const double height = Mm(random.Between(25, 60));
    objects.push_back(Word(word, height, colour()));
  }
  for (int i = 0; i < 10; ++i) {
    const std::string_view label = words[random.Index(words.size())];
    const double width = Mm(random.Between(120, 220));
    const double height = width * random.Between(0.35, 0.5);
    objects.push_back(Logo(label, width, height, palette[5], colour(), false));
  }
  for (int i = 0; i < 154; ++i) objects.push_back(RandomShape(random, 15, 150, colour()));
  const std::array strokes = {Cmyk(0, 0, 0, 1), Rgb(0.8, 0.1, 0.1), Grey(0.4)};
  for (int i = 0; i < 6; ++i) {
    objects.push_back(
        StrokedPath(Wave({0, 0}, Mm(random.Between(80, 300)), Mm(10), 3 + i), strokes[i % 3]));
  }
  // Fisher-Yates with our own numbers, so that the kinds come mixed.
  for (std::size_t i = objects.size() - 1; i > 0; --i) {
    std::swap(objects[i], objects[random.Index(i + 1)]);
  }

  TExampleDrawing drawing{"mixed.ai", {}, {}};
  TRows rows(Mm(1500), Mm(10));
  for (const TExampleObject& object : objects) drawing.Objects.push_back(rows.Place(object));
  for (int i = 0; i < 4; ++i)
    drawing.HiddenObjects.push_back(rows.Place(RandomShape(random, 30, 60, colour())));
  return drawing;
}

std::span<const TExampleFile> ExampleFiles() {
  static constexpr TExampleFile files[] = {
      {"sign-job.ai", SignJob}, {"shapes.ai", Shapes}, {"mixed.ai", Mixed}};
  return files;
}

}  // namespace rirezod::examples
