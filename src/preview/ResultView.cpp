/*
 * Paints placed shapes and their sheets through one millimetre-to-pixel mapping. A full redraw
 * clears the image, marks the sheets in use, takes their union and fits the scale if needed; a
 * partial one reuses the union and scale stored in the view state and adds to the picture already
 * there. Either way MakeMapping then combines scale, pan and centring, and DrawSheets and
 * DrawShapes send their points through it. The steps depend on each other in this order, since
 * each reads what the one before stored.
 */
#include "preview/ResultView.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/PlacedShapeMapping.h"
#include "preview/PreviewCanvas.h"
#include "preview/PreviewColor.h"

namespace rirezod {
namespace {

/// A bound of the sheets' union, truncated toward zero into an Integer.
Integer TruncBound(Double value) {
  const Double whole = std::trunc(value);
  // Written as a negated range test so that NaN, for which both comparisons are false, also throws
  // instead of reaching the cast.
  if (!(whole >= std::numeric_limits<Integer>::min() &&
        whole <= std::numeric_limits<Integer>::max())) {
    throw std::out_of_range("a sheet lies at " + std::to_string(value) +
                            " mm, beyond what the result view can show");
  }
  return static_cast<Integer>(whole);
}

void MarkSheetsWithShapes(TNestEngineState& state) {
  TBlock& sheets = state.NestBlocks;
  // Marks from an earlier redraw are cleared first, or a sheet that has lost its shapes would
  // still be framed and counted in the union.
  for (Integer b = 1; b <= sheets.Count; ++b) sheets.Item[b].HasShape = false;
  for (Integer i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestPlacedShape& place = state.NestShapes.Shape[i].Place;
    if (place.placed && place.sheetNo >= 1 && place.sheetNo <= sheets.Count) {
      sheets.Item[place.sheetNo].HasShape = true;
    }
  }
}

TResultBounds SheetBounds(const TNestEngineState& state) {
  // The bounds start inverted, so the first marked sheet replaces all four; with none marked they
  // stay inverted, which the callers test for. A sheet 1000 mm wide at X = 10.6 gives Left 10 and
  // Right 1010.
  TResultBounds bounds;
  const TNestParams& params = state.NestParams;
  for (Integer b = 1; b <= state.NestBlocks.Count; ++b) {
    const TBlockSingle& sheet = state.NestBlocks.Item[b];
    if (!sheet.HasShape) continue;
    const TBezierNode& p = sheet.Position;
    bounds.Left = TruncBound(std::min<Double>(bounds.Left, p.X));
    bounds.Bottom = TruncBound(std::min<Double>(bounds.Bottom, p.Y));
    bounds.Right = TruncBound(std::max<Double>(bounds.Right, params.MediaWidth + p.X));
    bounds.Top = TruncBound(std::max<Double>(bounds.Top, params.MediaHeight + p.Y));
  }
  return bounds;
}

// The subtraction is done in Double because the difference of two Integer bounds can exceed the
// Integer range.
Double BoundsWidth(const TResultBounds& b) { return static_cast<Double>(b.Right) - b.Left; }
Double BoundsHeight(const TResultBounds& b) { return static_cast<Double>(b.Top) - b.Bottom; }

/// Clears the view, finds the sheets that hold shapes and their union, and
/// fits the scale to it when asked to or when no fitted scale exists yet.
void StartFullRedraw(QPainter& painter, TNestEngineState& state, TResultViewState& view,
                     int focusShape) {
  ClearView(painter, view.ResultRect);
  // Remembering the count lets later single-shape redraws stay partial until the number of sheets
  // changes.
  view.ResultSheetMark = state.NestBlocks.Count;
  // Has to precede SheetBounds, which skips sheets whose HasShape is not set.
  MarkSheetsWithShapes(state);
  view.ResultBounds = SheetBounds(state);
  const TResultBounds& b = view.ResultBounds;
  const bool wantFit = focusShape > 0 || !view.ResultFitted || view.ResultZoom == 0;
  // An empty union has Left > Right and leaves the scale and ResultFitted alone, so the fit is
  // made by a later full redraw that finds a shape.
  if (wantFit && b.Left < b.Right) {
    view.ResultFitted = true;
    view.ResultZoom = FitZoom(view.ResultRect, BoundsWidth(b), BoundsHeight(b));
  }
}

/// How one redraw maps output-layout millimetres to pixels.
struct TResultMapping {
  TViewTransform View;
  // A copy of the union; its Left and Bottom are subtracted from output positions, which makes its
  // lower-left corner the origin that Pixel expects.
  TResultBounds Bounds;
};

TResultMapping MakeMapping(const TResultViewState& view) {
  const TResultBounds& b = view.ResultBounds;
  const TViewPan pan = ViewPan(view.ResultOffsetX, view.ResultOffsetY, view.ResultDragging,
                               view.ResultDragDX, view.ResultDragDY, view.ResultZoom);
  return {MakeViewTransform(view.ResultRect, view.ResultZoom, BoundsWidth(b), BoundsHeight(b), pan),
          b};
}

/// Frames each sheet that holds shapes one pixel outside its area.
void DrawSheets(QPainter& painter, const TNestEngineState& state, const TResultMapping& map) {
  const TNestParams& params = state.NestParams;
  for (Integer b = 1; b <= state.NestBlocks.Count; ++b) {
    const TBlockSingle& sheet = state.NestBlocks.Item[b];
    if (!sheet.HasShape) continue;
    const TViewTransform& view = map.View;
    // The sheet's upper-left corner: MediaHeight is added because millimetres grow upward while
    // DrawPixelRect starts at the top row.
    const QPointF corner =
        view.Pixel(view.Pan.X + sheet.Position.X - map.Bounds.Left,
                   view.Pan.Y + sheet.Position.Y + params.MediaHeight - map.Bounds.Bottom);
    // A sheet 100 mm wide at zoom 2 whose corner is at column 50 covers 50 to 250; the rectangle
    // starts at 49 and is 202 wide, so its sides lie on columns 49 and 251. Rounding the size
    // keeps the corners on whole pixels, as DrawPixelRect requires.
    DrawPixelRect(painter,
                  QRectF(corner.x() - 1, corner.y() - 1,
                         std::nearbyint(params.MediaWidth * view.Zoom) + 2,
                         std::nearbyint(params.MediaHeight * view.Zoom) + 2),
                  0xFFFF0000);
  }
}

/// Maps the drawing points of one placed shape to pixels of the view.
class TPlacedShapeMapper {
 public:
  // Only references are kept, so the state, the shape and the mapping must outlive the mapper, and
  // sheetNo must name an existing sheet.
  TPlacedShapeMapper(const TNestEngineState& state, const TNestOneRec& shape,
                     const TResultMapping& map)
      : shape_(shape), sheet_(state.NestBlocks.Item.at(shape.Place.sheetNo)), map_(map) {}

