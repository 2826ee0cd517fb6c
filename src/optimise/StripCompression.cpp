#include "optimise/StripCompression.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "placement/OutlineCheck.h"
#include "placement/PositionTests.h"
#include "optimise/PushApart.h"
#include "optimise/StampLayout.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

/// Spots an object's move tries: anywhere on the strip at any rotation, and
/// near where it lies at its rotation (now and then another one), before
/// the best of them is refined cell by cell.
constexpr int StripSamples = 32;
constexpr int NearSamples = 16;
constexpr double OtherRotationNear = 0.25;
/// How far the near samples reach, as a part of the object's size.
constexpr Integer NearReachDivisor = 4;
/// The first step of the refinement, as a part of the object's size.
constexpr Integer RefineStepDivisor = 8;

/// Passes without a new least overlap before the search goes back to the
/// least one and tries again (a strike), and strikes before the strip is
/// given up.
constexpr int PassesPerStrike = 40;
constexpr int StrikesPerStrip = 3;
/// Layouts free of overlaps that the true outlines refuse before the strip
/// is given up.
constexpr int RefusalsPerStrip = 3;
/// Refused spots remembered until a layout is accepted.
constexpr std::size_t RefusedSpotsKept = 64;

/// How much shorter each strip is than the best layout: a part of its
/// length, doubled after a strip filled within QuickStripPasses passes (up
/// to LargestShrink), halved for each strip given up, never under a
/// millimetre.
constexpr double FirstShrink = 0.01;
constexpr double LargestShrink = 0.05;
constexpr std::uint64_t QuickStripPasses = 20;

constexpr double NoCost = std::numeric_limits<double>::infinity();

Integer UniformIn(std::mt19937_64& random, Integer low, Integer high) {
  return std::uniform_int_distribution<Integer>(low, high)(random);
}

}  // namespace

TStripCompression::TStripCompression(const TNestEngineState& state, const TLayoutCandidate& start,
                                     std::uint64_t seed)
    : work_(state), shapes_(start.Sequence), mediaHeight_(state.NestParams.MediaHeight), random_(seed),
      shrinkRatio_(FirstShrink), refusedSpots_(RefusedSpotsKept), best_(start) {
  const auto items = static_cast<int>(shapes_.size());
  bits_.resize(shapes_.size());
  stamps_.resize(shapes_.size());
  std::vector<TItemPosition> positions;
  std::vector<double> areas;
  for (int item = 0; item < items; ++item) {
    const TNestOneRec& rec = work_.NestShapes.Shape[shapes_[item]];
    bits_[item].resize(static_cast<std::size_t>(rec.AnglesSRR.Count) + 1);
    stamps_[item].resize(bits_[item].size());
    positions.push_back({rec.Place.AngC, rec.Place.x, rec.Place.y});
    areas.push_back(ShapeWeight(rec));
  }
  bestScore_ = ScoreLayout(state);
  bestPositions_ = positions;
  bestPlaces_.resize(static_cast<std::size_t>(state.NestShapes.Count) + 1);
  for (int i = 1; i <= state.NestShapes.Count; ++i) bestPlaces_[i] = state.NestShapes.Shape[i].Place;
  // Every layout kept lies within the run's own length, on a raster no taller.
  work_.NestParams.MediaHeight = static_cast<Word>(std::min<Integer>(mediaHeight_, BestLength() + 2));
  layout_.emplace(items, [this](int item, int rotation) -> const TShapeBits& { return Bits(item, rotation); },
                  positions, areas);
  ShrinkFrom(BestLength());
}

const TShapeBits& TStripCompression::Bits(int item, int rotation) {
  std::optional<TShapeBits>& bits = bits_[item][rotation];
  if (!bits) {
    TShapeStamp stamp;
    bits = BuildShapeBits(work_, shapes_[item], rotation, stamp);
    stamps_[item][rotation] = std::move(stamp);
  }
  return *bits;
}

Integer TStripCompression::ShrinkBy(Integer length) const {
  return std::max<Integer>(1, static_cast<Integer>(static_cast<double>(length) * shrinkRatio_));
}

TStripCompression::TRange TStripCompression::Range(int item, int rotation) const {
  const TNestRectInt& rect = work_.NestShapes.Shape[shapes_[item]].AnglesSRR.Item[rotation].Rect;
  // As the engine's search: the rectangle within the sheet, its top edge
  // below the sheet's last row but one.
  const Integer top = std::min<Integer>(*strip_, mediaHeight_ - 2) - rect.Top;
  return {1 + std::abs(rect.Left), work_.NestParams.MediaWidth - 1 - rect.Right, 1 + std::abs(rect.Bottom), top};
}

