// What the drawing view and the result view draw alike: the drawing
// rectangle, the cleared background, the fit, the centring, the pan during a
// drag, the pens and the Bézier sequences.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRgb>
#include <optional>
#include <span>

#include "model/NestTypesAndVars.h"
#include "preview/PreviewViewState.h"

namespace rirezod {

/// Every side of a view keeps this many pixels free when the content is fitted.
inline constexpr int ViewMargin = 6;

/// A new white view image of `size` pixels (at least 1 × 1), in the format
/// both views draw fastest on.
[[nodiscard]] QImage WhiteViewImage(QSize size);

/// The drawing rectangle of `canvas`: X, Y 0, Width and Height its last column
/// and row.
[[nodiscard]] TViewRect CanvasRect(const QImage& canvas);

/// Sets `painter` (active on a view's image) up the way both views draw:
/// anti-aliased, with integer coordinates on pixel centres, so that a 1-pixel
/// line at x = 5 fills exactly pixel column 5.
void PreparePainter(QPainter& painter);

/// Fills `rect` with opaque white and frames it with a 1-pixel black pen.
void ClearView(QPainter& painter, TViewRect rect);

/// Draws the 1-pixel outline of `rect` in `color`, after filling its inside
/// with `fill` when one is given. The corners of `rect` must lie on whole
/// pixels; the outline then covers exactly the pixels of its four sides,
/// corners included, also where the rectangle runs off the image.
void DrawPixelRect(QPainter& painter, const QRectF& rect, QRgb color,
                   std::optional<QRgb> fill = std::nullopt);

/// The scale, in pixels per millimetre, that fits a content of extentX by
/// extentY millimetres into `rect` with the margin on every side. An extent
/// of 0 (a perfectly straight drawing) takes no part in the fit; with both 0
/// the scale is 1 pixel per millimetre.
[[nodiscard]] Double FitZoom(TViewRect rect, Double extentX, Double extentY);

/// A view's pan in millimetres.
struct TViewPan {
  Double X = 0;
  Double Y = 0;
};

/// The pan to draw with: the stored offsets, displaced while dragging by the
/// drag distance (pixels, press minus now) converted to millimetres at `zoom`.
[[nodiscard]] TViewPan ViewPan(Double offsetX, Double offsetY, Boolean dragging, Integer dragDX,
                               Integer dragDY, Double zoom);

/// How one redraw of a view turns millimetres into pixels.
struct TViewTransform {
  Double Zoom = 0;  ///< pixels per millimetre
  TViewPan Pan;  ///< millimetres, the drag in progress included
  Double CX = 0;  ///< centring terms, whole pixels
  Double CY = 0;
  Integer Height = 0;  ///< of the drawing rectangle, pixels

  /// The pixel of a point ox, oy millimetres from the content's lower-left
  /// corner, the pan already added: (Round(ox × Zoom + 6) + CX,
  /// Round((Height − 6) − oy × Zoom) + CY), rounding halves to even.
  [[nodiscard]] QPointF Pixel(Double ox, Double oy) const;
};

/// The transform of a view that draws a content of extentX × extentY
/// millimetres into `rect` at `zoom` with `pan`. Its centring terms move a
/// content smaller than the view to the middle, and keep the centre of a
/// larger one (zoomed in) in the middle.
[[nodiscard]] TViewTransform MakeViewTransform(TViewRect rect, Double zoom, Double extentX,
                                               Double extentY, TViewPan pan);

/// The pen width an object is drawn with: 3 for the container
/// (UserAttr and 0xF000 = 0x1000), else 2 when highlighted, else 1.
[[nodiscard]] qreal ShapePenWidth(const TNestOneRec& shape, bool highlighted);

/// A solid pen of `color` and `width` pixels, with flat caps and mitred joins.
[[nodiscard]] QPen PreviewPen(QRgb color, qreal width);

/// Draws `points` (already mapped to pixels) as one connected sequence of
/// cubic Bézier segments: the start point, then three points per segment.
/// Points that do not complete a segment are left out.
void DrawBezierSequence(QPainter& painter, std::span<const QPointF> points);

}  // namespace rirezod
