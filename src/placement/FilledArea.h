// A shape's filled area as the drawing shows it, built from the Bézier
// subpaths as read: each painted member (a path or a compound path) filled
// even-odd, the members of a group united.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// The largest distance between a curve and the chords that stand for it, mm.
inline constexpr double FilledAreaChordTolerance = 0.1;

/// Sets the box and the ring boxes of `area` from its paths.
void MeasureOutlineArea(TOutlineArea& area);

/// The filled area of `shape` about its centre (Sbp[1].Center, so the shape
/// must be prepared), unturned, in outline units. Every subpath counts as
/// closed, as filling closes it. An object that fills nothing (open strokes
/// only) becomes a thin band along its lines, so that it still takes room.
[[nodiscard]] TOutlineArea FilledArea(const TNestOneRec& shape);

/// The rings `local` (about a shape's centre) turned by `turn` radians and
/// moved so that the centre lies on cell (x, y), each vertex rounded to the
/// nearest outline unit.
[[nodiscard]] ClipperLib::Paths PlacedPaths(const ClipperLib::Paths& local, double turn, Integer x,
                                            Integer y);

/// `area` grown by `distance` mm on every side, with round corners.
[[nodiscard]] TOutlineArea GrownArea(const TOutlineArea& area, double distance);

}  // namespace rirezod
