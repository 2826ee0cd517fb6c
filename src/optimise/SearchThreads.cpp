#include "optimise/SearchThreads.h"

#include <utility>

namespace rirezod {

std::jthread StartSystemThread(std::function<void()> body) { return std::jthread(std::move(body)); }

TSearchThreads::TSearchThreads(int count, TWork work, const TThreadStart& start) : work_(std::move(work)) {
  // Room for every thread first: a thread started but not kept would wait
  // for the others forever.
  threads_.reserve(static_cast<std::size_t>(count));
  for (int worker = 0; worker < count; ++worker) {
    try {
      threads_.push_back(start([this, worker] { Run(worker); }));
    } catch (...) {
      // No thread, or no memory for one: the search runs on those started.
      break;
    }
  }
  const std::lock_guard lock(mutex_);
  workers_ = static_cast<int>(threads_.size());
  running_ = workers_;
  started_ = true;
  changed_.notify_all();
}

void TSearchThreads::Run(int worker) {
  int workers = 0;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return started_; });
    workers = workers_;
  }
  try {
    work_(worker, workers);
  } catch (...) {
    // A thread cannot pass an exception on; the others go on.
  }
  const std::lock_guard lock(mutex_);
  --running_;
  changed_.notify_all();
}

bool TSearchThreads::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return running_ == 0; });
}

}  // namespace rirezod
