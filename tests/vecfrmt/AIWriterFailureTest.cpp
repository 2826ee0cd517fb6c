// Saving safely: a save replaces an existing file only when complete; a save
// that fails leaves no partial file, keeps the existing one and says why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "ResultFixtures.h"
#include "support/FileConditions.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Differs from the start of a saved file, so a check of the text tells the old file from a new
// one.
constexpr const char* kOldContent = "the result saved before\n";

/// A result of two placed shapes.
TNestEngineState PlacedResult() {
  // Two separate triangles joined into one list of lines; the test of a successful save expects to
  // read two shapes back.
  std::vector<std::string> lines = test::PolygonPath({{0, 0}, {30, 0}, {30, 10}});
  for (const std::string& line : test::PolygonPath({{40, 0}, {50, 0}, {50, 50}})) {
    lines.push_back(line);
  }
  TNestEngineState state = test::ReadForSaving(lines);
  test::AddSheet(state, {-1000, 0});
  test::PlaceAt(state, 1, 1, 100, 100);
  test::PlaceAt(state, 2, 1, 200, 100, 90);
  return state;
}

/// A result far larger than a file buffer: one polygon of 500 corners.
TNestEngineState LargeResult() {
  std::vector<TBezierNode> corners;
  for (int k = 0; k < 500; ++k) {
    // The product is a double before the division, so k / 500 is not cut to an integer. Corner 125
    // is a quarter turn and lies at (100, 190). The loop stops before 500, which would repeat
    // corner 0.
    const double angle = 2 * std::numbers::pi * k / 500;
    corners.push_back({100 + 90 * std::cos(angle), 100 + 90 * std::sin(angle)});
  }
  TNestEngineState state = test::ReadForSaving(test::PolygonPath(corners));
  test::AddSheet(state, {-1000, 0});
  test::PlaceAt(state, 1, 1, 500, 500, 45);
  return state;
}

TEST(SaveResultAsAI, ReplacesAnExistingFileKeepingItsPermissionsAndNothingElse) {
  const TNestEngineState state = PlacedResult();
  const test::TTempFolder folder;
  const fs::path target = folder.Write("result.ai", kOldContent);
  // Under the common umask 022 a new file would also be readable by others, so these permissions
  // show that the old file's were carried over.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  test::TRecordingHost host;
  ASSERT_TRUE(SaveResultAsAI(state, target, host));
  EXPECT_THAT(host.messages, ::testing::IsEmpty());
  EXPECT_THAT(test::FileText(target), StartsWith("%!PS-Adobe-3.0\n"));
  // Reading the file back shows that it is complete, which its first line alone would not.
  EXPECT_EQ(test::ReadBack(target).state.NestShapes.Count, 2);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A working file left beside the target would show up here.
  EXPECT_THAT(test::FolderEntries(folder.Path()), ElementsAre("result.ai"));
}

/// A failing save: how its folder is made ready, where it saves, and how.
struct TFailureCase {
  // Shown by PrintTo when a case fails.
  const char* name;
  /// Makes `folder` ready and gives the target; an existing target holds
  /// kOldContent.
  std::function<fs::path(const fs::path& folder)> prepare;
  /// Saves `state` to `target`, under whatever condition the case needs.
  std::function<bool(TNestEngineState& state, const fs::path& target, TNestHost& host)> save;
  // Text that the host's message must contain somewhere.
  const char* reason;
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const TFailureCase& failure, std::ostream* out) { *out << failure.name; }

fs::path ExistingFile(const fs::path& folder, const std::string& name) {
  fs::create_directories(folder);
  // The unnamed stream is destroyed at the end of the statement, which closes the file, so the
  // content is written before the path is returned. Binary mode keeps the newline as it is for the
  // exact comparison later.
  std::ofstream(folder / name, std::ios::binary) << kOldContent;
  return folder / name;
}

bool PlainSave(TNestEngineState& state, const fs::path& target, TNestHost& host) {
  return SaveResultAsAI(state, target, host);
}

/// The names in `folder`, none when it does not exist.
std::vector<std::string> EntriesIfAny(const fs::path& folder) {
  // With a missing parent folder there is nothing to list, and iterating over it would be an
  // error.
  return fs::is_directory(folder) ? test::FolderEntries(folder) : std::vector<std::string>{};
}

