/*
 * Places candidate orders shape by shape on a private engine state and scores the result. Evaluate
 * restores the accepted checkpoint at or before the first changed position, places the rest and
 * saves its new checkpoints in trial_. Accept swaps these into accepted_, so a candidate that is
 * not accepted leaves the accepted states as they were. Accept has to come before the next
 * Evaluate, which starts the trial range anew. The running totals are saved and restored together
 * with the sheets, because the early exit on cost depends on them.
 */
#include "optimise/LayoutEvaluator.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "optimise/StampLayout.h"
#include "placement/FindPosition.h"
#include "placement/OutlineCheck.h"
#include "placement/RunPlacement.h"
#include "placement/StampShape.h"

namespace rirezod {
namespace {

/// What the saved states of one search may take, bytes: copying a state
/// costs about as much as placing a shape on a large sheet, so large sheets
/// get fewer of them.
constexpr std::size_t CheckpointBudget = std::size_t{64} << 20;
constexpr std::size_t MostCheckpoints = 32;

/// Puts `rotations` in the shape's place for as long as it lives.
class TRotationsLent {
 public:
  // Swapping avoids copying the lists, and the destructor swaps back even when the search throws.
  // While lent, `*rotations` holds the shape's own full list. A null pointer leaves the shape's
  // list in place.
  TRotationsLent(TNestAngleRect& shape, TNestAngleRect* rotations) : shape_(shape), rotations_(rotations) {
    if (rotations_ != nullptr) std::swap(shape_, *rotations_);
  }
  ~TRotationsLent() {
    if (rotations_ != nullptr) std::swap(shape_, *rotations_);
  }
  TRotationsLent(const TRotationsLent&) = delete;
  TRotationsLent& operator=(const TRotationsLent&) = delete;

