// Builds the shape records from the objects the reader hands on, on a second
// thread while the reader goes on with the file, or on the reader's own
// thread. Either way the shapes are built one after the other in reading
// order by the same code, so the model is the same.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "model/NestTypesAndVars.h"
#include "vecfrmt/AIObjectBatch.h"

namespace rirezod {

class TAIShapeBuilder {
 public:
  /// Appends shapes to `shapes` and widens `bounds` by each. With
  /// `secondThread` the shapes are built on a thread of their own, or on the
  /// calling thread when none can be started. Until Finish returns or the
  /// builder goes, nothing but the builder may touch `shapes` and `bounds`.
  TAIShapeBuilder(TNestRecords& shapes, TNestRect& bounds, bool secondThread);
  /// Stops the second thread and waits for it; the shapes built so far stay.
  ~TAIShapeBuilder();
  TAIShapeBuilder(const TAIShapeBuilder&) = delete;
  TAIShapeBuilder& operator=(const TAIShapeBuilder&) = delete;

  /// Begins the next object. The objects before it are complete, so the
  /// batch holding them may be handed on here. Rethrows what building a
  /// shape threw on the second thread.
  void BeginObject();
  /// The batch that the reader fills: its last object is the last begun.
  [[nodiscard]] TAIObjectBatch& Filling() { return *filling_; }
  /// How many objects have begun.
  [[nodiscard]] int ObjectCount() const { return objects_; }

  /// Builds every object not built yet and waits until all are built.
  /// Calls onBuilt(n) on the calling thread each time more shapes are done,
  /// n rising to ObjectCount(). Rethrows what building a shape threw.
  void Finish(const std::function<void(int built)>& onBuilt);

 private:
  void HandOver();
  void BuildBatch(TAIObjectBatch& batch);
  void Work();
  void StopWorker();

  TNestRecords& shapes_;
  TNestRect& bounds_;
  /// Enough to keep both threads busy: one filled by the reader, one being
  /// built, the rest waiting either way.
  std::array<TAIObjectBatch, 4> batches_;
  TAIObjectBatch* filling_ = &batches_[0];
  int objects_ = 0;

  // Shared with the second thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TAIObjectBatch*> full_;  ///< handed on, in reading order
  std::deque<TAIObjectBatch*> free_;
  int built_ = 0;
  bool stop_ = false;
  std::exception_ptr error_;

  std::thread worker_;
};

}  // namespace rirezod
