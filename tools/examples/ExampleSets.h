// The project's sample drawings: a small sign job, a sheet of simple shapes
// and a mixed job of a few hundred objects.
#pragma once

#include <span>

#include "ExampleDrawing.h"

namespace rirezod::examples {

/// Cut letters and two logos: the word "BAKERY" 150 mm high and "OPEN DAILY"
/// 60 mm high, one object per letter (A, B, D, O, P, R as compound paths with
/// their counters), and two logos, each a group of a plate and a label.
[[nodiscard]] TExampleDrawing SignJob();

/// Rectangles, rounded rectangles, circles, ellipses, triangles, hexagons,
/// stars and rings; the first three are a star, a rectangle and an ellipse of
/// known sizes.
[[nodiscard]] TExampleDrawing Shapes();

/// A few hundred objects of every kind: single letters, words as groups,
/// logos as a group inside a group, shapes and rings, open stroked lines, and
/// a hidden layer.
[[nodiscard]] TExampleDrawing Mixed();

struct TExampleFile {
  const char* Name;  ///< the file name in examples/
  TExampleDrawing (*Make)();
};

/// Every sample drawing with its file name.
[[nodiscard]] std::span<const TExampleFile> ExampleFiles();

}  // namespace rirezod::examples
