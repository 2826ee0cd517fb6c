// The check of every position the raster search accepts, on the true
// outlines: the raster's cells and bridges approximate a shape, so on their
// own they can let an object overlap another, close around another's separate
// part, cover a container's hole or come closer than asked. A position the
// check refuses counts as refused by the raster's tests.
#pragma once

#include "model/NestTypesAndVars.h"
#include "placement/ColumnSearch.h"

namespace rirezod {

/// How much closer than the asked distance two objects may come with
/// ExactDistance, mm.
inline constexpr double ExactDistanceAllowance = 0.25;
/// How far an object may reach past its sheet's edges without ExactDistance:
/// the raster's own rounding, mm.
inline constexpr double SheetEdgeAllowance = 1.0;

/// Starts the check for a run with the run's MinDistance and
/// OutlineCheck.ExactDistance: forgets every shape's area and every placed
/// object.
void BeginOutlineCheck(TNestEngineState& state);

/// The areas of shape `rec` for a run whose objects keep `floor` (mm) from
/// each other's filled areas. Reads only the record.
[[nodiscard]] TShapeOutline ShapeOutlineOf(const TNestOneRec& rec, double floor);

/// Builds the areas of shape `shape` now, unless they are built already:
/// copies of the state made afterwards then share them instead of each
/// building its own. Threads may build the areas of different shapes at once
/// once MakeRoomForShapeOutlines has been called.
void BuildShapeOutline(TNestEngineState& state, int shape);

/// Makes room for the areas of every shape of state.NestShapes, so that
/// building one never moves those of the others.
void MakeRoomForShapeOutlines(TNestEngineState& state);

/// Takes `outline`, built elsewhere by ShapeOutlineOf with the run's floor,
/// as the areas of shape `shape`, unless they are built already.
void KeepShapeOutline(TNestEngineState& state, int shape, TShapeOutline&& outline);

/// Whether shape `shape`, turned by `angle` (radians, like Place.a) with its
/// centre on cell (x, y) of sheet `sheet`, stays within its sheet (less the
/// allowance), within the container's material less the floor distance, and
/// that far from the filled area of every object recorded on the sheet. An
/// object inside another's filled area, or holding one inside its own, is
/// refused too; one inside another's hole is not.
[[nodiscard]] bool OutlineFits(TNestEngineState& state, int shape, Double angle, Integer x,
                               Integer y, int sheet);

/// The cells, relative to the centre of shape `shape` turned by `angle`
/// (radians, like Place.a), that the interior raster tests: while one of
/// them is interior, OutlineFits refuses the position. Empty when the shape's
/// grown area has no point deep enough to prove an overlap.
[[nodiscard]] std::vector<TCellOffset> InteriorTestCells(TNestEngineState& state, int shape,
                                                         Double angle);

/// The same cells for a shape `rec` whose areas are `outline`.
[[nodiscard]] std::vector<TCellOffset> InteriorTestCells(const TShapeOutline& outline,
                                                         const TNestOneRec& rec, Double angle);

/// The interior raster of sheet `sheet` (see TPlacedSheet); null while
/// nothing is recorded on it.
[[nodiscard]] const TBooleanMatrix* InteriorRaster(const TNestEngineState& state, int sheet);

/// Records placed shape `shape` at its Place on its sheet, marking its
/// interior in the sheet's interior raster.
void RecordPlacedOutline(TNestEngineState& state, int shape);

/// Records placed shape `shape` as the container whose material the other
/// objects must keep to.
void RecordContainerOutline(TNestEngineState& state, int shape);

}  // namespace rirezod
