// The result view: the sheets of the last run that hold placed shapes, framed
// in red at their places in the output layout, with every placed shape turned
// and moved as it will be saved. During a run it grows shape by shape.
#pragma once

#include <QImage>

#include "model/NestTypesAndVars.h"
#include "preview/PreviewViewState.h"

namespace rirezod {

/// Draws the result view onto `canvas`.
///
/// A full redraw happens when `drawAll` is set or the number of sheets differs
/// from view.ResultSheetMark: it clears the view, marks each sheet's HasShape
/// (the only field of `state` this writes), recomputes view.ResultBounds,
/// fits view.ResultZoom when `focusShape` > 0 or no fitted scale exists yet,
/// and frames the sheets. With `drawAll` every placed shape is drawn;
/// otherwise only shape `focusShape`, on top of what the canvas shows.
/// `focusShape` > 0 also clears the pan and the drag distance. While
/// view.ResultDragging is set the sheets are framed again and each shape is
/// drawn as its dashed bounding rectangle, turned with it.
///
/// Placed shapes must have been prepared (Sbp[1] holds the centre) and lie on
/// an existing sheet. view.ResultRect is set from the canvas. The caller
/// repaints the image afterwards.
void RenderResultView(TNestEngineState& state, TResultViewState& view, QImage& canvas,
                      bool drawAll, int focusShape);

/// The result view of `state` as a new image of `size` pixels, fully drawn
/// and fitted to the sheets that hold shapes, as a freshly opened window of
/// that size would show it. Marks the sheets' HasShape like RenderResultView.
/// A `size` below 1 × 1 pixel gives a 1 × 1 image.
[[nodiscard]] QImage ResultViewImage(TNestEngineState& state, QSize size);

}  // namespace rirezod
