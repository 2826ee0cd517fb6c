#include "placement/OutlineCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <span>
#include <utility>

#include "placement/AddSheet.h"
#include "placement/DeepPoint.h"
#include "placement/FilledArea.h"
#include "placement/InteriorRaster.h"
#include "placement/RingsApart.h"

namespace rirezod {
namespace {

using ClipperLib::cInt;
using ClipperLib::Paths;

/// Overlaps smaller than this count as the outlines' own rounding, in square
/// outline units (0.01 mm²).
constexpr double NegligibleArea = 0.01 * OutlineUnitsPerMillimetre * OutlineUnitsPerMillimetre;

cInt ToUnits(double millimetres) {
  return static_cast<cInt>(std::llround(millimetres * OutlineUnitsPerMillimetre));
}

std::shared_ptr<const TShapeOutline>& OutlineSlot(TNestEngineState& state, int shape) {
  std::vector<std::shared_ptr<const TShapeOutline>>& shapes = state.OutlineCheck.Shapes;
  if (shapes.size() <= static_cast<std::size_t>(shape)) shapes.resize(shape + 1);
  return shapes[shape];
}

const TShapeOutline& ShapeOutline(TNestEngineState& state, int shape) {
  std::shared_ptr<const TShapeOutline>& outline = OutlineSlot(state, shape);
  if (!outline) {
    outline = std::make_shared<const TShapeOutline>(
        ShapeOutlineOf(state.NestShapes.Shape.at(shape), state.OutlineCheck.Floor));
  }
  return *outline;
}

/// The box that holds `local` at any turn with its centre on cell (x, y).
TOutlineBox TurningBox(const TOutlineArea& local, Integer x, Integer y) {
  const auto radius = static_cast<cInt>(std::ceil(local.Radius)) + 1;
  const cInt cx = ToUnits(x);
  const cInt cy = ToUnits(y);
  return {cx - radius, cx + radius, cy - radius, cy + radius};
}

/// How far the shape's outline turns at `angle` (radians, like Place.a).
double Turn(const TNestOneRec& rec, Double angle) {
  return rec.OptimalAngle * std::numbers::pi / 180 + angle;
}

/// `local` turned like the shape at `angle`, its centre on cell (x, y).
TOutlineArea PlaceArea(const TOutlineArea& local, const TNestOneRec& rec, Double angle,
                       Integer x, Integer y) {
  const double turn = Turn(rec, angle);
  TOutlineArea placed;
  placed.Paths = PlacedPaths(local.Paths, turn, x, y);
  MeasureOutlineArea(placed);
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  const double dx = x * OutlineUnitsPerMillimetre;
  const double dy = y * OutlineUnitsPerMillimetre;
  const auto deepX = static_cast<double>(local.Deep.X);
  const auto deepY = static_cast<double>(local.Deep.Y);
  placed.Deep = {static_cast<cInt>(std::llround(deepX * c - deepY * s + dx)),
                 static_cast<cInt>(std::llround(deepX * s + deepY * c + dy))};
  // The point and every vertex were each rounded by up to 0.71 units.
  placed.DeepClearance = std::max(local.DeepClearance - 2, 0.0);
  return placed;
}

double AreaOf(const Paths& paths) {
  double area = 0;
  for (const ClipperLib::Path& path : paths) area += ClipperLib::Area(path);
  return area;
}

/// The area of `subject` that the rings `clip` cover (ctIntersection) or
/// leave (ctDifference). The rings are read where they are, not copied.
double ClippedArea(const Paths& subject, std::span<const ClipperLib::Path* const> clip,
                   ClipperLib::ClipType operation) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  for (const ClipperLib::Path* ring : clip) clipper.AddPath(*ring, ClipperLib::ptClip, true);
  Paths out;
  clipper.Execute(operation, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return AreaOf(out);
}

bool OnSheet(const TNestEngineState& state, const TOutlineBox& box) {
  const cInt margin = ToUnits(state.OutlineCheck.SheetMargin);
  return box.Left >= -margin && box.Bottom >= -margin &&
         box.Right <= ToUnits(state.NestParams.MediaWidth) + margin &&
         box.Top <= ToUnits(state.NestParams.MediaHeight) + margin;
}

const TPlacedSheet* PlacedSheet(const TNestEngineState& state, int sheet) {
  const std::vector<TPlacedSheet>& sheets = state.OutlineCheck.Placed.Sheets;
  return sheets.size() <= static_cast<std::size_t>(sheet) ? nullptr : &sheets[sheet];
}

const std::vector<TPlacedArea>* PlacedOnSheet(const TNestEngineState& state, int sheet) {
  const TPlacedSheet* placed = PlacedSheet(state, sheet);
  return placed == nullptr ? nullptr : &placed->Areas;
}

bool AnyPlacedMeets(const std::vector<TPlacedArea>& placed, const TOutlineBox& box) {
  for (const TPlacedArea& area : placed) {
    if (area->Box.Meets(box)) return true;
  }
  return false;
}

std::vector<const ClipperLib::Path*> RingsOf(const Paths& paths) {
  std::vector<const ClipperLib::Path*> rings;
  rings.reserve(paths.size());
  for (const ClipperLib::Path& path : paths) rings.push_back(&path);
  return rings;
}

/// Whether the shape's grown area, turned by `turn` about its centre on
/// cell (x, y), certainly overlaps the objects placed within `box` (which
/// holds it at every turn): a disk about the deep point of one of them lies
/// inside both, so the clipping would measure well over a negligible overlap.
/// Tested without placing the grown area: a placed object's deep point is
/// carried into the shape's own frame instead, one unit further from the
/// edges for the rounding of the placed vertices. Within the box the rings
/// that meet it fill what all the placed objects fill, and each object adds
/// to the fill, never takes away.
bool ProvenOverlap(const TOutlineArea& grown, double turn, Integer x, Integer y,
                   const std::vector<TPlacedArea>& placed, const TOutlineBox& box) {
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  const double dx = x * OutlineUnitsPerMillimetre;
  const double dy = y * OutlineUnitsPerMillimetre;
  const std::vector<const ClipperLib::Path*> grownRings = RingsOf(grown.Paths);
  const auto deepInside = [&](const TOutlineArea& area) {
    if (area.DeepClearance < ProvenOverlapRadius || !area.Box.Meets(box)) return false;
    const double px = static_cast<double>(area.Deep.X) - dx;
    const double py = static_cast<double>(area.Deep.Y) - dy;
    const TExactPoint local{px * c + py * s, -px * s + py * c};
    return local.X >= static_cast<double>(grown.Box.Left) && local.X <= static_cast<double>(grown.Box.Right) &&
           local.Y >= static_cast<double>(grown.Box.Bottom) && local.Y <= static_cast<double>(grown.Box.Top) &&
           DiskInside(local, ProvenOverlapRadius + 1, grownRings);
  };
  for (const TPlacedArea& area : placed) {
    if (deepInside(*area)) return true;
  }
  if (grown.DeepClearance < ProvenOverlapRadius + 1) return false;
  std::vector<const ClipperLib::Path*> nearRings;
  for (const TPlacedArea& area : placed) {
    if (!area->Box.Meets(box)) continue;
    for (std::size_t r = 0; r < area->Paths.size(); ++r) {
      if (area->RingBoxes[r].Meets(box)) nearRings.push_back(&area->Paths[r]);
    }
  }
  const auto gx = static_cast<double>(grown.Deep.X);
  const auto gy = static_cast<double>(grown.Deep.Y);
  return DiskInside({gx * c - gy * s + dx, gx * s + gy * c + dy}, ProvenOverlapRadius, nearRings);
}

/// Whether `grown` keeps clear of every placed filled area. Only the rings
/// whose box meets the grown area's take part: a hole lies within its outer
/// ring, so a ring left out cannot change what the grown area covers. Rings
/// proven apart have nothing in common to measure; only the rest are clipped.
bool KeepsApart(const std::vector<TPlacedArea>& placed, const TOutlineArea& grown) {
  std::vector<const ClipperLib::Path*> near;
  for (const TPlacedArea& area : placed) {
    if (!area->Box.Meets(grown.Box)) continue;
    for (std::size_t r = 0; r < area->Paths.size(); ++r) {
      if (area->RingBoxes[r].Meets(grown.Box)) near.push_back(&area->Paths[r]);
    }
  }
  return near.empty() || RingsProvenApart(RingsOf(grown.Paths), near) ||
         ClippedArea(grown.Paths, near, ClipperLib::ctIntersection) < NegligibleArea;
}

bool InsideContainer(const TNestEngineState& state, const TOutlineArea& grown) {
  const TPlacedArea& container = state.OutlineCheck.Placed.Container;
  return !container ||
         ClippedArea(grown.Paths, RingsOf(container->Paths), ClipperLib::ctDifference) < NegligibleArea;
}

TPlacedArea AreaAtPlace(TNestEngineState& state, int shape) {
  const TNestOneRec& rec = state.NestShapes.Shape.at(shape);
  const TNestPlacedShape& place = rec.Place;
  return std::make_shared<const TOutlineArea>(
      PlaceArea(ShapeOutline(state, shape).Area, rec, place.a, place.x, place.y));
}

}  // namespace

void BeginOutlineCheck(TNestEngineState& state) {
  TOutlineCheckState& check = state.OutlineCheck;
  const double distance = state.NestParams.MinDistance;
  check.Floor = check.ExactDistance ? distance - ExactDistanceAllowance : distance / 2;
  check.SheetMargin = check.ExactDistance ? 0 : SheetEdgeAllowance;
  check.Shapes.clear();
  check.Placed = {};
  check.Saved = {};
}

TShapeOutline ShapeOutlineOf(const TNestOneRec& rec, double floor) {
  TShapeOutline outline;
  outline.Area = FilledArea(rec);
  // The chords of two facing convex curves each lie up to the tolerance
  // inside them; growing by that much more keeps the true curves apart.
  outline.Grown = GrownArea(outline.Area, floor + 2 * FilledAreaChordTolerance);
  FindDeepPoint(outline.Area);
  FindDeepPoint(outline.Grown);
  outline.Inner = InnerArea(outline.Area);
  return outline;
}

void BuildShapeOutline(TNestEngineState& state, int shape) { (void)ShapeOutline(state, shape); }

void MakeRoomForShapeOutlines(TNestEngineState& state) {
  std::vector<std::shared_ptr<const TShapeOutline>>& shapes = state.OutlineCheck.Shapes;
  if (shapes.size() < state.NestShapes.Shape.size()) shapes.resize(state.NestShapes.Shape.size());
}

void KeepShapeOutline(TNestEngineState& state, int shape, TShapeOutline&& outline) {
  std::shared_ptr<const TShapeOutline>& slot = OutlineSlot(state, shape);
  if (!slot) slot = std::make_shared<const TShapeOutline>(std::move(outline));
}

bool OutlineFits(TNestEngineState& state, int shape, Double angle, Integer x, Integer y,
                 int sheet) {
  const TShapeOutline& outline = ShapeOutline(state, shape);
  const TNestOneRec& rec = state.NestShapes.Shape[shape];
  // The placed outlines are built only where the circle that holds the shape
  // at every turn leaves some doubt.
  if (!OnSheet(state, TurningBox(outline.Area, x, y)) &&
      !OnSheet(state, PlaceArea(outline.Area, rec, angle, x, y).Box)) {
    return false;
  }
  const std::vector<TPlacedArea>* placed = PlacedOnSheet(state, sheet);
  const TOutlineBox reach = TurningBox(outline.Grown, x, y);
  const bool nearPlaced = placed != nullptr && AnyPlacedMeets(*placed, reach);
  const bool container = state.OutlineCheck.Placed.Container != nullptr;
  if (!nearPlaced && !container) return true;
  if (nearPlaced && ProvenOverlap(outline.Grown, Turn(rec, angle), x, y, *placed, reach)) return false;
  const TOutlineArea grown = PlaceArea(outline.Grown, rec, angle, x, y);
  return InsideContainer(state, grown) && (!nearPlaced || KeepsApart(*placed, grown));
}

std::vector<TCellOffset> InteriorTestCells(TNestEngineState& state, int shape, Double angle) {
  return InteriorTestCells(ShapeOutline(state, shape), state.NestShapes.Shape[shape], angle);
}

std::vector<TCellOffset> InteriorTestCells(const TShapeOutline& outline, const TNestOneRec& rec,
                                           Double angle) {
  return ProofCells(outline.Grown, Turn(rec, angle));
}

const TBooleanMatrix* InteriorRaster(const TNestEngineState& state, int sheet) {
  const TPlacedSheet* placed = PlacedSheet(state, sheet);
  return placed == nullptr || placed->Areas.empty() ? nullptr : &placed->Interior;
}

void RecordPlacedOutline(TNestEngineState& state, int shape) {
  const int sheet = state.NestShapes.Shape.at(shape).Place.sheetNo;
  std::vector<TPlacedSheet>& sheets = state.OutlineCheck.Placed.Sheets;
  if (sheets.size() <= static_cast<std::size_t>(sheet)) sheets.resize(sheet + 1);
  TPlacedSheet& placed = sheets[sheet];
  if (placed.Areas.empty()) placed.Interior = EmptySheetRaster(state.NestParams);
  placed.Areas.push_back(AreaAtPlace(state, shape));
  const TNestOneRec& rec = state.NestShapes.Shape[shape];
  MarkInterior(placed.Interior, ShapeOutline(state, shape).Inner, Turn(rec, rec.Place.a), rec.Place.x,
               rec.Place.y);
}

void RecordContainerOutline(TNestEngineState& state, int shape) {
  state.OutlineCheck.Placed.Container = AreaAtPlace(state, shape);
}

}  // namespace rirezod
