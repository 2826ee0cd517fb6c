// The drawing view: every loaded object at its place in the drawing, with a
// marker that tells its attributes at a glance.
#pragma once

#include <QImage>

#include "model/NestTypesAndVars.h"
#include "preview/PreviewViewState.h"

namespace rirezod {

/// Redraws the whole drawing view onto `canvas`: a white background framed in
/// black, then every shape of state.NestShapes from its Bézier outline as read,
/// in its PreviewColor, with its attribute marker on the first point. While
/// view.DrawingDragging is set each shape is drawn only as its dashed bounding
/// rectangle, unsmoothed, so the view follows the pointer cheaply.
///
/// While `fileBusy` is set nothing is drawn and nothing changes, so a
/// half-read drawing is never shown. Otherwise view.DrawingRect is set from
/// the canvas; `refit` sets view.DrawingZoom so that the drawing fills the view
/// and clears the pan. `highlight` is the 1-based index of a shape drawn with
/// a 2-pixel pen (0 or any other number: none). The caller repaints the image
/// afterwards. Reads state only.
void RenderDrawingView(const TNestEngineState& state, TDrawingViewState& view, QImage& canvas,
                       bool fileBusy, bool refit, int highlight);

}  // namespace rirezod
