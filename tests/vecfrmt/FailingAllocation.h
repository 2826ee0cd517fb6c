// Makes one allocation fail on purpose. Linking FailingAllocation.cpp into a
// test program replaces its global allocation functions.
#pragma once

namespace rirezod::test {

/// While it lives, allocation `count` (0 the first) throws std::bad_alloc:
/// counted on every thread, or only on threads other than the one that made
/// this object.
class TFailingAllocation {
 public:
  TFailingAllocation(long count, bool spareThisThread);
  ~TFailingAllocation();
  TFailingAllocation(const TFailingAllocation&) = delete;
  TFailingAllocation& operator=(const TFailingAllocation&) = delete;

  /// True once the failing allocation has been made.
  [[nodiscard]] static bool Failed();
};

}  // namespace rirezod::test
