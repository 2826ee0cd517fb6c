// The threads of a search: each runs the same work with its own index while
// the calling thread waits for them in short steps, to show progress and
// pass "Stop" on. A thread the system cannot start leaves its share to those
// that did: the work learns how many threads run only once every thread that
// could start has started. When none can, nothing runs and the run's own
// layout stays.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rirezod {

/// Starts a thread that runs `body`; throws (std::system_error) when the
/// system cannot start one.
using TThreadStart = std::function<std::jthread(std::function<void()> body)>;

/// Starts a thread of the system.
std::jthread StartSystemThread(std::function<void()> body);

class TSearchThreads {
 public:
  /// The work of one thread: `worker` counts from 0, `workers` threads run.
  /// What it throws ends its own thread only.
  using TWork = std::function<void(int worker, int workers)>;

  /// Runs `work` on up to `count` threads, each started by `start`.
  TSearchThreads(int count, TWork work, const TThreadStart& start = StartSystemThread);
  TSearchThreads(const TSearchThreads&) = delete;
  TSearchThreads& operator=(const TSearchThreads&) = delete;
  /// Waits for the threads to end.
  ~TSearchThreads() = default;

  /// The threads that started.
  [[nodiscard]] int Workers() const { return workers_; }
  /// Waits up to `timeout` for every thread to end; true once they have.
  bool WaitFor(std::chrono::milliseconds timeout);

 private:
  void Run(int worker);

  TWork work_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  int workers_ = 0;
  int running_ = 0;
  /// Last: the threads end before what they use goes.
  std::vector<std::jthread> threads_;
};

}  // namespace rirezod
