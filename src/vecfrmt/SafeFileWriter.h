// Writing a file so that it is either complete or not touched at all: the
// text goes to a temporary file in the target's folder, which replaces the
// target only once everything has been written, flushed and closed.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace rirezod {

class TSafeFileWriter {
 public:
  /// Prepares to write `target`: refuses a folder and an existing file that
  /// may not be written, then creates the temporary file beside the target.
  /// A failure is kept in Error(); every later step then does nothing.
  explicit TSafeFileWriter(std::filesystem::path target);
  /// Removes the temporary file unless Commit succeeded.
  ~TSafeFileWriter();
  TSafeFileWriter(const TSafeFileWriter&) = delete;
  TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

  /// Appends `text` to the temporary file.
  void Write(std::string_view text);

  /// Flushes and closes the temporary file, gives it the permissions of the
  /// file it replaces, and renames it over the target. False after any
  /// failure, with the reason in Error(); the target is then as it was.
  [[nodiscard]] bool Commit();

  /// Why writing failed, in words from the system; empty while nothing failed.
  [[nodiscard]] const std::string& Error() const { return error_; }

 private:
  void CheckTarget();
  void CreateTemporary();
  /// Keeps the first failure only: later steps fail because of it.
  void Fail(std::string reason);

  std::filesystem::path target_;
  std::filesystem::path temporary_;  ///< empty once renamed or never created
  std::ofstream out_;
  std::string error_;
  bool targetExists_ = false;
  std::filesystem::perms targetPermissions_ = std::filesystem::perms::unknown;
};

}  // namespace rirezod
