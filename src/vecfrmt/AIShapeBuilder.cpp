#include "vecfrmt/AIShapeBuilder.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "vecfrmt/AIFinish.h"

namespace rirezod {
namespace {

/// A batch is handed on once it holds this many points or objects: large
/// enough that handing on costs little beside building, small enough that
/// its buffers stay in the cache and the second thread starts early.
constexpr std::size_t kBatchPoints = 16384;
constexpr std::size_t kBatchObjects = 256;

/// Object k of the batch as a new shape at the end of the list, as the
/// reader makes it, then completed by the finishing pass.
void AppendObjectShape(TAIObjectBatch& batch, std::size_t k, TNestRecords& shapes,
                       TNestRect& bounds) {
  if (shapes.Shape.empty()) shapes.Shape.resize(1);  // element 0 stays unused
  TNestOneRec& shape = shapes.Shape.emplace_back();
  shape.UserAttr = UserAttrDefault;
  shape.CenterIsOnShape = false;
  shape.SbpBezAdded = shape.SbpRecAdded = shape.SbpComAdded = true;
  shape.AnalyzeVal = 1;
  shape.Original.Color = batch.Object(k).Color;
  const std::span<TNestSbpOneRec> subpaths = batch.Subpaths(k);
  shape.SbpBezCount = static_cast<Integer>(subpaths.size());
  shape.SbpBez.reserve(subpaths.size());
  std::move(subpaths.begin(), subpaths.end(), std::back_inserter(shape.SbpBez));
  ++shapes.Count;
  FinishLoadedShape(shape, bounds);
}

}  // namespace

TAIShapeBuilder::TAIShapeBuilder(TNestRecords& shapes, TNestRect& bounds, bool secondThread)
    : shapes_(shapes), bounds_(bounds) {
  if (!secondThread) return;
  for (std::size_t b = 1; b < batches_.size(); ++b) free_.push_back(&batches_[b]);
  try {
    worker_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // No thread to be had: the shapes are built on the calling thread.
  }
}

TAIShapeBuilder::~TAIShapeBuilder() { StopWorker(); }

void TAIShapeBuilder::StopWorker() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void TAIShapeBuilder::BeginObject() {
  if (filling_->ObjectCount() >= kBatchObjects || filling_->PointCount() >= kBatchPoints) HandOver();
  filling_->BeginObject();
  ++objects_;
}

/// Hands the filled batch on and takes an empty one: to the second thread,
/// waiting for a batch it has built when all are in use; or built at once.
void TAIShapeBuilder::HandOver() {
  if (!worker_.joinable()) {
    BuildBatch(*filling_);
    built_ += static_cast<int>(filling_->ObjectCount());
    filling_->Clear();
    return;
  }
  std::unique_lock lock(mutex_);
  full_.push_back(filling_);
  changed_.notify_all();
  changed_.wait(lock, [this] { return !free_.empty() || error_; });
  if (error_) std::rethrow_exception(error_);
  filling_ = free_.front();
  free_.pop_front();
}

void TAIShapeBuilder::BuildBatch(TAIObjectBatch& batch) {
  for (std::size_t k = 0; k < batch.ObjectCount(); ++k) AppendObjectShape(batch, k, shapes_, bounds_);
}

/// The second thread: builds the batches in the order they were handed on
/// until stopped, or until building one throws.
void TAIShapeBuilder::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stop_ || !full_.empty(); });
    if (stop_) return;
    TAIObjectBatch* batch = full_.front();
    full_.pop_front();
    lock.unlock();
    try {
      BuildBatch(*batch);
    } catch (...) {
      lock.lock();
      error_ = std::current_exception();
      changed_.notify_all();
      return;
    }
    const int count = static_cast<int>(batch->ObjectCount());
    batch->Clear();
    lock.lock();
    built_ += count;
    free_.push_back(batch);
    changed_.notify_all();
  }
}

void TAIShapeBuilder::Finish(const std::function<void(int built)>& onBuilt) {
  HandOver();
  if (!worker_.joinable()) {
    onBuilt(built_);
    return;
  }
  std::unique_lock lock(mutex_);
  int reported = 0;
  while (reported < objects_) {
    changed_.wait(lock, [&] { return built_ > reported || error_; });
    if (error_) std::rethrow_exception(error_);
    reported = built_;
    lock.unlock();
    onBuilt(reported);
    lock.lock();
  }
}

}  // namespace rirezod
