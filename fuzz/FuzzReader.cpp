// libFuzzer target: any bytes as an Illustrator drawing. Besides the
// sanitizers' checks, a load must leave records that agree with their counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace {

// Aborts instead of using assert, so a failed check still ends the process when NDEBUG is defined,
// and libFuzzer records the input as a crash.
void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckConsistent(const rirezod::TNestEngineState& state) {
  const rirezod::TNestRecords& shapes = state.NestShapes;
  // Checked ahead of the early return, so a load that yields no shapes must also leave the
  // progress at 0.
  Require(state.ProgressPosition == 0);
  if (shapes.Count == 0) return;
  // Shapes are numbered from 1 and slot 0 is extra: 3 shapes need 4 records.
  Require(shapes.Shape.size() == shapes.Count + 1u);
  for (int i = 1; i <= shapes.Count; ++i) {
    const rirezod::TNestOneRec& shape = shapes.Shape[i];
    Require(shape.SbpBezCount >= 1 && shape.SbpBez.size() == static_cast<std::size_t>(shape.SbpBezCount));
    Require(shape.SbpRecCount == shape.SbpBezCount && shape.SbpComCount == 1);
    for (int j = 1; j <= shape.SbpBezCount; ++j) {
      const rirezod::TNestSbpOneRec& subpath = shape.SbpBez[j];
      Require(subpath.Bezier.size() == subpath.BezierCount);
      // A start node plus three per curve segment: one segment gives 4 nodes, two give 7.
      Require(subpath.BezierCount >= 4 && subpath.BezierCount % 3 == 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  rirezod::TNestEngineState state;
  rirezod::test::TSilentHost host;
  rirezod::LoadAIStream(state, in, size, host);
  CheckConsistent(state);
  return 0;
}
