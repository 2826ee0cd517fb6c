// Memory running out during a load, on the reading thread or on the thread
// that builds the shapes: the load throws std::bad_alloc on the calling
// thread, leaves no shape behind, and the next load works. A program of its
// own, since it replaces the global allocation functions.
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>

#include "AIDrawing.h"
#include "AIObjectsDrawing.h"
#include "FailingAllocation.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

void Load(const std::string& text, test::TLoadResult& loaded, TAIReadThreads threads) {
  std::istringstream in(text);
  LoadAIStream(loaded.state, in, text.size(), loaded.host, threads);
}

TEST(LoadAIStream, MemoryRunningOutOnEitherThreadSurfacesOnTheCallerAndLeavesNoShapes) {
  // About 10000 allocations, 6000 of them on the thread that builds the shapes.
  const std::string text = test::ObjectsDrawing(2000, 500).Text;
  test::TLoadResult clean;
  Load(text, clean, TAIReadThreads::One);
  ASSERT_EQ(clean.state.NestShapes.Count, 2000);

  struct Case {
    const char* name;
    TAIReadThreads threads;
    long count;
    bool onlyTheBuildingThread;
  };
  const Case cases[] = {
      {"one thread, early", TAIReadThreads::One, 10, false},
      {"one thread, late", TAIReadThreads::One, 8000, false},
      {"the building thread, at its first shape", TAIReadThreads::Two, 0, true},
      {"the building thread, late", TAIReadThreads::Two, 4000, true},
      {"either thread, late", TAIReadThreads::Two, 8000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TLoadResult loaded;
    {
      const test::TFailingAllocation failing(c.count, c.onlyTheBuildingThread);
      EXPECT_THROW(Load(text, loaded, c.threads), std::bad_alloc);
      ASSERT_TRUE(test::TFailingAllocation::Failed()) << "the failure was never reached";
    }
    EXPECT_EQ(loaded.state.NestShapes.Count, 0);
    EXPECT_TRUE(loaded.state.NestShapes.Shape.empty());
    EXPECT_TRUE(loaded.host.messages.empty());

    Load(text, loaded, c.threads);
    EXPECT_EQ(test::ModelText(loaded.state), test::ModelText(clean.state));
  }
}

}  // namespace
}  // namespace rirezod
