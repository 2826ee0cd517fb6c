#include "preview/DrawingView.h"

#include <QPainter>
#include <vector>

#include "preview/PreviewCanvas.h"
#include "preview/PreviewColor.h"

namespace rirezod {
namespace {

/// How one redraw maps drawing millimetres to pixels.
struct TDrawingMapping {
  TDrawingBounds Bounds;
  Double Zoom = 0;
  TViewPan Pan;
  Double CX = 0;
  Double CY = 0;
  Integer Height = 0;

  [[nodiscard]] QPointF Map(Double x, Double y) const {
    return {MapViewX(x - Bounds.X + Pan.X, Zoom, CX),
            MapViewY(y - Bounds.Y + Pan.Y, Zoom, Height, CY)};
  }
};

TDrawingMapping MakeMapping(const TDrawingBounds& bounds, const TDrawingViewState& view) {
  const TViewRect& rect = view.DrawingRect;
  return {bounds,
          view.DrawingZoom,
          ViewPan(view.DrawingOffsetX, view.DrawingOffsetY, view.DrawingDragging,
                  view.DrawingDragDX, view.DrawingDragDY, view.DrawingZoom),
          CentringX(bounds.Width, view.DrawingZoom, rect.Width),
          CentringY(bounds.Height, view.DrawingZoom, rect.Height),
          rect.Height};
}

struct TMarkerColors {
  QRgb Fill;
  QRgb Outline;
};

/// Grey for an object left out of nesting, black-edged for the attributes as
/// read, green-edged for anything the user changed.
TMarkerColors MarkerColors(Integer userAttr) {
  if ((userAttr & UserAttrNest) == 0) return {PreviewColor(0xFFFFFF), PreviewColor(0xA0A0A0)};
  if (userAttr == UserAttrDefault) return {0xFFFFFFFF, PreviewColor(0x000000)};
  return {0xFFFFFFFF, PreviewColor(0x00FF00)};
}

/// Draws the 5 × 5 pixel marker centred on `at`.
void DrawMarker(QPainter& painter, QPointF at, Integer userAttr) {
  const TMarkerColors colors = MarkerColors(userAttr);
  DrawPixelRect(painter, QRectF(at.x() - 2, at.y() - 2, 5, 5), colors.Outline, colors.Fill);
}

/// The dashed bounding rectangle that stands for a shape during a drag.
void DrawDragRectangle(QPainter& painter, const TNestOneRec& shape, const TDrawingMapping& map) {
  if (shape.SbpComCount < 1) return;
  const TNestRect& r = shape.SbpCom[1].Rect;
  painter.drawRect(QRectF(map.Map(r.Left, r.Top),
                          QSizeF((r.Right - r.Left) * map.Zoom, (r.Top - r.Bottom) * map.Zoom)));
}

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
  if (state.NestShapes.Count == 0) return;

  const TDrawingBounds& bounds = state.DrawingBounds;
  if (refit) {
    view.DrawingZoom = FitZoom(view.DrawingRect, bounds.Width, bounds.Height);
    view.DrawingOffsetX = 0;
    view.DrawingOffsetY = 0;
  }
  DrawShapes(painter, state.NestShapes, MakeMapping(bounds, view), view.DrawingDragging,
             highlight);
}

}  // namespace rirezod
