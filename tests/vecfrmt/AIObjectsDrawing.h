// A generated drawing of many objects of every kind the reader groups, with
// what each object must become, for loads whose shapes are built in batches.
#pragma once

#include <string>
#include <vector>

#include "model/NestTypesAndVars.h"

namespace rirezod::test {

/// What one object of the drawing must become.
struct TExpectedShape {
  std::vector<Integer> Members;  ///< the member of each Bézier subpath
  Integer Color = 0;
  Double FirstX = 0;  ///< the first node of the first subpath, mm
};

struct TObjectsDrawing {
  std::string Text;
  std::vector<TExpectedShape> Shapes;
  TNestRect Bounds;  ///< the drawing's, set by its last object
};

/// `count` objects in turn: a path of its own, a group of a path, a
/// compound path of two subpaths and a stroked path, a compound path of two
/// subpaths, and a path after one on a hidden layer; object `bigGroup` is a
/// group of 30 paths of 1000 points each. Fill colours change from object
/// to object; the last object lies far out and sets the drawing's bounds.
[[nodiscard]] TObjectsDrawing ObjectsDrawing(int count, int bigGroup);

}  // namespace rirezod::test
