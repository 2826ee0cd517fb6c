// The spots where the check on the true outlines refused an object that the
// rasters let stand there. The rasters round each outline to whole cells, so
// a spot where they see no overlap can still bring two outlines closer than
// the check allows; a search that counts only raster cells would come back
// to it again and again. Remembering the spot, and the cells next to it,
// sends the object elsewhere.
#pragma once

#include <cstddef>
#include <vector>

#include "optimise/OverlapLayout.h"

namespace rirezod {

class TRefusedSpots {
 public:
  /// Keeps the last `capacity` spots.
  explicit TRefusedSpots(std::size_t capacity) : capacity_(capacity) {}

  /// Remembers that object `item` was refused at `at`.
  void Add(int item, const TItemPosition& at);
  /// Whether `at` is a refused spot of `item`, or a cell next to one, at
  /// the same rotation.
  [[nodiscard]] bool Near(int item, const TItemPosition& at) const;
  void Clear() { spots_.clear(); }

 private:
  struct TSpot {
    int Item = 0;
    TItemPosition At;
  };
  std::size_t capacity_;
  std::vector<TSpot> spots_;
};

}  // namespace rirezod
