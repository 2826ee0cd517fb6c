#include "vecfrmt/FileSync.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rirezod {
namespace {

#if defined(__unix__) || defined(__APPLE__)
/// Opens `path` read-only with `flags` and syncs it: a sync reaches the
/// file's data whichever descriptor wrote it.
bool Sync(const std::filesystem::path& path, int flags) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}
#endif

}  // namespace

bool SyncFileToDisk(const std::filesystem::path& file) {
#if defined(__unix__) || defined(__APPLE__)
  return Sync(file, 0);
#else
  (void)file;
  return true;
#endif
}

bool SyncFolderToDisk(const std::filesystem::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
  return Sync(folder.empty() ? std::filesystem::path(".") : folder, O_DIRECTORY);
#else
  (void)folder;
  return true;
#endif
}

}  // namespace rirezod