// Builds descriptions only: the lambdas touch no file until the test runs them, because the folder
// they work in exists only then. The cases that depend on Unix permissions and file size limits
// are added only there.
std::vector<TFailureCase> FailureCases() {
  std::vector<TFailureCase> cases{
      {"a folder as the target",
       [](const fs::path& folder) {
         fs::create_directories(folder / "result.ai" / "inside");
         return folder / "result.ai";
       },
       PlainSave, "It is a folder"},
      {"a folder that does not exist",
       [](const fs::path& folder) { return folder / "missing" / "result.ai"; }, PlainSave,
       "No such file or directory"},
      {"a layout beyond what the file holds",
       [](const fs::path& folder) { return ExistingFile(folder, "result.ai"); },
       [](TNestEngineState& state, const fs::path& target, TNestHost& host) {
         // 300000 lies beyond the 214748 mm named in the expected message. Each test builds its
         // own state, so this change does not reach other cases.
         state.NestBlocks.Item[1].Position = {-300000, 0};
         return SaveResultAsAI(state, target, host);
       },
       "214748 mm"}};
#if defined(__unix__)
  const auto saveAsOrdinaryUser = [](TNestEngineState& state, const fs::path& target,
                                     TNestHost& host) {
    // Must be a named object: it lasts until the save has returned, whereas an unnamed temporary
    // would be gone before the save began.
    const test::TOrdinaryUserFiles user;
    return SaveResultAsAI(state, target, host);
  };
  cases.push_back({"a read-only folder",
                   [](const fs::path& folder) {
                     // The file itself could be written: the folder refuses.
                     const fs::path target = ExistingFile(folder / "locked", "result.ai");
                     // Rights for others are set along with the owner's, so the case also holds
                     // when the saving user does not own the file.
                     fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::others_read | fs::perms::others_write);
                     // Set last, since the file could not be created in a folder without write
                     // permission. Read and execute remain, so the folder can still be listed and
                     // entered.
                     fs::permissions(folder / "locked", fs::perms::owner_read |
                                                            fs::perms::owner_exec |
                                                            fs::perms::others_read |
                                                            fs::perms::others_exec);
                     return target;
                   },
                   saveAsOrdinaryUser, "Permission denied"});
  cases.push_back({"a read-only file",
                   [](const fs::path& folder) {
                     // The folder would let a file be created: the file refuses.
                     fs::permissions(folder, fs::perms::all);
                     const fs::path target = ExistingFile(folder, "result.ai");
                     // Write permission is taken away only after the old content has been written.
                     fs::permissions(target, fs::perms::owner_read | fs::perms::others_read);
                     return target;
                   },
                   saveAsOrdinaryUser, "Permission denied"});
  cases.push_back({"a disk that fills up part way through",
                   [](const fs::path& folder) { return ExistingFile(folder, "result.ai"); },
                   [](TNestEngineState&, const fs::path& target, TNestHost& host) {
                     // Built before the limit starts, and used instead of the small state passed
                     // in, so that the output goes well beyond 4096 bytes and the failure comes
                     // after part of it has been written.
                     const TNestEngineState large = LargeResult();
                     const test::TFileSizeLimit limit(4096);
                     return SaveResultAsAI(large, target, host);
                   },
                   "File too large"});
#endif
  return cases;
}

class FailedSave : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(FailedSave, KeepsTheExistingFileLeavesNothingBehindAndSaysWhy) {
  const TFailureCase& failure = GetParam();
  TNestEngineState state = PlacedResult();
  const test::TTempFolder folder;
  const fs::path target = failure.prepare(folder.Path());
  // Noted before the save, because afterwards a lost file could not be told from one that was
  // never there. It is false for a folder as the target and for a missing one, which have no old
  // content to compare.
  const bool existed = fs::is_regular_file(target);
  // Listed after prepare, so the files a case sets up itself count as already there.
  const std::vector<std::string> entriesBefore = EntriesIfAny(target.parent_path());
  test::TRecordingHost host;
  EXPECT_FALSE(failure.save(state, target, host));

  // Stops the test here if there is no message, since the next lines index the first one. A second
  // message for the same failure is wrong too.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_THAT(host.messages[0], StartsWith("File not saved!\r" + target.string() + "\r"));
  EXPECT_THAT(host.messages[0], HasSubstr(failure.reason));
  if (existed) {
    EXPECT_EQ(test::FileText(target), kOldContent);
  }
  // Catches both a partial file left behind and an entry that has vanished.
  EXPECT_EQ(EntriesIfAny(target.parent_path()), entriesBefore);
  std::error_code ignored;  // so that the folder can be removed
  // The read-only folder case would otherwise keep its content from being deleted. The error code
  // overload does not throw when the parent folder does not exist, as in the missing folder case.
  fs::permissions(target.parent_path(), fs::perms::owner_all, fs::perm_options::add, ignored);
}

INSTANTIATE_TEST_SUITE_P(Conditions, FailedSave, ::testing::ValuesIn(FailureCases()));

}  // namespace
}  // namespace rirezod
