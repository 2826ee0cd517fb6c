// A sample drawing as objects, and its text as an Illustrator 8 file: one
// operator per line after its operands, single blanks, line feeds, a plain
// header, empty prolog and setup, one visible layer and optionally a hidden one.
#pragma once

#include <string>
#include <vector>

#include "ExamplePath.h"

namespace rirezod::examples {

/// A paint colour in one of the file's colour models, channels 0..1.
struct TColour {
  enum class TModel { Grey, Cmyk, Rgb };
  TModel Model = TModel::Grey;
  std::vector<double> Channels;  ///< 1, 4 or 3 values
};

[[nodiscard]] TColour Grey(double level);
[[nodiscard]] TColour Cmyk(double c, double m, double y, double k);
[[nodiscard]] TColour Rgb(double r, double g, double b);

/// One object of a drawing: a painted path, a compound path (an outline and
/// its holes, one colour), or a group of objects.
struct TExampleObject {
  enum class TKind { Path, Compound, Group };
  TKind Kind = TKind::Path;
  TColour Colour;  ///< Path and Compound
  bool Stroked = false;  ///< painted with the stroke colour ("S"), not filled
  std::vector<TSubpath> Subpaths;  ///< Path: one; Compound: several
  std::vector<TExampleObject> Members;  ///< Group

  /// The extent of every subpath, control points included.
  [[nodiscard]] TBox Box() const;
  /// The same object moved by `offset` points.
  [[nodiscard]] TExampleObject Moved(TPoint offset) const;
};

[[nodiscard]] TExampleObject FilledPath(TSubpath subpath, TColour colour);
[[nodiscard]] TExampleObject StrokedPath(TSubpath subpath, TColour colour);
/// A path for one subpath, a compound path for several.
[[nodiscard]] TExampleObject FilledShape(std::vector<TSubpath> subpaths, TColour colour);
[[nodiscard]] TExampleObject Group(std::vector<TExampleObject> members);

struct TExampleDrawing {
  std::string Title;  ///< the file name, for the header
  std::vector<TExampleObject> Objects;  ///< on the visible layer
  std::vector<TExampleObject> HiddenObjects;  ///< on a hidden layer, which a reader drops
};

/// The drawing as an Illustrator 8 file. Coordinates are written with three
/// decimals, so the same drawing always gives the same text.
[[nodiscard]] std::string DrawingText(const TExampleDrawing& drawing);

}  // namespace rirezod::examples
