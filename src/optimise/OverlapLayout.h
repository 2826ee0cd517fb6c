// A layout in which the objects may overlap, for a search that moves them
// until they no longer do: where each object lies, how many raster cells each
// pair shares (see TShapeBits), and a weight per pair that the search raises
// where overlaps persist (guided local search), so that it escapes layouts
// where the same pairs keep overlapping. Overlaps between large objects weigh
// more than between small ones: an object would rather lie over a small one,
// which finds room elsewhere more easily, than over a large one.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "optimise/ShapeBits.h"

namespace rirezod {

/// Where one object lies: its rotation (1-based) and its centre cell.
struct TItemPosition {
  int Rotation = 0;
  Integer X = 0;
  Integer Y = 0;
  friend bool operator==(const TItemPosition&, const TItemPosition&) = default;
};

/// The bits of object `item` (0-based) at a rotation.
using TItemBits = std::function<const TShapeBits&(int item, int rotation)>;

class TOverlapLayout {
 public:
  /// `items` objects, each at `positions`, of `areas` (mm², by item, each
  /// more than 0); every weight 1.
  TOverlapLayout(int items, TItemBits bits, const std::vector<TItemPosition>& positions,
                 const std::vector<double>& areas);

  [[nodiscard]] int Items() const { return items_; }
  [[nodiscard]] const TItemPosition& Position(int item) const { return positions_[item]; }
  [[nodiscard]] const std::vector<TItemPosition>& Positions() const { return positions_; }

  /// Moves `item` to `position`.
  void Move(int item, const TItemPosition& position);
  /// Puts every object back at `positions`.
  void MoveAll(const std::vector<TItemPosition>& positions);

  /// The weighted overlap `item` would have with every other object at
  /// `position`: each pair's cells times its weight and the two objects'
  /// sizes; once the sum passes `limit` it is returned as it stands.
  [[nodiscard]] double WeightedOverlap(int item, const TItemPosition& position, double limit);

  /// The cells `item` shares with the others where it lies.
  [[nodiscard]] std::int64_t Overlap(int item) const { return itemOverlap_[item]; }
  /// The cells objects `a` and `b` share.
  [[nodiscard]] int SharedCells(int a, int b) const { return pairOverlap_[Pair(a, b)]; }
  /// The cells all pairs share.
  [[nodiscard]] std::int64_t TotalOverlap() const { return totalOverlap_; }

  /// Raises the weight of every overlapping pair, the more the more it
  /// overlaps, and lets the others' weights fall back towards 1.
  void RaiseWeights();

 private:
  /// The cells the stamp of `item` covers at most at `position`: a body
  /// meets it only within, and it holds the item's own body.
  [[nodiscard]] TCellBox BoxAt(int item, const TItemPosition& position);
  [[nodiscard]] std::size_t Pair(int a, int b) const {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(items_) + static_cast<std::size_t>(b);
  }
  void SetPairOverlap(int a, int b, int overlap);

  int items_ = 0;
  TItemBits bits_;
  std::vector<TItemPosition> positions_;
  std::vector<TCellBox> boxes_;
  /// By pair, both ways round.
  std::vector<int> pairOverlap_;
  std::vector<float> weight_;
  /// By item: the square root of its area, as a part of the mean one.
  std::vector<double> size_;
  std::vector<std::int64_t> itemOverlap_;
  std::int64_t totalOverlap_ = 0;
};

}  // namespace rirezod
