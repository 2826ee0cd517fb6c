/*
 * Draws the loaded shapes onto the canvas in one pass, through a mapping built afresh from the
 * view state on each redraw. The canvas rectangle is stored first, because both the fitted zoom
 * and the mapping depend on it. The drag flag then selects what is drawn per shape: its Bézier
 * subpaths with a marker, or just a rectangle.
 */
#include "preview/DrawingView.h"

#include <QPainter>
#include <vector>

#include "preview/PreviewCanvas.h"
#include "preview/PreviewColor.h"

namespace rirezod {
namespace {

/// How one redraw maps drawing millimetres to pixels.
struct TDrawingMapping {
  TViewTransform View;
  Double BX = 0;  ///< the drawing's lower-left corner, mm
  Double BY = 0;

  // The corner offset and the pan are applied in millimetres, before Pixel converts;
  // DrawingPointAt undoes them in the opposite order.
  [[nodiscard]] QPointF Map(Double x, Double y) const {
    return View.Pixel(x - BX + View.Pan.X, y - BY + View.Pan.Y);
  }
};

TDrawingMapping MakeMapping(const TDrawingBounds& bounds, const TDrawingViewState& view) {
  const TViewPan pan = ViewPan(view.DrawingOffsetX, view.DrawingOffsetY, view.DrawingDragging,
                               view.DrawingDragDX, view.DrawingDragDY, view.DrawingZoom);
  return {MakeViewTransform(view.DrawingRect, view.DrawingZoom, bounds.Width, bounds.Height, pan),
          bounds.X, bounds.Y};
}

struct TMarkerColors {
  QRgb Fill;
  QRgb Outline;
};

/// Grey for an object left out of nesting, black-edged for the attributes as
/// read, green-edged for anything the user changed.
TMarkerColors MarkerColors(Integer userAttr) {
  // The nest bit is tested first, so an object left out stays grey whatever its other attributes
  // say.
  if ((userAttr & UserAttrNest) == 0) return {PreviewColor(0xFFFFFF), PreviewColor(0xA0A0A0)};
  if (userAttr == UserAttrDefault) return {0xFFFFFFFF, PreviewColor(0x000000)};
  return {0xFFFFFFFF, PreviewColor(0x00FF00)};
}

/// Draws the 5 × 5 pixel marker centred on `at`.
void DrawMarker(QPainter& painter, QPointF at, Integer userAttr) {
  const TMarkerColors colors = MarkerColors(userAttr);
  // A point at x 10 gives left edge 8 and width 5, so columns 8 to 12 with the point in the
  // middle.
  DrawPixelRect(painter, QRectF(at.x() - 2, at.y() - 2, 5, 5), colors.Outline, colors.Fill);
}

/// The dashed bounding rectangle that stands for a shape during a drag.
void DrawDragRectangle(QPainter& painter, const TNestOneRec& shape, const TDrawingMapping& map) {
  if (shape.SbpComCount < 1) return;
  const TNestRect& r = shape.SbpCom[1].Rect;
  const Double zoom = map.View.Zoom;
  // QRectF takes the upper left corner, hence Left and Top. The size is a difference of
  // coordinates, so corner offset and pan cancel out and only the zoom applies.
  painter.drawRect(
      QRectF(map.Map(r.Left, r.Top), QSizeF((r.Right - r.Left) * zoom, (r.Top - r.Bottom) * zoom)));
}

// The caller's points buffer is cleared for each subpath but keeps its capacity, which spares an
// allocation per subpath.
void DrawOutline(QPainter& painter, const TNestOneRec& shape, const TDrawingMapping& map,
                 std::vector<QPointF>& points) {
  for (Integer j = 1; j <= shape.SbpBezCount; ++j) {
    const TNestSbpOneRec& subpath = shape.SbpBez[j];
    points.clear();
    for (Word k = 0; k < subpath.BezierCount; ++k) {
      points.push_back(map.Map(subpath.Bezier[k].X, subpath.Bezier[k].Y));
    }
    DrawBezierSequence(painter, points);
    // Only the first subpath carries the marker; later ones may cover it.
    if (j == 1 && !points.empty()) DrawMarker(painter, points.front(), shape.UserAttr);
  }
}

void DrawShapes(QPainter& painter, const TNestRecords& shapes, const TDrawingMapping& map,
                bool dragging, int highlight) {
  std::vector<QPointF> points;
  painter.setBrush(Qt::NoBrush);
  if (dragging) painter.setRenderHint(QPainter::Antialiasing, false);
  for (Integer i = 1; i <= shapes.Count; ++i) {
    const TNestOneRec& shape = shapes.Shape[i];
    QPen pen = PreviewPen(PreviewColor(shape.Original.Color), ShapePenWidth(shape, i == highlight));
    if (dragging) {
      pen.setStyle(Qt::DashLine);
      painter.setPen(pen);
      DrawDragRectangle(painter, shape, map);
    } else {
      painter.setPen(pen);
      DrawOutline(painter, shape, map, points);
    }
  }
}

}  // namespace

void RenderDrawingView(const TNestEngineState& state, TDrawingViewState& view, QImage& canvas,
                       bool fileBusy, bool refit, int highlight) {
  if (fileBusy || canvas.isNull()) return;
  QPainter painter(&canvas);
  PreparePainter(painter);
  view.DrawingRect = CanvasRect(canvas);
  ClearView(painter, view.DrawingRect);
  // Without shapes the view is left cleared, and zoom and pan keep their values even when refit is
  // set.
  if (state.NestShapes.Count == 0) return;

  const TDrawingBounds& bounds = state.DrawingBounds;
  // This must precede MakeMapping, which copies zoom and pan into the transform; a later change
  // would not reach this redraw.
  if (refit) {
    view.DrawingZoom = FitZoom(view.DrawingRect, bounds.Width, bounds.Height);
    view.DrawingOffsetX = 0;
    view.DrawingOffsetY = 0;
  }
  DrawShapes(painter, state.NestShapes, MakeMapping(bounds, view), view.DrawingDragging,
             highlight);
}

}  // namespace rirezod
