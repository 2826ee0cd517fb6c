/*
 * Saves the nested result by building the layout in memory, then streaming its text through a safe
 * file writer, whose commit decides success. Failures and left-out shapes are reported through the
 * host.
 */
#include <optional>
#include <string>

#include "vecfrmt/AIResultDocument.h"
#include "vecfrmt/AIResultLayout.h"
#include "vecfrmt/SafeFileWriter.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

std::string SaveError(const std::filesystem::path& file, const std::string& reason) {
  return std::string(SaveErrorHead) + "\r" + file.string() + "\r" + reason;
}

}  // namespace

bool SaveResultAsAI(const TNestEngineState& state, const std::filesystem::path& file,
                    TNestHost& host) {
  if (state.NestShapes.Count == 0) return false;
  // Built before the writer exists, so a layout that is refused never creates a temporary file.
  const std::optional<TAIResultLayout> layout = BuildResultLayout(state);
  if (!layout) {
    host.ShowMessage(SaveError(
        file, "The nested layout lies more than 214748 mm from the drawing's origin, "
              "beyond what the file can hold."));
    return false;
  }
  TSafeFileWriter out(file);
  if (out.Error().empty()) {
    WriteResultDocument(*layout, state.DrawingBounds.Rect,
                        [&out](std::string_view text) { out.Write(text); });
  }
  // Also false when opening or any write failed, so this one check reports every file error.
  if (!out.Commit()) {
    host.ShowMessage(SaveError(file, out.Error()));
    return false;
  }
  if (const int unplaced = UnplacedCount(state.NestShapes); unplaced > 0) {
    host.ShowMessage(UnplacedWarning(unplaced));
  }
  return true;
}

int UnplacedCount(const TNestRecords& shapes) {
  int count = 0;
  // Records count from 1, element 0 being unused: with Count 3 and only shape 2 placed, the result
  // is 2.
  for (int i = 1; i <= shapes.Count; ++i) count += shapes.Shape.at(i).Place.placed ? 0 : 1;
  return count;
}

std::string UnplacedWarning(int unplaced) {
  return std::string(UnplacedWarningHead) + std::to_string(unplaced) + std::string(UnplacedWarningTail);
}

}  // namespace rirezod
