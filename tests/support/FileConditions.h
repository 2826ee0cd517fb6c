// Conditions under which writing a file fails, made on purpose: an ordinary
// user's rights, a disk that fills up. POSIX only.
#pragma once

#if defined(__unix__)
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sys/fsuid.h>
#endif

namespace rirezod::test {

#if defined(__unix__)
/// While it lives, files are created and opened with the rights of an
/// ordinary user also when the tests run as root, whom permissions do not
/// stop otherwise.
class TOrdinaryUserFiles {
 public:
  TOrdinaryUserFiles() {
#if defined(__linux__)
    if (geteuid() == 0) setfsuid(kNobody);
#endif
  }
  ~TOrdinaryUserFiles() {
#if defined(__linux__)
    if (geteuid() == 0) setfsuid(0);
#endif
  }
  TOrdinaryUserFiles(const TOrdinaryUserFiles&) = delete;
  TOrdinaryUserFiles& operator=(const TOrdinaryUserFiles&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
};

/// While it lives, no file may grow beyond `bytes`: a write past it fails as
/// on a full disk.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};
#endif

}  // namespace rirezod::test