bool TStripCompression::Step(const std::atomic<bool>& stop) {
  if (stop.load(std::memory_order_relaxed) || !strip_) return false;
  ++steps_;
  TOverlapLayout& layout = *layout_;
  std::vector<int> overlapping;
  for (int item = 0; item < layout.Items(); ++item) {
    if (layout.Overlap(item) > 0) overlapping.push_back(item);
  }
  std::shuffle(overlapping.begin(), overlapping.end(), random_);
  for (const int item : overlapping) {
    if (layout.Overlap(item) > 0) MoveItem(item, true);
  }
  if (layout.TotalOverlap() == 0) {
    const std::optional<int> refused = PlaceWithEngine();
    if (!refused) {
      if (steps_ - stripSince_ <= QuickStripPasses) shrinkRatio_ = std::min(LargestShrink, shrinkRatio_ * 2);
      ShrinkFrom(BestLength());
      return true;
    }
    // The true outlines refuse what the rasters allow there: the object
    // moves elsewhere, not back to that spot, and the search goes on.
    refusedSpots_.Add(*refused, layout.Position(*refused));
    if (++refusals_ > RefusalsPerStrip) {
      GiveUpStrip();
    } else {
      MoveItem(*refused, false);
    }
    return true;
  }
  if (layout.TotalOverlap() < leastOverlap_) {
    leastOverlap_ = layout.TotalOverlap();
    leastPositions_ = layout.Positions();
    passesWithoutGain_ = 0;
  } else if (++passesWithoutGain_ >= PassesPerStrike) {
    passesWithoutGain_ = 0;
    layout.MoveAll(leastPositions_);
    if (++strikes_ >= StrikesPerStrip) {
      // Before the strip is given up, pushes of whole rows try to clear
      // the jams of its least-overlap layout.
      const auto mayLie = [this](int item, const TItemPosition& at) { return MayLie(item, at); };
      if (!PushApart(layout, mayLie, stop)) {
        GiveUpStrip();
        return true;
      }
      strikes_ = 0;
      leastOverlap_ = layout.TotalOverlap();
      leastPositions_ = layout.Positions();
      return true;
    }
  }
  layout.RaiseWeights();
  return true;
}

void TStripCompression::MoveItem(int item, bool mayStay) {
  TOverlapLayout& layout = *layout_;
  const TItemPosition now = layout.Position(item);
  double cost = mayStay ? layout.WeightedOverlap(item, now, NoCost) : NoCost;
  TItemPosition best = now;
  const auto consider = [&](const TItemPosition& at) {
    if (refusedSpots_.Near(item, at)) return;
    const double atCost = layout.WeightedOverlap(item, at, cost);
    if (atCost < cost) {
      cost = atCost;
      best = at;
    }
  };
  const int rotations = static_cast<int>(bits_[item].size()) - 1;
  for (int k = 0; k < StripSamples && cost > 0; ++k) {
    const int rotation = static_cast<int>(UniformIn(random_, 1, rotations));
    const TRange range = Range(item, rotation);
    if (range.Empty()) continue;
    consider({rotation, UniformIn(random_, range.Left, range.Right), UniformIn(random_, range.Bottom, range.Top)});
  }
  const TShapeBits& bits = Bits(item, now.Rotation);
  const Integer reach = std::max(bits.Width, bits.Height) / NearReachDivisor + 1;
  std::bernoulli_distribution otherRotation(OtherRotationNear);
  for (int k = 0; k < NearSamples && cost > 0; ++k) {
    const int rotation =
        rotations > 1 && otherRotation(random_) ? static_cast<int>(UniformIn(random_, 1, rotations)) : now.Rotation;
    const TRange range = Range(item, rotation);
    if (range.Empty()) continue;
    consider({rotation, std::clamp(now.X + UniformIn(random_, -reach, reach), range.Left, range.Right),
              std::clamp(now.Y + UniformIn(random_, -reach, reach), range.Bottom, range.Top)});
  }
  if (cost == NoCost) {
    // No sample fell on the strip: the first rotation that fits, as low as it goes.
    for (int rotation = 1; rotation <= rotations && cost == NoCost; ++rotation) {
      const TRange range = Range(item, rotation);
      if (range.Empty()) continue;
      best = {rotation, std::clamp(now.X, range.Left, range.Right), range.Bottom};
      cost = layout.WeightedOverlap(item, best, NoCost);
    }
  }
  layout.Move(item, Refine(item, best, cost));
}

TItemPosition TStripCompression::Refine(int item, TItemPosition at, double& cost) {
  const TShapeBits& bits = Bits(item, at.Rotation);
  Integer step = std::max<Integer>(1, std::max(bits.Width, bits.Height) / RefineStepDivisor);
  while (step >= 1 && cost > 0) {
    if (MoveTowardLess(item, step, at, cost)) continue;
    if (step == 1 && TurnTowardLess(item, at, cost)) continue;
    step /= 2;
  }
  return at;
}

