// The model as JSON: what was read, the run's parameters and results.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "model/NestTypesAndVars.h"
#include "run/NestRun.h"

namespace rirezod {

/// How long the batch command's stages took, in seconds, and what the
/// optimiser did when it ran.
struct TCommandSeconds {
  double Read = 0;
  TRunTimings Run;
  std::optional<TOptimiseReport> Optimise;
};

/// Writes the model as the batch command's JSON document to `out`, as it
/// goes: the drawing's bounds, the run parameters as they stand, every shape
/// with its outlines as read, its working outline, rotations and placement,
/// the sheets, the error state and the totals, and the optimiser's report
/// when it ran. Arrays are 0-based; "index"
/// and "sheet" values keep the 1-based numbering. Throws std::out_of_range
/// when a count disagrees with its array; what was written before stays.
void WriteNestStateJson(std::ostream& out, const TNestEngineState& state, const std::string& file,
                        const TCommandSeconds& seconds);

/// The media length the placed shapes use, the measure the sort-out
/// minimises: the largest (sheetNo − 1) × MediaHeight + y + top of a placed
/// shape's rectangle at its rotation, in mm; 0 when nothing is placed.
[[nodiscard]] std::int64_t UsedLength(const TNestEngineState& state);

/// Writes the JSON document to the file `target`, safely as a save is
/// written, or to `out` when `target` is "-". False when the file cannot be written.
[[nodiscard]] bool WriteJson(const TNestEngineState& state, const std::string& file,
                             const TCommandSeconds& seconds, const std::string& target,
                             std::ostream& out);

}  // namespace rirezod
