// Writing a file safely onto targets that are not plain files: links, devices,
// named pipes, names as long as the folder allows.
#include "vecfrmt/SafeFileWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ResultFixtures.h"

#if defined(__unix__)
#include <sys/stat.h>
#if defined(__linux__)
#include <sys/sysmacros.h>
#endif
#include <unistd.h>
#endif

namespace rirezod {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Returns what Commit reports. The error text is fetched after Commit, so it covers a failure
// there, and before the writer goes out of scope.
bool WriteWhole(const fs::path& target, const std::string& text, std::string* error = nullptr) {
  TSafeFileWriter out(target);
  out.Write(text);
  const bool committed = out.Commit();
  if (error != nullptr) *error = out.Error();
  return committed;
}

// Writes through links/second.ai, which leads by way of first.ai to files/result.ai. Resolving
// "../first.ai" from any folder but links would miss the file.
TEST(TSafeFileWriter, ALinkIsFollowedAndKept) {
  const test::TTempFolder folder;
  fs::create_directories(folder.Path() / "files");
  const fs::path file = folder.Write("files/result.ai", "old");
  // A relative link to a relative link: each resolved from its own folder.
  fs::create_symlink("files/result.ai", folder.Path() / "first.ai");
  fs::create_directories(folder.Path() / "links");
  fs::create_symlink("../first.ai", folder.Path() / "links" / "second.ai");

  ASSERT_TRUE(WriteWhole(folder.Path() / "links" / "second.ai", "new"));
  EXPECT_EQ(test::FileText(file), "new");
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "first.ai"));
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "links" / "second.ai"));
  // Neither the folder of the real file nor the one above it may hold a leftover temporary file.
  EXPECT_THAT(test::FolderEntries(folder.Path() / "files"), ElementsAre("result.ai"));
  EXPECT_THAT(test::FolderEntries(folder.Path()), UnorderedElementsAre("files", "first.ai", "links"));
}

// The target of the link does not exist yet, so the link's text alone tells where the new file
// belongs. The link itself must remain.
TEST(TSafeFileWriter, ALinkToNoFileCreatesTheFileItNames) {
  const test::TTempFolder folder;
  fs::create_symlink("made.ai", folder.Path() / "link.ai");
  ASSERT_TRUE(WriteWhole(folder.Path() / "link.ai", "new"));
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.ai"));
  EXPECT_EQ(test::FileText(folder.Path() / "made.ai"), "new");
}

TEST(TSafeFileWriter, ALoopOfLinksIsRefusedWithTheSystemsWords) {
  const test::TTempFolder folder;
  fs::create_symlink("b.ai", folder.Path() / "a.ai");
  fs::create_symlink("a.ai", folder.Path() / "b.ai");
  std::string error;
  EXPECT_FALSE(WriteWhole(folder.Path() / "a.ai", "new", &error));
  // The expected text is built from the error code, so the test does not depend on the wording of
  // one platform.
  EXPECT_EQ(error, std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
  EXPECT_THAT(test::FolderEntries(folder.Path()), UnorderedElementsAre("a.ai", "b.ai"));
}

// The names are 254 and 255 bytes long, the second in two-byte UTF-8 characters; 255 is the usual
// limit for a name. A temporary name made by adding to the target's name would be too long for the
// folder.
TEST(TSafeFileWriter, ANameAsLongAsTheFolderAllowsIsSaved) {
  const test::TTempFolder folder;
  std::string cyrillic;
  for (int i = 0; i < 126; ++i) cyrillic += "ж";  // 252 bytes
  for (const std::string& name : {std::string(251, 'a') + ".ai", cyrillic + ".ai"}) {
    SCOPED_TRACE(name.size());
    const fs::path target = folder.Path() / name;
    // The unnamed stream is closed at the end of this statement, so the old content is in the file
    // before the writer starts.
    std::ofstream(target) << "old";
    ASSERT_TRUE(WriteWhole(target, "new"));
    EXPECT_EQ(test::FileText(target), "new");
    // With the target gone, whatever is still in the folder at the end is a leftover.
    fs::remove(target);
  }
  EXPECT_TRUE(fs::is_empty(folder.Path())) << "no temporary file is left behind";
}

#if defined(__unix__)
/// A character device like /dev/null: as root a copy of it in `folder`, so
/// that a fault of the writer cannot replace the system's own; otherwise
/// /dev/null itself, which an ordinary user cannot replace.
fs::path NullDevice(const fs::path& folder) {
  if (geteuid() != 0) return "/dev/null";
  const fs::path device = folder / "null";
  // Even root can be denied this, for instance in a container; the empty path then makes the test
  // skip.
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return {};
  return device;
}

TEST(TSafeFileWriter, ADeviceIsWrittenIntoNotReplaced) {
  const test::TTempFolder folder;
  const fs::path device = NullDevice(folder.Path());
  if (device.empty() || !fs::is_character_file(device)) GTEST_SKIP() << "no null device here";
  ASSERT_TRUE(WriteWhole(device, "into the device"));
  EXPECT_TRUE(fs::is_character_file(device));
  // Checked as well when the copy was used, since the system's own device must stay as it was.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(TSafeFileWriter, ANamedPipeIsWrittenIntoNotReplaced) {
  const test::TTempFolder folder;
  const fs::path pipe = folder.Path() / "pipe.ai";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  // The reader needs its own thread: opening a named pipe for writing waits until the other end is
  // opened for reading. It reads until the writer closes its end.
  std::thread reader([&] {
    std::ifstream in(pipe, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  const bool written = WriteWhole(pipe, "through the pipe");
  // `received` may be looked at only after the join, which also has to happen before the thread
  // object is destroyed.
  reader.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_THAT(test::FolderEntries(folder.Path()), ElementsAre("pipe.ai"));
}

#endif

#if defined(__linux__)
TEST(TSafeFileWriter, ASystemLinkToAPipeIsWrittenInto) {
  // /proc/self/fd/N, like /dev/stdout, is a link whose text names no file.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const fs::path link = "/proc/self/fd/" + std::to_string(ends[1]);
  // One thread can write first and read later because these 18 bytes fit into the pipe's buffer.
  const bool written = WriteWhole(link, "to standard output");
  // With the write end closed, a read from an empty pipe returns 0 instead of waiting for ever.
  close(ends[1]);
  std::string received(64, '\0');
  const ssize_t count = read(ends[0], received.data(), received.size());
  close(ends[0]);
  EXPECT_TRUE(written);
  // A failed read gives -1; it is turned into an empty string, so the comparison below reports it.
  received.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  EXPECT_EQ(received, "to standard output");
}
#endif

}  // namespace
}  // namespace rirezod
