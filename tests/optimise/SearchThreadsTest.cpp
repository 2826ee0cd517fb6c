/*
 * Checks how a group of search threads starts, shares its work and ends, also when a start or the
 * work itself fails. TCalls records under a mutex what each thread is told, and FailingAfter
 * replaces the thread start to make it fail at a chosen call. Where threads run, a test polls
 * WaitFor until it is true and lets the group go out of scope before it reads the calls without
 * the lock.
 */
#include "optimise/SearchThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace rirezod {
namespace {

/// What each thread was told: its index and how many threads run.
struct TCalls {
  std::mutex mutex;
  std::vector<std::pair<int, int>> calls;

  TSearchThreads::TWork Work() {
    return [this](int worker, int workers) {
      const std::lock_guard lock(mutex);
      calls.emplace_back(worker, workers);
    };
  }
};

/// How starting a thread fails: the system has no thread, or no memory.
enum class TFailure { NoThread, NoMemory };

/// Starts system threads until `started` of them have started, then fails.
TThreadStart FailingAfter(int started, TFailure failure = TFailure::NoThread) {
  // The count is kept between calls: with `started` 2, calls 0 and 1 start real threads and the
  // third throws.
  return [started, failure, count = 0](std::function<void()> body) mutable {
    if (count++ == started) {
      if (failure == TFailure::NoMemory) throw std::bad_alloc();
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return StartSystemThread(std::move(body));
  };
}

void ExpectCalls(TCalls& calls, int workers) {
  // Threads record in no fixed order, so the calls are sorted before comparing.
  std::sort(calls.calls.begin(), calls.calls.end());
  std::vector<std::pair<int, int>> expected;
  for (int worker = 0; worker < workers; ++worker) expected.emplace_back(worker, workers);
  EXPECT_EQ(calls.calls, expected);
}

TEST(SearchThreads, EveryThreadRunsTheWorkKnowingHowManyRun) {
  TCalls calls;
  {
    TSearchThreads threads(3, calls.Work());
    EXPECT_EQ(threads.Workers(), 3);
    while (!threads.WaitFor(std::chrono::milliseconds(10))) {
    }
  }
  ExpectCalls(calls, 3);
}

TEST(SearchThreads, AThreadThatCannotStartLeavesItsShareToThoseThatDid) {
  for (const TFailure failure : {TFailure::NoThread, TFailure::NoMemory}) {
    TCalls calls;
    {
      TSearchThreads threads(4, calls.Work(), FailingAfter(2, failure));
      EXPECT_EQ(threads.Workers(), 2);
      while (!threads.WaitFor(std::chrono::milliseconds(10))) {
      }
    }
    // Both threads must be told 2, not the 4 asked for, so the count has to be settled before the
    // work hears it.
    ExpectCalls(calls, 2);
  }
}

TEST(SearchThreads, WorkThatThrowsEndsOnlyItsOwnThread) {
  TCalls calls;
  {
    TSearchThreads threads(3, [&calls](int worker, int workers) {
      // Worker 1 throws before recording, so its pair is absent, while the others still count 3.
      if (worker == 1) throw std::bad_alloc();
      calls.Work()(worker, workers);
    });
    while (!threads.WaitFor(std::chrono::milliseconds(10))) {
    }
  }
  std::sort(calls.calls.begin(), calls.calls.end());
  EXPECT_EQ(calls.calls, (std::vector<std::pair<int, int>>{{0, 3}, {2, 3}}));
}

TEST(SearchThreads, WhenNoThreadStartsNothingRunsAndNothingIsAwaited) {
  TCalls calls;
  TSearchThreads threads(2, calls.Work(), FailingAfter(0));
  EXPECT_EQ(threads.Workers(), 0);
  EXPECT_TRUE(threads.WaitFor(std::chrono::milliseconds(0)));
  EXPECT_TRUE(calls.calls.empty());
}

}  // namespace
}  // namespace rirezod
