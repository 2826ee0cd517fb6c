// What the check of accepted positions keeps between candidates: each shape's
// filled area built once per run, and the filled areas of the objects placed
// on each sheet. The raster only approximates the outlines; these are the
// outlines the user will cut.
#pragma once

#include <polyclipping/clipper.hpp>

#include <memory>
#include <vector>

#include "model/BooleanMatrix.h"

namespace rirezod {

/// The outlines' integer unit: micrometres.
inline constexpr double OutlineUnitsPerMillimetre = 1000;

/// A bounding box in outline units.
struct TOutlineBox {
  ClipperLib::cInt Left = 0;
  ClipperLib::cInt Right = -1;
  ClipperLib::cInt Bottom = 0;
  ClipperLib::cInt Top = -1;

  [[nodiscard]] bool Meets(const TOutlineBox& other) const {
    return Left <= other.Right && other.Left <= Right && Bottom <= other.Top &&
           other.Bottom <= Top;
  }
};

/// A filled area in outline units, with its box and the box of each of its
/// rings (a hole's box lies within its outer ring's).
struct TOutlineArea {
  ClipperLib::Paths Paths;
  TOutlineBox Box;
  std::vector<TOutlineBox> RingBoxes;
  /// The largest distance of a point from the shape's centre, outline units;
  /// kept for the areas about the centre only.
  double Radius = 0;
  /// A point well inside the area, and how far it lies from every ring,
  /// outline units (0: none was found). It proves an overlap cheaply.
  ClipperLib::IntPoint Deep;
  double DeepClearance = 0;
  /// Every point found in the search for Deep that lies at least
  /// ProvenOverlapRadius + 1 from every ring, Deep first when it does.
  std::vector<ClipperLib::IntPoint> ProofPoints;
};

/// One shape's areas about its centre, in the drawing's orientation: what the
/// drawing fills, and that grown by the distance every other object must keep.
/// Shared between copies of the state: once built they never change.
struct TShapeOutline {
  TOutlineArea Area;
  TOutlineArea Grown;
  /// The filled area shrunk by the interior raster's depth: turned and moved
  /// to each place the shape takes, it marks the interior raster there.
  ClipperLib::Paths Inner;
};

/// An object placed on a sheet, its filled area at its place. Shared between
/// the saved and the current state: once recorded it never changes.
using TPlacedArea = std::shared_ptr<const TOutlineArea>;

/// The objects placed on one sheet, and its interior raster: the cells (in
/// the layout of the sheet's occupancy raster) so deep inside one of them
/// that a shape whose grown area's deep point falls in the cell certainly
/// overlaps it. It lets the column search refuse such positions 64 rows at a
/// time instead of checking each on the outlines.
struct TPlacedSheet {
  std::vector<TPlacedArea> Areas;
  TBooleanMatrix Interior;
};

/// The placed objects of every sheet, 1-based like the sheets, and the
/// container's material (empty outside container mode).
struct TPlacedOutlines {
  std::vector<TPlacedSheet> Sheets;
  TPlacedArea Container;
};

struct TOutlineCheckState {
  /// Every pair keeps the asked distance less 0.25 mm and nothing leaves its
  /// sheet; without it only half the distance and 1 mm off the sheet.
  bool ExactDistance = false;
  /// How close two filled areas may come, mm.
  double Floor = 0;
  /// How far an object may reach past its sheet's edges, mm.
  double SheetMargin = 0;
  /// By shape index, built when first needed (null before).
  std::vector<std::shared_ptr<const TShapeOutline>> Shapes;
  TPlacedOutlines Placed;
  TPlacedOutlines Saved;  ///< what the sort-out restores with the rasters
};

}  // namespace rirezod
