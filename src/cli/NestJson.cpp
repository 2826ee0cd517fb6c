#include "cli/NestJson.h"

#include <algorithm>
#include <filesystem>

#include "vecfrmt/SafeFileWriter.h"

namespace rirezod {
namespace {

using TJson = nlohmann::ordered_json;

template <typename TRect>
TJson RectJson(const TRect& rect) {
  return {{"left", rect.Left}, {"right", rect.Right}, {"bottom", rect.Bottom}, {"top", rect.Top}};
}

TJson ParamsJson(const TNestParams& p) {
  return {{"MediaWidth", p.MediaWidth},     {"MediaHeight", p.MediaHeight},
          {"ByColor", p.ByColor},           {"ContainerMode", p.ContainerMode},
          {"Approximation", p.Approximation}, {"SearchStep", p.SearchStep},
          {"MinDistance", p.MinDistance},   {"SortOut", p.SortOut},
          {"GroupSize", p.GroupSize},       {"SortOutCount", p.SortOutCount},
          {"FixAngle", p.FixAngle},         {"AlignPercent", p.AlignPercent},
          {"BlockPosition", p.BlockPosition}, {"BlockDistance", p.BlockDistance}};
}

TJson BezierSubpathsJson(const TNestOneRec& shape) {
  TJson subpaths = TJson::array();
  for (int j = 1; j <= shape.SbpBezCount; ++j) {
    const TNestSbpOneRec& subpath = shape.SbpBez.at(j);
    TJson points = TJson::array();
    for (int i = 0; i < subpath.BezierCount; ++i) {
      const TBezierNode& node = subpath.Bezier.at(i);
      points.push_back({node.X, node.Y});
    }
    subpaths.push_back({{"attr", subpath.Attr}, {"points", subpath.BezierCount}, {"bezier", points}});
  }
  return subpaths;
}

TJson WorkingSubpathsJson(const TNestOneRec& shape) {
  TJson subpaths = TJson::array();
  for (int k = 1; k <= shape.SbpCount; ++k) {
    const TNestSbpOneRec& subpath = shape.Sbp.at(k);
    subpaths.push_back({{"attr", subpath.Attr}, {"nodes", subpath.NodeCount}});
  }
  return subpaths;
}

TJson RotationsJson(const TNestAngleRect& angles) {
  TJson rotations = TJson::array();
  for (int r = 1; r <= angles.Count; ++r) {
    const TNestAngleOneRect& rotation = angles.Item.at(r);
    rotations.push_back({{"value", rotation.Value}, {"rect", RectJson(rotation.Rect)}});
  }
  return rotations;
}

TJson OriginalJson(const TNestOriginalData& o) {
  return {{"centerX", o.CenterX}, {"centerY", o.CenterY}, {"width", o.Width},
          {"height", o.Height},   {"scale", o.Scale},     {"color", o.Color}};
}

TJson PlaceJson(const TNestPlacedShape& place) {
  return {{"placed", place.placed}, {"sheet", place.sheetNo}, {"x", place.x},
          {"y", place.y},           {"a", place.a},           {"angC", place.AngC},
          {"veryMinY", place.VeryMinY}};
}

TJson ShapeJson(const TNestOneRec& shape, int index) {
  return {{"index", index},
          {"color", shape.Original.Color},
          {"userAttr", shape.UserAttr},
          {"rect", shape.SbpComCount >= 1 ? RectJson(shape.SbpCom.at(1).Rect) : TJson(nullptr)},
          {"bezierSubpaths", BezierSubpathsJson(shape)},
          {"original", OriginalJson(shape.Original)},
          {"workingSubpaths", WorkingSubpathsJson(shape)},
          {"optimalAngle", shape.OptimalAngle},
          {"rotations", RotationsJson(shape.AnglesSRR)},
          {"isRectangle", shape.IsRectangle},
          {"looksLike", shape.LooksLike},
          {"place", PlaceJson(shape.Place)}};
}

TJson SheetsJson(const TBlock& blocks) {
  TJson sheets = TJson::array();
  for (int b = 1; b <= blocks.Count; ++b) {
    const TBlockSingle& sheet = blocks.Item.at(b);
    sheets.push_back({{"index", b},
                      {"x", sheet.Position.X},
                      {"y", sheet.Position.Y},
                      {"enableToPlace", sheet.EnableToPlace}});
  }
  return sheets;
}

int PlacedCount(const TNestRecords& shapes) {
  int placed = 0;
  for (int i = 1; i <= shapes.Count; ++i) placed += shapes.Shape.at(i).Place.placed ? 1 : 0;
  return placed;
}

}  // namespace

std::int64_t UsedLength(const TNestEngineState& state) {
  std::int64_t used = 0;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& shape = state.NestShapes.Shape.at(i);
    if (!shape.Place.placed) continue;
    const std::int64_t top = shape.AnglesSRR.Item.at(shape.Place.AngC).Rect.Top;
    used = std::max(used, std::int64_t{shape.Place.sheetNo - 1} * state.NestParams.MediaHeight +
                              shape.Place.y + top);
  }
  return used;
}

TJson NestStateJson(const TNestEngineState& state, const std::string& file,
                    const TCommandSeconds& seconds) {
  const TDrawingBounds& bounds = state.DrawingBounds;
  TJson shapes = TJson::array();
  for (int i = 1; i <= state.NestShapes.Count; ++i) shapes.push_back(ShapeJson(state.NestShapes.Shape.at(i), i));
  const int placed = PlacedCount(state.NestShapes);
  return {{"file", file},
          {"drawingBounds",
           {{"x", bounds.X}, {"y", bounds.Y}, {"width", bounds.Width}, {"height", bounds.Height},
            {"left", bounds.Rect.Left}, {"right", bounds.Rect.Right},
            {"bottom", bounds.Rect.Bottom}, {"top", bounds.Rect.Top}}},
          {"params", ParamsJson(state.NestParams)},
          {"shapes", shapes},
          {"sheets", SheetsJson(state.NestBlocks)},
          {"nestError", state.NestError},
          {"nestErrorStage", state.NestErrorStage},
          {"placed", placed},
          {"unplaced", state.NestShapes.Count - placed},
          {"usedLength", UsedLength(state)},
          {"seconds", {{"read", seconds.Read}, {"prepare", seconds.Run.Prepare}, {"place", seconds.Run.Place}}}};
}

bool WriteJson(const TJson& json, const std::string& target, std::ostream& out) {
  // File names need not be valid UTF-8; such bytes are replaced, not refused.
  const std::string text = json.dump(2, ' ', false, TJson::error_handler_t::replace) + "\n";
  if (target == "-") {
    out << text << std::flush;
    return static_cast<bool>(out);
  }
  TSafeFileWriter file{std::filesystem::path(target)};
  file.Write(text);
  return file.Commit();
}

}  // namespace rirezod
