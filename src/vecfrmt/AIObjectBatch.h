// What the reader hands on to build shapes from: whole objects, each with its
// Bézier subpaths, in lists that are reused batch after batch.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// One object: its subpaths run from FirstSubpath to the next object's.
struct TAIObjectEntry {
  std::size_t FirstSubpath = 0;
  Integer Color = 0;  ///< the colour of its last path
};

/// Objects in reading order, each with its Bézier subpaths complete. The
/// last object may still take subpaths until the next one begins.
class TAIObjectBatch {
 public:
  void BeginObject() { objects_.push_back({subpaths_.size(), 0}); }

  /// Adds a subpath to the last object and returns it; the object takes
  /// `color` as its own. Precondition: an object has begun.
  TNestSbpOneRec& AddSubpath(Integer color) {
    objects_.back().Color = color;
    return subpaths_.emplace_back();
  }

  /// Counts points added to the subpaths, for the batch's size.
  void CountPoints(std::size_t points) { points_ += points; }

  /// The member number of the last object's last subpath; 0 before its first.
  [[nodiscard]] Integer LastMember() const {
    return subpaths_.empty() || subpaths_.size() == objects_.back().FirstSubpath ? 0
                                                                                 : subpaths_.back().Member;
  }

  [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
  [[nodiscard]] std::size_t PointCount() const { return points_; }
  [[nodiscard]] const TAIObjectEntry& Object(std::size_t k) const { return objects_[k]; }

  /// The subpaths of object k, to be moved into its shape.
  [[nodiscard]] std::span<TNestSbpOneRec> Subpaths(std::size_t k) {
    const std::size_t end = k + 1 < objects_.size() ? objects_[k + 1].FirstSubpath : subpaths_.size();
    return std::span(subpaths_).subspan(objects_[k].FirstSubpath, end - objects_[k].FirstSubpath);
  }

  /// Empties the batch and keeps its buffers.
  void Clear() {
    subpaths_.clear();
    objects_.clear();
    points_ = 0;
  }

 private:
  std::vector<TNestSbpOneRec> subpaths_;
  std::vector<TAIObjectEntry> objects_;
  std::size_t points_ = 0;
};

}  // namespace rirezod
