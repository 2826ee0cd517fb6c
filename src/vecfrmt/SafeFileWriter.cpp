#include "vecfrmt/SafeFileWriter.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

#include "vecfrmt/FileSync.h"

namespace rirezod {
namespace {

namespace fs = std::filesystem;

/// Links followed before a chain counts as a loop, as the system counts.
constexpr int MaxLinkHops = 40;

/// The reason of the last failed file operation, in the system's words.
std::string SystemReason() {
  const int code = errno;
  return code == 0 ? std::string("input/output error") : std::generic_category().message(code);
}

/// A hidden name beside the target that no other save picks at the same
/// time. Of fixed, short length, so that a target whose name is as long as
/// the folder allows can still be saved.
fs::path TemporaryName(const fs::path& target) {
  std::random_device device;
  const std::uint64_t suffix = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  char name[32];
  std::snprintf(name, sizeof name, ".rirezod-%016llx.tmp", static_cast<unsigned long long>(suffix));
  return target.parent_path() / name;
}

}  // namespace

TSafeFileWriter::TSafeFileWriter(fs::path target) : target_(std::move(target)) {
  CheckTarget();
  if (!error_.empty()) return;
  if (direct_) {
    OpenDirectly();
    return;
  }
  FollowLinks();
  if (error_.empty()) CheckExistingFile();
  if (error_.empty()) CreateTemporary();
}

TSafeFileWriter::~TSafeFileWriter() {
  if (temporary_.empty()) return;
  out_.close();
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

void TSafeFileWriter::CheckTarget() {
  // The status follows links as opening does, also the system's own links
  // such as /dev/stdout, whose text names no file.
  std::error_code error;
  const fs::file_status status = fs::status(target_, error);
  if (fs::is_directory(status)) {
    Fail("It is a folder");
    return;
  }
  // Only a regular file is replaced; a device or a pipe is written into, and
  // is not probed first: opening a pipe waits until someone reads it.
  direct_ = fs::exists(status) && !fs::is_regular_file(status);
}

void TSafeFileWriter::FollowLinks() {
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target_, error))) return;
    const fs::path link = fs::read_symlink(target_, error);
    if (error) {
      Fail(error.message());
      return;
    }
    target_ = link.is_absolute() ? link : target_.parent_path() / link;
  }
  Fail(std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
}

void TSafeFileWriter::CheckExistingFile() {
  std::error_code error;
  const fs::file_status status = fs::status(target_, error);
  targetExists_ = fs::exists(status);
  if (!targetExists_) return;
  targetPermissions_ = status.permissions();
  // A file that may not be written is not replaced either, even where its
  // folder would allow the rename. Opening it for appending changes nothing.
  errno = 0;
  const std::ofstream probe(target_, std::ios::binary | std::ios::app);
  if (!probe) Fail(SystemReason());
}

void TSafeFileWriter::OpenDirectly() {
  errno = 0;
  out_.open(target_, std::ios::binary | std::ios::out);
  if (!out_) Fail(SystemReason());
}

void TSafeFileWriter::CreateTemporary() {
  const fs::path temporary = TemporaryName(target_);
  errno = 0;
  out_.open(temporary, std::ios::binary | std::ios::trunc);
  if (!out_) {
    Fail(SystemReason());
    return;
  }
  temporary_ = temporary;
}

void TSafeFileWriter::Write(std::string_view text) {
  if (!error_.empty()) return;
  errno = 0;
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out_) Fail(SystemReason());
}

bool TSafeFileWriter::Commit() {
  if (!error_.empty()) return false;
  errno = 0;
  out_.flush();
  if (out_) out_.close();
  if (!out_) {
    Fail(SystemReason());
    return false;
  }
  return direct_ || ReplaceTarget();
}

bool TSafeFileWriter::ReplaceTarget() {
  // The data reaches the disk before the rename, so that a power loss leaves
  // the old file or the new one, never an empty one.
  errno = 0;
  if (!SyncFileToDisk(temporary_)) {
    Fail(SystemReason());
    return false;
  }
  if (targetExists_) {
    // Keeping the replaced file's permissions is a courtesy, not a condition.
    std::error_code ignored;
    fs::permissions(temporary_, targetPermissions_, ignored);
  }
  std::error_code error;
  fs::rename(temporary_, target_, error);
  if (error) {
    Fail(error.message());
    return false;
  }
  temporary_.clear();
  // The new file is in place; a folder that cannot be synced changes nothing
  // of that, so its failure is not the save's.
  (void)SyncFolderToDisk(target_.parent_path());
  return true;
}

void TSafeFileWriter::Fail(std::string reason) {
  if (error_.empty()) error_ = std::move(reason);
}

}  // namespace rirezod
