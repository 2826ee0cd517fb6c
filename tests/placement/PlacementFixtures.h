// Hand-built prepared shapes and engine states for the placement's tests:
// polygons in whole millimetres about the shape's centre, in the form the
// preparation leaves them (polar nodes, candidate rotations with their
// rectangles, characteristic points).
#pragma once

#include <vector>

#include "model/NestTypesAndVars.h"
#include "model/PlacedOutlines.h"

namespace rirezod::test {

using TPolygon = std::vector<TNestNodeSimple>;

/// A prepared shape whose subpaths are `subpaths` (cells about the centre at
/// angle 0) with `rotations` candidate angles at even steps over a full turn.
/// Rotating it back to angle 0 gives exactly the given cells.
[[nodiscard]] TNestOneRec PreparedShape(const std::vector<TPolygon>& subpaths, int rotations = 1);

/// A closed axis-parallel rectangle from (−w/2, −h/2) to (w/2, h/2) (w, h even).
[[nodiscard]] TPolygon RectanglePolygon(int width, int height);

/// PreparedShape of one RectanglePolygon.
[[nodiscard]] TNestOneRec PreparedRectangle(int width, int height, int rotations = 1);

/// `count` squares, the k-th (1-based) with side `first` + 2·(k − 1).
[[nodiscard]] std::vector<TNestOneRec> GrowingSquares(int count, int first);

/// An engine state holding `shapes` (1-based) in one colour group, with media
/// of `width` × `height`, minimum distance `distance` and the window's defaults
/// for the rest; no sheet yet.
[[nodiscard]] TNestEngineState PlacementState(std::vector<TNestOneRec> shapes, int width,
                                              int height, int distance = 5);

/// Replaces the colour groups by `groups` (shape indices, in nesting order).
void SetColorGroups(TNestEngineState& state, const std::vector<std::vector<int>>& groups);

/// The indices of the placed shapes, ascending.
[[nodiscard]] std::vector<int> PlacedShapes(const TNestEngineState& state);

/// A placed shape's rectangle on its sheet, in absolute cells.
[[nodiscard]] TNestRectInt PlacedRect(const TNestOneRec& shape);

/// An outline area of `paths` (outline units) with its boxes and deep point.
[[nodiscard]] TOutlineArea MeasuredArea(ClipperLib::Paths paths);

/// `local` (outline units about a centre) turned by `turn` radians, the
/// centre on (x, y) mm, each vertex rounded to the unit: worked out here
/// apart from the engine's own placing, so tests can check it.
[[nodiscard]] ClipperLib::Paths TurnedRings(const ClipperLib::Paths& local, double turn, Integer x,
                                            Integer y);

/// The rectangle [left, right] × [bottom, top] (outline units), counterclockwise.
[[nodiscard]] ClipperLib::Path Rectangle(ClipperLib::cInt left, ClipperLib::cInt bottom,
                                         ClipperLib::cInt right, ClipperLib::cInt top);

/// `ring` run the other way round: a hole, for a counterclockwise ring.
[[nodiscard]] ClipperLib::Path Reversed(ClipperLib::Path ring);

/// The area that both non-zero fills cover, as the clipping measures it.
[[nodiscard]] double OverlapArea(const ClipperLib::Paths& a, const ClipperLib::Paths& b);

/// The rings of `area`, as the deep point's disk test takes them.
[[nodiscard]] std::vector<const ClipperLib::Path*> RingsOf(const TOutlineArea& area);

/// Marks cells [x0, x1] × [y0, y1] of `sheet` occupied.
void Occupy(TBooleanMatrix& sheet, int x0, int y0, int x1, int y1);

}  // namespace rirezod::test
