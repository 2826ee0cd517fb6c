// The nested result as the saved file shows it: every placed shape's Bézier
// subpaths turned and moved to its place in the output layout, in the units
// the reader stores (1/10000 mm), and the sheets that hold them.
#pragma once

#include <optional>
#include <vector>

#include "model/NestTypesAndVars.h"
#include "vecfrmt/AIReaderState.h"

namespace rirezod {

/// One Bézier subpath at its place: a start point and three points per segment.
struct TAIResultSubpath {
  Boolean Closed = false;  ///< the subpath as read was closed (Attr bit 0)
  std::vector<TAIPoint> Points;
};

/// One placed shape.
struct TAIResultObject {
  Integer Color = 0;  ///< $00BBGGRR, Original.Color
  std::vector<TAIResultSubpath> Subpaths;
};

struct TAIResultLayout {
  /// The placed shapes in index order.
  std::vector<TAIResultObject> Objects;
  /// The sheets that hold a placed shape, in millimetres.
  std::vector<TNestRect> Sheets;
};

/// The layout of the last run in `state`: each placed shape's Bézier subpaths
/// turned by OptimalAngle plus Place.a about the shape's centre, with the
/// centre at Place.x, Place.y on its sheet and the sheet at its Position.
/// Every point is rounded to the nearest 1/10000 mm. None when a point or a
/// sheet lies beyond ±214748 mm, the most a read-back can hold.
/// Preconditions: placed shapes are prepared (Sbp[1] holds the centre) and
/// their sheetNo names a sheet of NestBlocks; throws std::out_of_range if not.
[[nodiscard]] std::optional<TAIResultLayout> BuildResultLayout(const TNestEngineState& state);

}  // namespace rirezod
