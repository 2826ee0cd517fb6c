// Writing a file so that it is either complete or not touched at all: the
// text goes to a temporary file in the target's folder, which replaces the
// target only once everything has been written, forced to disk and closed.
// A link is followed and kept; a device or a named pipe is written into.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace rirezod {

class TSafeFileWriter {
 public:
  /// Prepares to write `target`. A symbolic link is followed: the file it
  /// points to is written, beside itself, and the link stays. An existing
  /// target that is neither a regular file nor a folder (a device such as
  /// /dev/null, a named pipe) is opened and written directly, without a
  /// temporary file; opening a pipe waits for its reader. Refuses a folder
  /// and an existing file that may not be written; otherwise creates the
  /// temporary file beside the target. A failure is kept in Error(); every
  /// later step then does nothing.
  explicit TSafeFileWriter(std::filesystem::path target);
  /// Removes the temporary file unless Commit succeeded.
  ~TSafeFileWriter();
  TSafeFileWriter(const TSafeFileWriter&) = delete;
  TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

  /// Appends `text` to the file being written.
  void Write(std::string_view text);

  /// Flushes and closes the file. A temporary file is then forced to disk,
  /// given the permissions of the file it replaces, renamed over the target,
  /// and the rename forced to disk too. False after any failure, with the
  /// reason in Error(); the target is then as it was (a device or pipe may
  /// have received part of the text).
  [[nodiscard]] bool Commit();

  /// Why writing failed, in words from the system; empty while nothing failed.
  [[nodiscard]] const std::string& Error() const { return error_; }

 private:
  void CheckTarget();
  void FollowLinks();
  void CheckExistingFile();
  void OpenDirectly();
  void CreateTemporary();
  [[nodiscard]] bool ReplaceTarget();
  /// Keeps the first failure only: later steps fail because of it.
  void Fail(std::string reason);

  std::filesystem::path target_;  ///< the file written, links followed
  std::filesystem::path temporary_;  ///< empty once renamed or never created
  std::ofstream out_;
  std::string error_;
  bool direct_ = false;  ///< a device or pipe, written without a temporary file
  bool targetExists_ = false;
  std::filesystem::perms targetPermissions_ = std::filesystem::perms::unknown;
};

}  // namespace rirezod
