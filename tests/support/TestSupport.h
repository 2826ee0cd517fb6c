// What many tests share: a host that records what the core tells it, a
// temporary folder, and where the sample drawings are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/NestHost.h"

namespace rirezod::test {

/// A host that records every call; "Stop" can be pressed after a given number
/// of progress changes.
class TRecordingHost : public TNestHost {
 public:
  void ProgressChanged(int position) override;
  bool StopRequested() override { return stopPressed; }
  void ShapePlaced(int shape) override { placedShapes.push_back(shape); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SortOutStarting() override { ++sortOutStarts; }

  std::vector<int> progress;
  std::vector<int> placedShapes;
  std::vector<std::string> messages;
  bool stopPressed = false;
  int sortOutStarts = 0;
  /// Press "Stop" at the progress change with this 1-based number (0: never).
  int stopAtProgressChange = 0;
};

/// A host that ignores everything: for benchmarks, where recording would be
/// part of what is measured.
class TSilentHost : public TNestHost {
 public:
  void ProgressChanged(int) override {}
  bool StopRequested() override { return false; }
  void ShapePlaced(int) override {}
  void ShowMessage(const std::string&) override {}
};

/// A fresh empty folder below the system's temporary folder, removed when the
/// object goes.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  /// Writes `text` to the file `name` in the folder and returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

/// The whole content of `file`; empty when it cannot be read.
[[nodiscard]] std::string FileText(const std::filesystem::path& file);

/// The path of a filled rectangle of `width` × `height` mm with its lower-left
/// corner at (x, y) mm, closed by repeating its first point, for a drawing
/// that starts "%!PS-Adobe-3.0".
[[nodiscard]] std::string FilledRectangle(double x, double y, double width, double height);

/// Every shape's placement, one line each: index, placed, sheet, x, y, rotation.
[[nodiscard]] std::string PlacementsText(const TNestEngineState& state);

/// Adds a sheet at `position` (its lower-left corner in layout mm) to a
/// hand-built result.
void AddSheet(TNestEngineState& state, TBezierNode position);

/// Marks shape `index` placed on `sheet` with its centre on cell (x, y),
/// turned by `a` radians.
void Place(TNestEngineState& state, int index, int sheet, int x, int y, Double a = 0);

/// The shared folder that holds fixtures/ and benchmarks/: the variable
/// RIREZOD_SHARED when set, else `shared` beside the project.
[[nodiscard]] std::filesystem::path SharedFolder();

/// Why a test of the shared folder's `relative` (a file or folder below it)
/// cannot run: a one-line reason naming the folder when it is absent, for
/// GTEST_SKIP; nothing when it is there. The shared folder holds other
/// programs' files and large benchmarks; a clone of the project alone lacks it.
[[nodiscard]] std::optional<std::string> MissingShared(const std::filesystem::path& relative);

/// The project's sample drawing `name` in examples/.
[[nodiscard]] std::filesystem::path Example(const std::string& name);

/// The project's own test data folder, tests/data.
[[nodiscard]] std::filesystem::path TestDataFolder();

}  // namespace rirezod::test
