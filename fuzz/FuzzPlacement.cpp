// libFuzzer target: any bytes as an Illustrator drawing, read, prepared and
// nested on a small sheet, the whole run as "Nest!" does it. Besides the
// sanitizers' checks, no drawing may end in an internal error, and every
// placed object must lie on a sheet the run made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "lang/TranslateForm.h"
#include "run/NestRun.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace {

using namespace rirezod;

// Bounds on the work of one input: a run on a small sheet takes at most a
// few objects of a size that the rasters hold without strain.
constexpr int MaxShapes = 24;
constexpr double MaxDrawingSide = 20000;  // mm
constexpr double SheetSide = 100;  // mm

void Require(bool condition) {
  if (!condition) std::abort();
}

bool WithinBounds(const TNestEngineState& state) {
  const TDrawingBounds& bounds = state.DrawingBounds;
  return state.NestShapes.Count >= 1 && state.NestShapes.Count <= MaxShapes &&
         bounds.Width <= MaxDrawingSide && bounds.Height <= MaxDrawingSide;
}

/// The window's controls on a small sheet; the outline level and the
/// rotation rule vary with the input, so that every path of the preparation
/// is reached.
TRunControls SmallSheetControls(std::size_t size) {
  TRunControls controls;
  controls.Media_Width = SheetSide;
  controls.Media_Height = SheetSide;
  controls.Distance = 2;
  controls.Approximation_CB = static_cast<int>(size % 4);
  controls.Rotate_90 = static_cast<int>(size / 4 % 4);
  return controls;
}

/// No internal error, and every placed object on a sheet of the run, its
/// rectangle at its rotation inside the sheet's cells (one cell of slack for
/// the rectangle's rounding).
void CheckPlacements(const TNestEngineState& state) {
  Require(!state.NestError);
  const Integer width = state.NestParams.MediaWidth;
  const Integer height = state.NestParams.MediaHeight;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& shape = state.NestShapes.Shape[i];
    const TNestPlacedShape& place = shape.Place;
    if (!place.placed) continue;
    Require(place.sheetNo >= 1 && place.sheetNo <= state.NestBlocks.Count);
    Require(place.AngC >= 1 && place.AngC <= shape.AnglesSRR.Count);
    const auto& rect = shape.AnglesSRR.Item[place.AngC].Rect;
    Require(place.x + rect.Left >= -1 && place.x + rect.Right <= width + 1);
    Require(place.y + rect.Bottom >= -1 && place.y + rect.Top <= height + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  TNestEngineState state;
  test::TSilentHost host;
  LoadAIStream(state, in, size, host);
  if (!WithinBounds(state)) return 0;
  static const TLanguageTables texts = BuiltInLanguageTables();
  RunNest(state, host, SmallSheetControls(size), texts, {.Seed = size});
  CheckPlacements(state);
  return 0;
}
