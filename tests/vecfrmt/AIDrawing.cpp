#include "AIDrawing.h"

#include "vecfrmt/VecFrmtAI.h"

namespace rirezod::test {

std::string Drawing(const std::vector<std::string>& lines, const std::string& lineEnd) {
  std::string text = "%!PS-Adobe-3.0" + lineEnd;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

void LoadBytesInto(TLoadResult& result, const std::string& bytes) {
  const TTempFolder folder;
  LoadAIFile(result.state, folder.Write("drawing.ai", bytes), result.host);
}

TLoadResult LoadBytes(const std::string& bytes) {
  TLoadResult result;
  LoadBytesInto(result, bytes);
  return result;
}

TLoadResult LoadTestData(const std::string& name) {
  TLoadResult result;
  LoadAIFile(result.state, TestDataFolder() / "vecfrmt" / name, result.host);
  return result;
}

std::vector<std::vector<int>> SubpathPoints(const TNestEngineState& state) {
  std::vector<std::vector<int>> shapes;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& shape = state.NestShapes.Shape[i];
    std::vector<int>& points = shapes.emplace_back();
    for (int j = 1; j <= shape.SbpBezCount; ++j) points.push_back(shape.SbpBez[j].BezierCount);
  }
  return shapes;
}

}  // namespace rirezod::test
