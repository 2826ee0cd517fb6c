/*
 * Replaces the program's global operator new and delete so that one chosen allocation throws
 * std::bad_alloc. TFailingAllocation arms a shared atomic countdown, AllocationFails steps it on
 * each counted allocation, and the destructor disarms it.
 */
#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

/// Allocations left before one fails; negative: none fails.
std::atomic<long> gAllocationsBeforeFailure{-1};
/// Allocations on this thread do not count, when set.
std::atomic<std::thread::id> gSparedThread{};
std::atomic<bool> gFailed{false};

bool AllocationFails() {
  if (gAllocationsBeforeFailure.load() < 0) return false;
  if (gSparedThread.load() == std::this_thread::get_id()) return false;
  // fetch_sub returns the old value: a count of 2 lets two allocations pass and fails the third,
  // leaving -1, which ends the counting.
  if (gAllocationsBeforeFailure.fetch_sub(1) != 0) return false;
  gFailed = true;
  return true;
}

}  // namespace

void* operator new(std::size_t size) {
  if (AllocationFails()) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace rirezod::test {

TFailingAllocation::TFailingAllocation(long count, bool spareThisThread) {
  gFailed = false;
  if (spareThisThread) gSparedThread = std::this_thread::get_id();
  // Comes last because this store arms the countdown; the flag and the spared thread must be set
  // by then.
  gAllocationsBeforeFailure = count;
}

TFailingAllocation::~TFailingAllocation() {
  gAllocationsBeforeFailure = -1;
  gSparedThread = std::thread::id();
}

bool TFailingAllocation::Failed() { return gFailed; }

}  // namespace rirezod::test
