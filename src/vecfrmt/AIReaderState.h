// The state of one load of an Illustrator file. A fresh object is made for
// every file, so nothing a file sets (colours included) carries into the next.
#pragma once

#include <memory>

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// A point of the path being built, in 1/10000 mm. Without initialisers, so
/// that the point buffer is not cleared at every load.
struct TAIPoint {
  Integer X;
  Integer Y;
};

/// The highest usable index of the point buffer: BezierCount is a Word and a
/// path of more points is refused rather than cut.
inline constexpr int MaxPathPoints = 32767;

struct TAIReaderState {
  // Lines
  Boolean FormatRecognised = false;  ///< a header line has been seen
  Boolean InSetup = false;  ///< between "%%BeginSetup" and "%%EndSetup"
  Boolean InProlog = false;  ///< between "%%BeginProlog" and "%%EndProlog"

  // Layers, colours and grouping
  Boolean LayerVisible = true;
  Integer FillColor = 0;  ///< $00BBGGRR
  Integer StrokeColor = 0;
  Boolean InGroup = false;
  Integer GroupDepth = 0;
  Boolean InCompound = false;
  Boolean NewObjectMark = false;  ///< the next finished path opens a new shape
  Boolean NewMemberMark = false;  ///< the next subpath of a compound path opens a new member

  // The path being built
  Boolean InPath = false;
  /// 1-based; index 0 unused; points 1..PathPointCount are set. Allocated
  /// once per load, so building a path never allocates.
  std::unique_ptr<TAIPoint[]> PathPoints = std::make_unique_for_overwrite<TAIPoint[]>(MaxPathPoints + 1);
  int PathPointCount = 0;

  /// The drawing exceeds what the model holds (a path of more than 32767
  /// points, more than 65535 objects): the file is refused as a whole.
  Boolean Refused = false;
};

}  // namespace rirezod