 private:
  TNestAngleRect& shape_;
  TNestAngleRect* rotations_;
};

std::size_t SheetBytes(const TNestEngineState& state) {
  // Counted as one bit a cell: a sheet of 1000 by 1000 mm has 1001 · 1001 cells, which makes
  // 125250 bytes.
  const auto cells = static_cast<std::size_t>(state.NestParams.MediaWidth + 1) *
                     static_cast<std::size_t>(state.NestParams.MediaHeight + 1);
  return cells / 8 * static_cast<std::size_t>(std::max(state.NestBlocks.Count, 1));
}

}  // namespace

int CheckpointInterval(int shapes, std::size_t sheetBytes) {
  // For 125250 bytes the budget would hold 535 states, so the cap of 32 applies; 100 shapes then
  // give (100 + 31) / 32 = 4 positions between states.
  const std::size_t count =
      std::clamp<std::size_t>(CheckpointBudget / std::max<std::size_t>(sheetBytes, 1), 1, MostCheckpoints);
  const auto total = static_cast<std::size_t>(std::max(shapes, 1));
  return static_cast<int>((total + count - 1) / count);
}

TLayoutEvaluator::TLayoutEvaluator(const TNestEngineState& state, const TLayoutCandidate& start,
                                   Word sheetHeight)
    : work_(state), shapes_(start.Sequence), groupEnds_(start.GroupEnds),
      mediaHeight_(state.NestParams.MediaHeight) {
  const int shapes = static_cast<int>(start.Sequence.size());
  interval_ = CheckpointInterval(shapes, SheetBytes(state));
  singleRotations_.resize(static_cast<std::size_t>(work_.NestShapes.Count) + 1);
  stamps_.resize(singleRotations_.size());
  for (int i = 1; i <= work_.NestShapes.Count; ++i) {
    TNestOneRec& rec = work_.NestShapes.Shape[i];
    rec.LooksLike = 0;
    std::vector<TNestAngleRect>& singles = singleRotations_[i];
    singles.resize(static_cast<std::size_t>(rec.AnglesSRR.Count) + 1);
    // Each rotation becomes a list of one candidate in slot 1, ready for PlaceShape to lend to the
    // search.
    for (int j = 1; j <= rec.AnglesSRR.Count; ++j) singles[j] = {1, {{}, rec.AnglesSRR.Item[j]}};
    stamps_[i].resize(singles.size());
  }
  // One state stands before position 0 and one after each full interval: 100 shapes at interval 4
  // need 26.
  const auto checkpoints = static_cast<std::size_t>(shapes / interval_) + 1;
  accepted_.resize(checkpoints);
  trial_.resize(checkpoints);
  StartOver(sheetHeight);
}

void TLayoutEvaluator::StartOver(Word sheetHeight) {
  if (!work_.NestParams.ContainerMode) {
    work_.NestParams.MediaHeight = std::min(mediaHeight_, sheetHeight);
  }
  StartEmptySheets(work_, shapes_);
  // Evaluate closes groups from position 1 on, so empty groups at the very start are closed here
  // and belong to the first saved state.
  CloseGroupsEndingAt(work_, groupEnds_, 0);
  usedLength_ = 0;
  unplaced_ = 0;
  leftOverArea_ = 0;
  Save(accepted_[0], 0);
  // The other saved states describe the former sheets and must not be restored any more.
  acceptedValid_ = 1;
}

void TLayoutEvaluator::KeepToStrip(Integer length) {
  assert(!work_.NestParams.ContainerMode && length + 2 <= mediaHeight_);
  strip_ = true;
  // A position's top edge stays below the sheet's last row but one.
  StartOver(static_cast<Word>(length + 2));
}

std::optional<TLayoutScore> TLayoutEvaluator::Evaluate(const TLayoutCandidate& candidate,
                                                       int firstChanged,
                                                       const TEvaluationLimits& limits) {
  // With interval 4 and a first change at 10, state 2 is restored and positions 8 and 9 are placed
  // again. If fewer states are valid, the last valid one serves.
  const std::size_t from =
      std::min(static_cast<std::size_t>(firstChanged / interval_), acceptedValid_ - 1);
  const TLayoutCheckpoint& start = accepted_[from];
  Restore(start);
  trialFrom_ = from + 1;
  trialTo_ = trialFrom_;
  const int count = static_cast<int>(candidate.Sequence.size());
  for (int position = start.Position; position < count; ++position) {
    if (limits.Stop != nullptr && limits.Stop->load(std::memory_order_relaxed)) return std::nullopt;
    const int shape = candidate.Sequence[position];
    if (!PlaceShape(shape, candidate.Rotation[shape])) {
      ++unplaced_;
      leftOverArea_ += ShapeWeight(work_.NestShapes.Shape[shape]);
    }
    // This comes before Save, so a state saved at a group's end already has the sheets closed and
    // restoring it does not close them twice.
    CloseGroupsEndingAt(work_, groupEnds_, position + 1);
    // Either measure is a lower bound for the finished layout: each shape left over adds at least
    // 1 to the area, and CostBound omits the mean top that LayoutCost adds. Going on could not
    // bring the cost back under the limit.
    const double cost = strip_ ? leftOverArea_ : CostBound(unplaced_, usedLength_);
    if (cost > limits.CostLimit) return std::nullopt;
    if ((position + 1) % interval_ == 0) {
      Save(trial_[trialTo_], position + 1);
      ++trialTo_;
    }
  }
  return ScoreLayout(work_);
}

void TLayoutEvaluator::Accept() {
  // States before trialFrom_ stay, since they cover the part of the order that both candidates
  // share. Swapping hands the old buffers to trial_ for reuse.
  for (std::size_t i = trialFrom_; i < trialTo_; ++i) std::swap(accepted_[i], trial_[i]);
  acceptedValid_ = trialTo_;
}

std::vector<TNestPlacedShape> TLayoutEvaluator::Places() const {
  std::vector<TNestPlacedShape> places(work_.NestShapes.Shape.size());
  for (int i = 1; i <= work_.NestShapes.Count; ++i) places[i] = work_.NestShapes.Shape[i].Place;
  return places;
}

void TLayoutEvaluator::Restore(const TLayoutCheckpoint& from) {
  usedLength_ = from.UsedLength;
  unplaced_ = from.Unplaced;
  leftOverArea_ = from.LeftOverArea;
  work_.NestBlocks = from.Sheets;
  work_.OutlineCheck.Placed = from.Outlines;
  for (int i = 1; i <= work_.NestShapes.Count; ++i) work_.NestShapes.Shape[i].Place = from.Places[i];
}

void TLayoutEvaluator::Save(TLayoutCheckpoint& to, int position) const {
  to.Position = position;
  to.Sheets = work_.NestBlocks;
  to.Outlines = work_.OutlineCheck.Placed;
  to.Places = Places();
  to.UsedLength = usedLength_;
  to.Unplaced = unplaced_;
  to.LeftOverArea = leftOverArea_;
}

void CloseGroupsEndingAt(TNestEngineState& state, const std::vector<int>& groupEnds, int position) {
  // An empty colour group closes the sheets too, as the run does.
  for (const int end : groupEnds) {
    if (end == position) CloseColorGroup(state);
  }
}

bool TLayoutEvaluator::PlaceShape(int shape, int rotation) {
  TNestOneRec& rec = work_.NestShapes.Shape[shape];
  bool found = false;
  {
    const TRotationsLent lent(rec.AnglesSRR,
                              rotation == AnyRotation ? nullptr : &singleRotations_[shape][rotation]);
    found = FindPosition(work_, shape, usedLength_, !strip_);
  }
  if (!found) return false;
  // The search saw a list of one, so the index is set back to the one in the shape's own list,
  // which Stamp and ScoreLayout look up.
  if (rotation != AnyRotation) rec.Place.AngC = rotation;
  // Has to follow the successful search directly: a stamp not yet built is made from the nodes as
  // that search left them.
  Stamp(shape);
  RecordPlacedOutline(work_, shape);
  return true;
}

void TLayoutEvaluator::Stamp(int shape) {
  std::optional<TShapeStamp>& stamp = stamps_[shape][work_.NestShapes.Shape[shape].Place.AngC];
  // The search leaves the nodes turned to the rotation it accepted.
  if (!stamp) stamp = BuildShapeStamp(work_, shape, true, true);
  CopyShapeStamp(work_, shape, *stamp);
}

}  // namespace rirezod
