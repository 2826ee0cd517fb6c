#include "optimise/OverlapLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rirezod {
namespace {

/// How much the weight of an overlapping pair grows each time it is
/// raised: from the least, for the pair that overlaps least, to the most,
/// for the one that overlaps most. Pairs apart lose a part of the weight
/// they gained, down to 1. Measured on the sign drawings, weights that grow
/// more slowly than this leave objects stuck, and faster ones make every
/// pass move more objects for no shorter layout.
constexpr float LeastRaise = 1.1F;
constexpr float MostRaise = 1.5F;
constexpr float Decay = 0.95F;
/// A weight grows no further: past it, the pair that overlaps least would
/// weigh as much as any.
constexpr float MostWeight = 1e6F;

/// The cells by which the later of two objects fails the earlier: the
/// objects are placed in the order of their indices.
int PairOverlap(int a, const TShapeBits& aBits, const TItemPosition& aAt, int b, const TShapeBits& bBits,
                const TItemPosition& bAt) {
  return a < b ? PlacedAfterOverlap(aBits, aAt.X, aAt.Y, bBits, bAt.X, bAt.Y)
               : PlacedAfterOverlap(bBits, bAt.X, bAt.Y, aBits, aAt.X, aAt.Y);
}

/// Each object's size as a pair's overlap counts it: the square root of its
/// area, as a part of the mean one. Measured on the sign drawings, weighing
/// by the square root shortens shapes-150 by about 18 mm in 30 s and leaves
/// letters-200 as it was; by the area itself or its fourth root, the letters
/// come out longer.
std::vector<double> SizeFactors(const std::vector<double>& areas) {
  std::vector<double> sizes;
  double sum = 0;
  for (const double area : areas) {
    sizes.push_back(std::sqrt(area));
    sum += sizes.back();
  }
  const double mean = sizes.empty() ? 1 : sum / static_cast<double>(sizes.size());
  for (double& size : sizes) size /= mean;
  return sizes;
}

}  // namespace

TOverlapLayout::TOverlapLayout(int items, TItemBits bits, const std::vector<TItemPosition>& positions,
                               const std::vector<double>& areas)
    : items_(items), bits_(std::move(bits)), positions_(positions),
      boxes_(static_cast<std::size_t>(items)),
      pairOverlap_(static_cast<std::size_t>(items) * static_cast<std::size_t>(items), 0),
      weight_(pairOverlap_.size(), 1.0F), size_(SizeFactors(areas)), itemOverlap_(static_cast<std::size_t>(items), 0) {
  for (int i = 0; i < items_; ++i) boxes_[i] = BoxAt(i, positions_[i]);
  for (int i = 0; i < items_; ++i) Move(i, positions_[i]);
}

TCellBox TOverlapLayout::BoxAt(int item, const TItemPosition& position) {
  return StampBoxAt(bits_(item, position.Rotation), position.X, position.Y);
}

void TOverlapLayout::SetPairOverlap(int a, int b, int overlap) {
  const int before = pairOverlap_[Pair(a, b)];
  pairOverlap_[Pair(a, b)] = overlap;
  pairOverlap_[Pair(b, a)] = overlap;
  itemOverlap_[a] += overlap - before;
  itemOverlap_[b] += overlap - before;
  totalOverlap_ += overlap - before;
}

void TOverlapLayout::Move(int item, const TItemPosition& position) {
  positions_[item] = position;
  const TCellBox box = BoxAt(item, position);
  boxes_[item] = box;
  const TShapeBits& bits = bits_(item, position.Rotation);
  for (int other = 0; other < items_; ++other) {
    if (other == item) continue;
    const TCellBox& near = boxes_[other];
    int overlap = 0;
    if (!near.Meet(box).Empty()) {
      const TItemPosition& at = positions_[other];
      overlap = PairOverlap(item, bits, position, other, bits_(other, at.Rotation), at);
    }
    if (overlap != pairOverlap_[Pair(item, other)]) SetPairOverlap(item, other, overlap);
  }
}

void TOverlapLayout::MoveAll(const std::vector<TItemPosition>& positions) {
  for (int i = 0; i < items_; ++i) {
    positions_[i] = positions[i];
    boxes_[i] = BoxAt(i, positions[i]);
  }
  for (int i = 0; i < items_; ++i) Move(i, positions_[i]);
}

double TOverlapLayout::WeightedOverlap(int item, const TItemPosition& position, double limit) {
  const TCellBox box = BoxAt(item, position);
  const TShapeBits& bits = bits_(item, position.Rotation);
  double sum = 0;
  for (int other = 0; other < items_ && sum <= limit; ++other) {
    if (other == item) continue;
    const TCellBox& near = boxes_[other];
    if (near.Meet(box).Empty()) continue;
    const TItemPosition& at = positions_[other];
    const int overlap = PairOverlap(item, bits, position, other, bits_(other, at.Rotation), at);
    if (overlap > 0) sum += static_cast<double>(weight_[Pair(item, other)]) * size_[item] * size_[other] * overlap;
  }
  return sum;
}

void TOverlapLayout::RaiseWeights() {
  const int most = pairOverlap_.empty() ? 0 : *std::max_element(pairOverlap_.begin(), pairOverlap_.end());
  for (std::size_t k = 0; k < pairOverlap_.size(); ++k) {
    const int overlap = pairOverlap_[k];
    float& weight = weight_[k];
    if (overlap > 0) {
      weight = std::min(MostWeight, weight * (LeastRaise + (MostRaise - LeastRaise) * static_cast<float>(overlap) /
                                                             static_cast<float>(most)));
    } else {
      weight = std::max(1.0F, weight * Decay);
    }
  }
}

}  // namespace rirezod
