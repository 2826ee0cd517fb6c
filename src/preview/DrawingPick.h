// Which object of the drawing view lies under the pointer: the inverse of the
// view's mapping, each object's bounding rectangle, and the nearest start
// point of its subpaths.
#pragma once

#include "model/NestTypesAndVars.h"
#include "preview/PreviewViewState.h"

namespace rirezod {

/// The point of the drawing, in millimetres, under pixel (mouseX, mouseY) of
/// the drawing view as it was drawn last (view.DrawingRect, zoom and pan; a
/// drag in progress is not counted).
[[nodiscard]] TBezierNode DrawingPointAt(const TDrawingBounds& bounds,
                                         const TDrawingViewState& view, int mouseX, int mouseY);

/// The 1-based index of the shape picked at pixel (mouseX, mouseY), 0 for
/// none. Only shapes whose whole-object rectangle holds the point (edges
/// included) take part; of those, the one with a subpath start point nearest
/// to it wins, the lower index on a tie. A shape without Bézier subpaths is
/// never picked.
[[nodiscard]] int PickShape(const TNestEngineState& state, const TDrawingViewState& view,
                            int mouseX, int mouseY);

}  // namespace rirezod
