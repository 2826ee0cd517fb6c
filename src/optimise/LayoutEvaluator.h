// Turning a candidate into a layout on a private copy of the engine state:
// the same search, stamping and outline check as the run, with the
// candidate's order and rotations. Saved states along the order let a
// candidate that differs from the last accepted one only from some position
// on be placed from there.
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "optimise/LayoutCandidate.h"
#include "optimise/LayoutScore.h"
#include "placement/StampShape.h"

namespace rirezod {

/// The engine state as it stands before a given position of the order.
struct TLayoutCheckpoint {
  int Position = 0;
  TBlock Sheets;
  TPlacedOutlines Outlines;
  std::vector<TNestPlacedShape> Places;  ///< by shape index
  Integer UsedLength = 0;
  int Unplaced = 0;
  double LeftOverArea = 0;  ///< mm²
};

/// How an evaluation is told to give up early.
struct TEvaluationLimits {
  /// The candidate is of no use once its cost can only lie above this: its
  /// LayoutCost, or on a strip its left-over area.
  double CostLimit = 0;
  /// Set from outside when the search must end.
  const std::atomic<bool>* Stop = nullptr;
};

class TLayoutEvaluator {
 public:
  /// A private copy of `state` after its placement for candidates shaped like
  /// `start` (the same shapes and colour groups), with the sheets as they
  /// stand before any shape, the look-alike start hints off, and the search
  /// on sheets of at most `sheetHeight` rows (a layout that needs more is of
  /// no use). Precondition: the placement has run on `state`.
  TLayoutEvaluator(const TNestEngineState& state, const TLayoutCandidate& start, Word sheetHeight);

  /// Places `candidate` from position `firstChanged` on, starting from the
  /// last accepted candidate's saved state, which must equal `candidate`
  /// before that position. Returns its score, or nothing when it was given up
  /// (its cost passed the limit, or the search was stopped).
  [[nodiscard]] std::optional<TLayoutScore> Evaluate(const TLayoutCandidate& candidate,
                                                     int firstChanged,
                                                     const TEvaluationLimits& limits);

  /// Makes the last evaluated candidate the accepted one.
  void Accept();

  /// From now on places every candidate on one sheet whose layouts use at
  /// most `length` mm, adding no further sheet: an object that finds no
  /// place there is left over, and the cost that the limits bound is the
  /// left-over area. Positions found there are valid on the full sheet. The
  /// saved states start again (the next evaluation starts at position 0).
  /// Precondition: no container, and `length` below the media height.
  void KeepToStrip(Integer length);

  /// Each shape's Place in the last evaluated layout, by shape index.
  [[nodiscard]] std::vector<TNestPlacedShape> Places() const;

 private:
  void Restore(const TLayoutCheckpoint& from);
  /// Empty sheets of `sheetHeight` rows at most, no shape placed, the saved
  /// states starting again.
  void StartOver(Word sheetHeight);
  void Save(TLayoutCheckpoint& to, int position) const;
  /// Places one shape with the rotation the candidate allows it.
  bool PlaceShape(int shape, int rotation);
  /// Stamps placed shape `shape` from its stamp at its rotation, built once.
  void Stamp(int shape);

  TNestEngineState work_;
  /// The shapes that take part, and the colour groups, as in the start candidate.
  std::vector<int> shapes_;
  std::vector<int> groupEnds_;
  Word mediaHeight_ = 0;
  /// Whether the layouts are kept to one sheet, shapes left over.
  bool strip_ = false;
  /// The measures of the layout placed so far in the evaluation in progress.
  Integer usedLength_ = 0;
  int unplaced_ = 0;
  double leftOverArea_ = 0;
  /// Each rotation of each shape alone (both 1-based).
  std::vector<std::vector<TNestAngleRect>> singleRotations_;
  /// Each shape's stamp at each rotation (both 1-based), once built.
  std::vector<std::vector<std::optional<TShapeStamp>>> stamps_;
  /// Saved states of the accepted candidate every `interval_` positions
  /// (the first before position 0), and those of the last evaluated one.
  int interval_ = 1;
  std::vector<TLayoutCheckpoint> accepted_;
  std::size_t acceptedValid_ = 0;
  std::vector<TLayoutCheckpoint> trial_;
  /// The checkpoints that the last evaluation rebuilt: [trialFrom_, trialTo_).
  std::size_t trialFrom_ = 0;
  std::size_t trialTo_ = 0;
};

/// Closes the sheets as "Divide colors" asks once for each colour group
/// that ends at `position` of the order: the colour rule between groups.
void CloseGroupsEndingAt(TNestEngineState& state, const std::vector<int>& groupEnds, int position);

/// The number of shapes between saved states: a few dozen states per layout,
/// fewer when the sheets are large.
[[nodiscard]] int CheckpointInterval(int shapes, std::size_t sheetBytes);

}  // namespace rirezod
