/*
 * Appends sheets to the state's block list, giving each a fresh raster and a place in the output
 * drawing. AddSheet grows the list, resets the new entry, settles an automatic direction, and only
 * then computes the position, which depends on that direction and on the sheet's number.
 * AddSheetsUpTo repeats this until the wanted number exists and adds nothing when it already does.
 */
#include "placement/AddSheet.h"

#include <algorithm>
#include <cstddef>

namespace rirezod {
namespace {

// The "Block position" entries.
constexpr Word Auto = 0;
constexpr Word RightToLeft = 1;
constexpr Word LeftToRight = 2;
constexpr Word TopToBottom = 3;
constexpr Word BottomToTop = 4;

void ResolveAutoBlockPosition(TNestParams& params) {
  if (params.BlockPosition != Auto) return;
  params.BlockPosition = params.MediaHeight >= params.MediaWidth ? RightToLeft : BottomToTop;
}

/// Where sheet `n` (1-based) lies in the output drawing.
TBezierNode SheetPosition(const TNestEngineState& state, int n) {
  const TNestParams& params = state.NestParams;
  const TDrawingBounds& bounds = state.DrawingBounds;
  const double width = params.MediaWidth;
  const double height = params.MediaHeight;
  const double gap = params.BlockDistance;
  TBezierNode position;
  position.Y = bounds.Y;
  // Only left-to-right starts at the drawing's right edge. With bounds.X 0, width 100 and gap 10,
  // sheet 3 of a right-to-left run starts from -100 and moves 220 further, to -320.
  position.X = params.BlockPosition == LeftToRight ? bounds.X + bounds.Width : bounds.X - width;
  switch (params.BlockPosition) {
    case RightToLeft:
      position.X -= (width + gap) * (n - 1);
      break;
    case LeftToRight:
      position.X += (width + gap) * (n - 1);
      break;
    case TopToBottom:
      position.Y -= (height + gap) * (n - 1);
      break;
    case BottomToTop:
      position.Y += (height + gap) * (n - 1);
      break;
    default:
      break;
  }
  return position;
}

}  // namespace

TBooleanMatrix EmptySheetRaster(const TNestParams& params) {
  // A hand-built state without a Step still gets a usable raster.
  return TBooleanMatrix(params.MediaWidth + 1, params.MediaHeight + 1,
                        std::max<int>(params.SearchStep, 1));
}

void AddSheet(TNestEngineState& state) {
  TBlock& blocks = state.NestBlocks;
  blocks.Count += 1;
  // Sheets count from 1, so entry 0 holds no sheet. The reference below is taken after the resize,
  // which may move the entries.
  blocks.Item.resize(static_cast<std::size_t>(blocks.Count) + 1);
  TBlockSingle& sheet = blocks.Item[blocks.Count];
  sheet = TBlockSingle{};
  sheet.m = EmptySheetRaster(state.NestParams);
  sheet.EnableToPlace = true;
  sheet.ContourCreated = false;
  ResolveAutoBlockPosition(state.NestParams);
  sheet.Position = SheetPosition(state, blocks.Count);
}

void AddSheetsUpTo(TNestEngineState& state, int sheet) {
  while (state.NestBlocks.Count < sheet) AddSheet(state);
}

}  // namespace rirezod