bool TStripCompression::MoveTowardLess(int item, Integer step, TItemPosition& at, double& cost) {
  const TRange range = Range(item, at.Rotation);
  for (const auto& [dx, dy] : {std::pair{step, 0}, {-step, 0}, {0, step}, {0, -step}}) {
    const TItemPosition next{at.Rotation, at.X + dx, at.Y + dy};
    if (range.Holds(next.X, next.Y) && TryPosition(item, next, at, cost)) return true;
  }
  return false;
}

bool TStripCompression::TurnTowardLess(int item, TItemPosition& at, double& cost) {
  const int rotations = static_cast<int>(bits_[item].size()) - 1;
  const auto turnTo = [&](int rotation) {
    return Range(item, rotation).Holds(at.X, at.Y) && TryPosition(item, {rotation, at.X, at.Y}, at, cost);
  };
  const int after = at.Rotation % rotations + 1;
  const int before = (at.Rotation + rotations - 2) % rotations + 1;
  return after != at.Rotation && (turnTo(after) || (before != after && turnTo(before)));
}

bool TStripCompression::TryPosition(int item, const TItemPosition& next, TItemPosition& at, double& cost) {
  if (refusedSpots_.Near(item, next)) return false;
  const double nextCost = layout_->WeightedOverlap(item, next, cost);
  if (nextCost >= cost) return false;
  cost = nextCost;
  at = next;
  return true;
}

void TStripCompression::ShrinkFrom(Integer length) {
  stripSince_ = steps_;
  strip_ = length - ShrinkBy(length);
  TOverlapLayout& layout = *layout_;
  for (int item = 0; item < layout.Items(); ++item) {
    bool fits = false;
    for (int rotation = 1; rotation < static_cast<int>(bits_[item].size()) && !fits; ++rotation) {
      fits = !Range(item, rotation).Empty();
    }
    if (!fits) {
      strip_.reset();
      return;
    }
  }
  for (int item = 0; item < layout.Items(); ++item) {
    const TItemPosition& at = layout.Position(item);
    if (at.Y > Range(item, at.Rotation).Top) MoveItem(item, false);
  }
  leastOverlap_ = layout.TotalOverlap();
  leastPositions_ = layout.Positions();
  passesWithoutGain_ = 0;
  strikes_ = 0;
  refusals_ = 0;
}

bool TStripCompression::MayLie(int item, const TItemPosition& at) const {
  return Range(item, at.Rotation).Holds(at.X, at.Y) && !refusedSpots_.Near(item, at);
}

void TStripCompression::GiveUpStrip() {
  if (ShrinkBy(BestLength()) > 1) shrinkRatio_ /= 2;
  layout_->MoveAll(bestPositions_);
  ShrinkFrom(BestLength());
}

std::optional<int> TStripCompression::PlaceWithEngine() {
  TOverlapLayout& layout = *layout_;
  StartEmptySheets(work_, shapes_);
  for (int item = 0; item < layout.Items(); ++item) {
    const int shape = shapes_[item];
    const TItemPosition& at = layout.Position(item);
    TNestOneRec& rec = work_.NestShapes.Shape[shape];
    const TNestAngleOneRect& rotation = rec.AnglesSRR.Item[at.Rotation];
    rec.Place.x = at.X;
    rec.Place.y = at.Y;
    rec.Place.AngC = at.Rotation;
    rec.Place.a = rotation.Value;
    rec.Place.sheetNo = 1;
    rec.Place.VeryMinY = at.Y + rotation.Rect.Bottom;
    RotateShape(rec, rec.Place.a);
    TBlockingCell block;
    if (!PositionFits(work_, shape, at.X, at.Y, 1, block) || !OutlineFits(work_, shape, rec.Place.a, at.X, at.Y, 1)) {
      return item;
    }
    rec.Place.placed = true;
    CopyShapeStamp(work_, shape, *stamps_[item][at.Rotation]);
    RecordPlacedOutline(work_, shape);
  }
  refusedSpots_.Clear();
  // Copied first, kept by moves and copies that cannot fail: a search that
  // runs out of memory here still holds a whole layout.
  const TLayoutScore score = ScoreLayout(work_);
  std::vector<TItemPosition> positions = layout.Positions();
  bestPositions_ = std::move(positions);
  for (const int shape : shapes_) bestPlaces_[shape] = work_.NestShapes.Shape[shape].Place;
  bestScore_ = score;
  return std::nullopt;
}

}  // namespace rirezod

