/*
 * Maps a pixel back to drawing millimetres and picks a shape there. The bounding rectangle only
 * admits candidates; the distance to the first Bézier point of each subpath then decides between
 * overlapping shapes.
 */
#include "preview/DrawingPick.h"

#include <cmath>

#include "preview/PreviewCanvas.h"

namespace rirezod {
namespace {

bool RectHolds(const TNestRect& r, const TBezierNode& p) {
  return r.Left <= p.X && p.X <= r.Right && r.Bottom <= p.Y && p.Y <= r.Top;
}

}  // namespace

TBezierNode DrawingPointAt(const TDrawingBounds& bounds, const TDrawingViewState& view,
                           int mouseX, int mouseY) {
  const TViewTransform t = MakeViewTransform(view.DrawingRect, view.DrawingZoom, bounds.Width,
                                             bounds.Height, TViewPan{});
  // The renderer's centring terms with the sign that undoes them.
  const Double sx = -t.CX;
  const Double sy = t.CY;
  const Double zoom = view.DrawingZoom;
  const Double height = view.DrawingRect.Height;
  // Pixel y grows downward and drawing y upward, hence the subtraction of mouseY. The pan is in
  // millimetres, so it comes off after the division by the zoom, which must not be zero.
  return {(mouseX + sx - ViewMargin) / zoom - view.DrawingOffsetX + bounds.X,
          (height + sy - ViewMargin - mouseY) / zoom - view.DrawingOffsetY + bounds.Y};
}

int PickShape(const TNestEngineState& state, const TDrawingViewState& view, int mouseX,
              int mouseY) {
  const TBezierNode p = DrawingPointAt(state.DrawingBounds, view, mouseX, mouseY);
  int best = 0;
  Double bestDistance = 2147483647.0;
  for (Integer i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& shape = state.NestShapes.Shape[i];
    if (shape.SbpComCount < 1 || !RectHolds(shape.SbpCom[1].Rect, p)) continue;
    for (Integer j = 1; j <= shape.SbpBezCount; ++j) {
      const TNestSbpOneRec& subpath = shape.SbpBez[j];
      if (subpath.BezierCount == 0) continue;
      const Double dx = p.X - subpath.Bezier[0].X;
      const Double dy = p.Y - subpath.Bezier[0].Y;
      // With p 3 mm and 4 mm off a start point d is 5; a later shape at 4.9 takes the pick, one at
      // 5 does not.
      const Double d = std::sqrt(dx * dx + dy * dy);
      // Strictly nearer only: on a tie the earlier shape keeps the pick.
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
  }
  return best;
}

}  // namespace rirezod
