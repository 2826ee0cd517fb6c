// Small drawings written in the tests themselves, and what loading one gives.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/NestTypesAndVars.h"
#include "support/TestSupport.h"

namespace rirezod::test {

/// The model and the host after one load.
struct TLoadResult {
  TNestEngineState state;
  TRecordingHost host;
};

/// A drawing: the header line "%!PS-Adobe-3.0", then `lines`, each ended by
/// `lineEnd`.
[[nodiscard]] std::string Drawing(const std::vector<std::string>& lines,
                                  const std::string& lineEnd = "\n");

/// Loads `bytes` as the content of a file.
[[nodiscard]] TLoadResult LoadBytes(const std::string& bytes);

/// Loads `bytes` as a file into an existing model.
void LoadBytesInto(TLoadResult& result, const std::string& bytes);

/// Loads a file of tests/data/vecfrmt.
[[nodiscard]] TLoadResult LoadTestData(const std::string& name);

/// Every field of every shape record and the drawing's bounds, one line per
/// record, doubles written exactly: two models are the same when their texts are.
[[nodiscard]] std::string ModelText(const TNestEngineState& state);

/// The BezierCount of every subpath, shape by shape.
[[nodiscard]] std::vector<std::vector<int>> SubpathPoints(const TNestEngineState& state);

}  // namespace rirezod::test