  // Turns the polar position back into x and y, then adds pan, placement and sheet position, all
  // in millimetres. With r = 10, Theta = 0, place.x = 50, a sheet at X = 1000, Left = 0 and no
  // pan, Pixel receives ox = 1060.
  [[nodiscard]] QPointF Map(TBezierNode point) const {
    const TPlacedPolar polar = PlacedPolar(shape_, point);
    const TNestPlacedShape& place = shape_.Place;
    const TViewTransform& view = map_.View;
    return view.Pixel(
        polar.r * std::cos(polar.Theta) + view.Pan.X + place.x + sheet_.Position.X -
            map_.Bounds.Left,
        polar.r * std::sin(polar.Theta) + view.Pan.Y + place.y + sheet_.Position.Y -
            map_.Bounds.Bottom);
  }

 private:
  const TNestOneRec& shape_;
  const TBlockSingle& sheet_;
  const TResultMapping& map_;
};

/// The shape's bounding rectangle as four straight Bézier segments.
void DrawDragRectangle(QPainter& painter, const TNestOneRec& shape,
                       const TPlacedShapeMapper& mapper, std::vector<QPointF>& points) {
  if (shape.SbpComCount < 1) return;
  const TNestRect& r = shape.SbpCom[1].Rect;
  // One start point and four times three points. Each segment's control points coincide with its
  // end corners, which makes the curve a straight side; mapping the corners one by one lets the
  // rectangle turn with the shape.
  const std::array<TBezierNode, 13> corners{{{r.Left, r.Bottom},
                                             {r.Left, r.Bottom},
                                             {r.Left, r.Top},
                                             {r.Left, r.Top},
                                             {r.Left, r.Top},
                                             {r.Right, r.Top},
                                             {r.Right, r.Top},
                                             {r.Right, r.Top},
                                             {r.Right, r.Bottom},
                                             {r.Right, r.Bottom},
                                             {r.Right, r.Bottom},
                                             {r.Left, r.Bottom},
                                             {r.Left, r.Bottom}}};
  points.clear();
  for (const TBezierNode& corner : corners) points.push_back(mapper.Map(corner));
  DrawBezierSequence(painter, points);
}

void DrawOutline(QPainter& painter, const TNestOneRec& shape, const TPlacedShapeMapper& mapper,
                 std::vector<QPointF>& points) {
  for (Integer j = 1; j <= shape.SbpBezCount; ++j) {
    const TNestSbpOneRec& subpath = shape.SbpBez[j];
    points.clear();
    // Subpaths count from 1 but their points from 0. A subpath without points leaves the buffer
    // empty, and DrawBezierSequence then draws nothing.
    for (Word k = 0; k < subpath.BezierCount; ++k) points.push_back(mapper.Map(subpath.Bezier[k]));
    DrawBezierSequence(painter, points);
  }
}

void DrawShapes(QPainter& painter, const TNestEngineState& state, const TResultMapping& map,
                bool dragging, bool drawAll, int focusShape) {
  std::vector<QPointF> points;
  painter.setBrush(Qt::NoBrush);
  for (Integer i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& shape = state.NestShapes.Shape[i];
    // Unplaced shapes must be skipped before the mapper is built, because ResetRun leaves them
    // with sheet number 0, which names no sheet.
    if (!shape.Place.placed || !(drawAll || i == focusShape)) continue;
    QPen pen = PreviewPen(PreviewColor(shape.Original.Color), ShapePenWidth(shape, false));
    const TPlacedShapeMapper mapper(state, shape, map);
    if (dragging) {
      pen.setStyle(Qt::DashLine);
      painter.setPen(pen);
      DrawDragRectangle(painter, shape, mapper, points);
    } else {
      painter.setPen(pen);
      DrawOutline(painter, shape, mapper, points);
    }
  }
}

}  // namespace

void RenderResultView(TNestEngineState& state, TResultViewState& view, QImage& canvas,
                      bool drawAll, int focusShape) {
  if (canvas.isNull()) return;
  QPainter painter(&canvas);
  PreparePainter(painter);
  // Set before the full redraw, which clears and fits to this rectangle, so a resized canvas is
  // picked up here.
  view.ResultRect = CanvasRect(canvas);
  const bool full = drawAll || state.NestBlocks.Count != view.ResultSheetMark;
  if (full) StartFullRedraw(painter, state, view, focusShape);
  if (view.ResultBounds.Right < view.ResultBounds.Left) return;

  if (focusShape > 0) {
    // The pan and drag are zeroed before MakeMapping reads them; done later, this redraw would
    // still be displaced.
    view.ResultOffsetX = 0;
    view.ResultOffsetY = 0;
    view.ResultDragDX = 0;
    view.ResultDragDY = 0;
  }
  const TResultMapping map = MakeMapping(view);
  if (full || view.ResultDragging) DrawSheets(painter, state, map);
  DrawShapes(painter, state, map, view.ResultDragging, drawAll, focusShape);
}

QImage ResultViewImage(TNestEngineState& state, QSize size) {
  QImage image = WhiteViewImage(size);
  // A default state has no fitted scale, so the render fits one even though no shape is in focus,
  // and no window's scale or pan is touched.
  TResultViewState view;
  RenderResultView(state, view, image, true, -1);
  return image;
}

}  // namespace rirezod
