// The filled area of a shape, measured on its flattened outline.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Sets Original.Scale to the shape's filled area in mm²: over the closed
/// subpaths (Attr bit 0x01) of more than two nodes, the absolute shoelace area
/// of each (nodes in 1/10000 mm, absolute or about the centre; a closed subpath
/// repeats its first node at the end, so no closing term is added), added when
/// Attr bit 0x100 is set and subtracted when it is clear. Open subpaths add
/// nothing. Sets IsRectangle when the area fills more than 95 % of
/// Original.Width × Original.Height or that box is empty, clears it when the
/// ratio cannot be computed (a box or ratio that is not finite), and leaves it
/// as it is otherwise.
void MeasureArea(TNestOneRec& shape);

}  // namespace rirezod
