// Hand-built shapes for the preparation tests: outlines as the reader and the
// outline selection leave them, in millimetres.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "model/NestTypesAndVars.h"

namespace rirezod::test {

/// A rectangle subpath (Attr 257, closed and positive) given by its Rect.
TNestSbpOneRec RectangleSubpath(double left, double right, double bottom, double top);

/// A closed positive Bézier subpath (Attr 273) through the points, joined by
/// straight segments (control points on the segment ends).
TNestSbpOneRec PolygonSubpath(std::initializer_list<TBezierNode> corners);

/// A shape whose working outline is `subpaths`, with its box and centre in
/// Original, as the reader's finishing pass sets them.
TNestOneRec ShapeOf(std::vector<TNestSbpOneRec> subpaths, TNestRect box);

/// A shape of one rectangle subpath, `width` along x and `height` along y,
/// its lower-left corner at (left, bottom).
TNestOneRec RectangleShape(double width, double height, double left = 0, double bottom = 0);

/// An engine state holding the shapes as shapes 1..n, with the window's default
/// run parameters (minimum distance 5, automatic rotation, no colour groups).
TNestEngineState StateWith(std::vector<TNestOneRec> shapes);

/// Prepares one shape alone with the given parameters and returns it.
TNestOneRec Prepared(TNestOneRec shape, const TNestParams& params);

/// The window's default run parameters.
TNestParams DefaultParams();

/// The nodes of a subpath as (x, y) pairs, for comparisons.
std::vector<std::pair<Integer, Integer>> Points(const TNestSbpOneRec& subpath);

}  // namespace rirezod::test
