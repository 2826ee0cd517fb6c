// The few file-system calls a safe save needs beyond std::filesystem: forcing
// written data to the disk. Where the platform has no such call they do
// nothing and report success.
#pragma once

#include <filesystem>

namespace rirezod {

/// Forces the content written to the closed file `file` onto the disk, so
/// that a power loss after a rename cannot leave it empty. False, with errno
/// set, when the system refuses.
[[nodiscard]] bool SyncFileToDisk(const std::filesystem::path& file);

/// Forces the entries of `folder` (a file renamed inside it) onto the disk.
/// False, with errno set, when the system refuses.
[[nodiscard]] bool SyncFolderToDisk(const std::filesystem::path& folder);

}  // namespace rirezod
