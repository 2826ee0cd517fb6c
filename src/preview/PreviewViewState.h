// What each preview remembers between redraws: its scale, its pan, the drag
// in progress and where it drew. The window owns one of each (through
// TPreviewViews); the renderers and the window's mouse handlers share them.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// The rectangle a view draws in, in pixels: X and Y are 0, Width and Height
/// are the image's last column and row, so that a 1-pixel frame of the
/// rectangle lies on the image's edge pixels.
struct TViewRect {
  Integer X = 0;
  Integer Y = 0;
  Integer Width = 0;
  Integer Height = 0;
};

/// The drawing view's state.
struct TDrawingViewState {
  Double DrawingZoom = 0;  ///< pixels per millimetre; set by every fitted redraw
  Double DrawingOffsetX = 0;  ///< pan in millimetres, added before scaling
  Double DrawingOffsetY = 0;
  Boolean DrawingDragging = false;  ///< a drag of the view is in progress
  Integer DrawingDragDX = 0;  ///< pixels: pointer at the press minus pointer now
  Integer DrawingDragDY = 0;
  TViewRect DrawingRect;  ///< where the last redraw drew
};

/// The union of the sheets that hold placed shapes, whole millimetres in the
/// output layout. Left > Right means no sheet holds a shape.
struct TResultBounds {
  Integer Left = 2147483647;
  Integer Bottom = 2147483647;
  Integer Right = -2147483647;
  Integer Top = -2147483647;
};

/// The result view's state.
struct TResultViewState {
  Double ResultZoom = 0;  ///< pixels per millimetre; 0 until first fitted
  Double ResultOffsetX = 0;  ///< pan in millimetres
  Double ResultOffsetY = 0;
  Boolean ResultDragging = false;  ///< a drag of the view is in progress
  Integer ResultDragDX = 0;  ///< pixels: pointer at the press minus pointer now
  Integer ResultDragDY = 0;
  TViewRect ResultRect;  ///< where the last redraw drew
  Boolean ResultFitted = false;  ///< a fitted scale was computed since the window opened
  TResultBounds ResultBounds;  ///< as found by the last full redraw
  /// The sheet count at the last full redraw; setting it to 0 forces the next
  /// redraw to be a full one.
  Integer ResultSheetMark = 0;
};

}  // namespace rirezod
