/*
 * Prepares shapes on a second thread and hands each result over through its own promise, in list
 * order. A semaphore bounds how far that thread runs ahead: Take waits for a result, then frees
 * one place. UsePreparedShape afterwards applies the result to the run's own record.
 */
#include "placement/ShapeLookAhead.h"

#include <utility>

#include "placement/OutlineCheck.h"
#include "prepare/RotateShape.h"

namespace rirezod {

TPreparedShape PrepareShape(const TNestOneRec& shape, double floor) {
  TPreparedShape prepared;
  try {
    TNestOneRec rec = shape;
    // The areas are built where the search builds them: with the first
    // rotation's interior cells, after its test cells.
    const auto interiorAt = [&](Double angle) {
      if (!prepared.outline) prepared.outline = ShapeOutlineOf(rec, floor);
      return InteriorTestCells(*prepared.outline, rec, angle);
    };
    BuildRotationCells(rec, interiorAt, prepared.cells);
  } catch (...) {
    prepared.failure = std::current_exception();
  }
  return prepared;
}

TRotationCells UsePreparedShape(TNestEngineState& state, int shape, TPreparedShape&& prepared) {
  TNestOneRec& rec = state.NestShapes.Shape.at(shape);
  if (const int turned = RotationBeingBuilt(prepared.cells); turned > 0)
    RotateShape(rec, rec.AnglesSRR.Item[turned].Value);
  // Kept before the rethrow, so areas already built survive a failure in the cells.
  if (prepared.outline) KeepShapeOutline(state, shape, std::move(*prepared.outline));
  if (prepared.failure) std::rethrow_exception(prepared.failure);
  return std::move(prepared.cells);
}

TShapeLookAhead::TShapeLookAhead(const TNestEngineState& state, std::vector<int> shapes)
    : state_(state), floor_(state.OutlineCheck.Floor), shapes_(std::move(shapes)),
      prepared_(shapes_.size()) {
  taken_.reserve(prepared_.size());
  for (std::promise<TPreparedShape>& promise : prepared_) taken_.push_back(promise.get_future());
  // Started last, because the thread uses the members set up above from its first step.
  thread_ = std::thread([this] { PrepareAll(); });
}

TShapeLookAhead::~TShapeLookAhead() {
  stopping_ = true;
  // Wakes the thread if it waits for room; it then sees the stop.
  room_.release();
  thread_.join();
}

TPreparedShape TShapeLookAhead::Take() {
  TPreparedShape prepared = taken_.at(next_++).get();
  // With Depth 2, the first two shapes are prepared straight away and the third only after the
  // first Take.
  room_.release();
  return prepared;
}

void TShapeLookAhead::PrepareAll() {
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    room_.acquire();
    if (stopping_) return;
    // A failure while preparing travels inside the value, so a waiting Take still wakes.
    prepared_[i].set_value(PrepareShape(state_.NestShapes.Shape[shapes_[i]], floor_));
  }
}

}  // namespace rirezod
