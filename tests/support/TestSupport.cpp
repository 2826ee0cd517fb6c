/*
 * Gives the tests their common tools: a host that records what the engine reports, temporary
 * folders, small drawing texts, and helpers that place shapes or find test data. AddSheet has to
 * come before work that looks up the sheet number given to Place, since Place only writes the
 * shape's record and does not check the sheet.
 */
#include "support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rirezod::test {

void TRecordingHost::ProgressChanged(int position) {
  progress.push_back(position);
  // Counts calls, not positions: with 3, the third report presses stop. With 0 stop is not pressed
  // here.
  if (stopAtProgressChange > 0 && static_cast<int>(progress.size()) >= stopAtProgressChange) {
    stopPressed = true;
  }
}

TTempFolder::TTempFolder() {
  static std::atomic<int> counter{0};
  // The counter keeps names apart when two folders are made within one clock tick.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = std::filesystem::temp_directory_path() /
          ("rirezod-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TTempFolder::~TTempFolder() {
  std::error_code ignored;
  // A test may have taken away rights on the folder, which would keep its contents from being
  // removed. Errors go into `ignored`, as a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TTempFolder::Write(const std::string& name, const std::string& text) const {
  const std::filesystem::path file = path_ / name;
  // `name` may contain subfolders, which are made here.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

std::string FilledRectangle(double x, double y, double width, double height) {
  // Turns millimetres into points of 1/72 inch: 100 mm gives about 283.46.
  const auto point = [](double mm) { return std::to_string(mm / 0.352777777777); };
  const auto corner = [&](double cx, double cy, const char* op) { return point(cx) + " " + point(cy) + op; };
  return corner(x, y, " m\n") + corner(x + width, y, " l\n") + corner(x + width, y + height, " l\n") +
         corner(x, y + height, " l\n") + corner(x, y, " l\nf\n");
}

std::string PlacementsText(const TNestEngineState& state) {
  std::ostringstream text;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestPlacedShape& place = state.NestShapes.Shape[i].Place;
    // Writes one line per shape, so the results of two runs can be compared as plain text.
    text << i << ' ' << place.placed << ' ' << place.sheetNo << ' ' << place.x << ' ' << place.y
         << ' ' << place.AngC << '\n';
  }
  return text.str();
}

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened gives an empty text, just like an empty file.
  text << in.rdbuf();
  return text.str();
}

void AddSheet(TNestEngineState& state, TBezierNode position) {
  if (state.NestBlocks.Item.empty()) state.NestBlocks.Item.resize(1);  // element 0 unused
  TBlockSingle sheet;
  sheet.EnableToPlace = true;
  sheet.Position = position;
  state.NestBlocks.Item.push_back(sheet);
  // Element 0 is not counted: after the first sheet the list has 2 elements and Count is 1.
  state.NestBlocks.Count = static_cast<Integer>(state.NestBlocks.Item.size()) - 1;
}

void Place(TNestEngineState& state, int index, int sheet, int x, int y, Double a) {
  TNestPlacedShape& place = state.NestShapes.Shape.at(index).Place;
  place.placed = true;
  place.sheetNo = sheet;
  place.x = x;
  place.y = y;
  place.a = a;
}

std::filesystem::path SharedFolder() {
  // A variable that is set but empty counts as not set.
  if (const char* shared = std::getenv("RIREZOD_SHARED"); shared != nullptr && *shared != 0) {
    return shared;
  }
  return RIREZOD_SHARED_DIR;
}

std::optional<std::string> MissingShared(const std::filesystem::path& relative) {
  const std::filesystem::path wanted = SharedFolder() / relative;
  if (std::filesystem::exists(wanted)) return std::nullopt;
  return "no " + wanted.string() + ": the shared folder " + SharedFolder().string() +
         " is absent or lacks it";
}

std::filesystem::path Example(const std::string& name) {
  return std::filesystem::path(RIREZOD_EXAMPLES_DIR) / name;
}

std::filesystem::path TestDataFolder() { return RIREZOD_TEST_DATA_DIR; }

}  // namespace rirezod::test
