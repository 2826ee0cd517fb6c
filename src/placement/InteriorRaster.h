// The interior raster of a sheet marks the cells lying deep inside its placed
// objects. Most positions the outline check refuses put one object well
// inside another; when the deep point of the new shape's grown area falls in
// such a cell, the overlap is certain, and the column search refuses the row
// 64 rows at a time without asking the outline check.
#pragma once

#include <vector>

#include "model/PlacedOutlines.h"
#include "placement/ColumnSearch.h"
#include "placement/DeepPoint.h"

namespace rirezod {

/// How far a cell's centre (a whole millimetre) lies at most from a point the
/// cell stands for, rounded to the nearest cell: half a cell's diagonal,
/// 707.1 outline units, rounded up.
inline constexpr double CellRoundingReach = 708;
/// The largest error of the inward offset that finds the interior: its
/// arcs' chords and its rounded vertices, outline units.
inline constexpr double InteriorOffsetTolerance = 6;
inline constexpr double InteriorArcTolerance = 4;
/// The interior is found once per shape about its centre and turned to each
/// place, its vertices rounded there; the placed area it stands for was
/// rounded apart from it. Each rounding moves the rings by up to 0.71 units.
inline constexpr double InteriorPlacingRounding = 2;
/// How deep inside a shape's filled area a cell's centre must lie for the cell
/// to be interior, outline units: then a disk of ProvenOverlapRadius about any
/// point that rounds to the cell lies inside the area as placed.
inline constexpr double InteriorDepth =
    ProvenOverlapRadius + CellRoundingReach + InteriorOffsetTolerance + InteriorPlacingRounding;

/// `area` shrunk by InteriorDepth, with round corners where it turns inward:
/// the interior of a shape, found once about its centre.
[[nodiscard]] ClipperLib::Paths InnerArea(const TOutlineArea& area);

/// Marks in `interior` (one cell per square millimetre, cell (x, y) centred on
/// outline point (1000·x, 1000·y)) every cell whose centre lies inside the
/// rings `inner` (InnerArea about a shape's centre, non-zero fill) turned by
/// `turn` radians with the centre on cell (x, y); cells outside the raster
/// are left out. Cost: each marked row run.
void MarkInterior(TBooleanMatrix& interior, const ClipperLib::Paths& inner, double turn, Integer x,
                  Integer y);

/// The cell offsets from a shape's centre nearest the proof points of its
/// grown area `grown` (about the centre, unturned) turned by `turn` radians,
/// each once, the deep point's first. A disk of ProvenOverlapRadius about a
/// proof point lies inside the grown area even once it is placed with its
/// vertices rounded, so when one of these cells, taken from a candidate
/// centre, is interior to a placed area, the grown area overlaps that area by
/// such a disk.
[[nodiscard]] std::vector<TCellOffset> ProofCells(const TOutlineArea& grown, double turn);

}  // namespace rirezod
