/*
 * Builds small drawings, loads them through LoadAIFile and turns the resulting model into forms
 * that tests can compare. Bytes given by a test go through a real file in a temporary folder, so
 * they take the same path as the sample files. ModelText walks the state from bounds to shapes to
 * subpaths to nodes, with the Append helpers each adding labelled lines to one string.
 * SubpathPoints gives a much shorter view, just the point counts.
 */
#include "AIDrawing.h"

#include <cstdio>

#include "vecfrmt/VecFrmtAI.h"

namespace rirezod::test {
namespace {

/// Appends the values, each as its exact hexadecimal form, after `label`.
template <typename... Values>
void AppendLine(std::string& text, const char* label, Values... values) {
  text += label;
  // Casting first lets flags, counts, sizes and coordinates share one list; a flag becomes 0 or 1.
  // At least one value is needed, since an empty braced list has no type to loop over.
  for (const double value : {static_cast<double>(values)...}) {
    // The longest finite double takes 25 characters here with the leading blank, sign and
    // exponent, so 40 leaves room for the terminator.
    char exact[40];
    // Hexadecimal form loses no bits, so two values that differ only in the last bit still give
    // different texts.
    std::snprintf(exact, sizeof exact, " %a", value);
    text += exact;
  }
  text += '\n';
}

void AppendRect(std::string& text, const char* label, const TNestRect& r) {
  AppendLine(text, label, r.Left, r.Right, r.Bottom, r.Top);
}

void AppendPlace(std::string& text, const char* label, const TNestPlacedShape& p) {
  AppendLine(text, label, p.x, p.y, p.a, p.AngC, p.EnableToPlace, p.placed, p.sheetNo, p.VeryMinY);
}

void AppendSubpaths(std::string& text, const char* label, Integer count, const TNestSbpOneRecArr& set) {
  // The stated count and the real size are both written, so a set holding records beyond its count
  // does not pass for one that holds none.
  AppendLine(text, label, count, set.size());
  // This visits what the set stores rather than going by `count`, so the text also covers records
  // that the count leaves out.
  for (const TNestSbpOneRec& subpath : set) {
    AppendLine(text, " subpath", subpath.Attr, subpath.Center.x, subpath.Center.y, subpath.Center.q,
               subpath.Center.a, subpath.NodeCount, subpath.Node.size(), subpath.BezierCount,
               subpath.Member);
    AppendRect(text, "  rect", subpath.Rect);
    for (const TNestNode& node : subpath.Node) AppendLine(text, "  node", node.x, node.y, node.q, node.a);
    for (const TBezierNode& point : subpath.Bezier) AppendLine(text, "  point", point.X, point.Y);
  }
}

void AppendShape(std::string& text, const TNestOneRec& shape) {
  AppendLine(text, "shape", shape.SbpLastFillType, shape.CenterIsOnShape, shape.IsRectangle,
             shape.LooksLike, shape.OptimalAngle, shape.AnglesSRR.Count, shape.AnglesSRR.Item.size(),
             shape.SbpBezAdded, shape.SbpRecAdded, shape.SbpComAdded, shape.AnalyzeVal, shape.UserAttr);
  const TNestOriginalData& o = shape.Original;
  AppendLine(text, "original", o.CenterX, o.CenterY, o.Width, o.Height, o.Scale, o.Color, o.StartAngle);
  AppendPlace(text, "place", shape.Place);
  AppendPlace(text, "placeTemp", shape.PlaceTemp);
  for (const TNestNode& c : shape.CPS) AppendLine(text, "cps", c.x, c.y, c.q, c.a);
  AppendSubpaths(text, "sbp", shape.SbpCount, shape.Sbp);
  AppendSubpaths(text, "sbpBez", shape.SbpBezCount, shape.SbpBez);
  AppendSubpaths(text, "sbpRec", shape.SbpRecCount, shape.SbpRec);
  AppendSubpaths(text, "sbpCom", shape.SbpComCount, shape.SbpCom);
}

}  // namespace

std::string Drawing(const std::vector<std::string>& lines, const std::string& lineEnd) {
  std::string text = "%!PS-Adobe-3.0" + lineEnd;
  // The last line gets its end as well, because TAILineSplitter drops a last line that has none.
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

void LoadBytesInto(TLoadResult& result, const std::string& bytes) {
  // The folder must outlive the load below, which reads the file by its path.
  const TTempFolder folder;
  // The state and host are passed on as they are, with nothing reset here, so a test can load a
  // second drawing over a first.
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

std::string ModelText(const TNestEngineState& state) {
  std::string text;
  const TDrawingBounds& bounds = state.DrawingBounds;
  AppendLine(text, "bounds", bounds.X, bounds.Y, bounds.Width, bounds.Height);
  AppendRect(text, "boundsRect", bounds.Rect);
  AppendLine(text, "shapes", state.NestShapes.Count, state.NestShapes.Shape.size());
  for (const TNestOneRec& shape : state.NestShapes.Shape) AppendShape(text, shape);
  return text;
}

std::vector<std::vector<int>> SubpathPoints(const TNestEngineState& state) {
  std::vector<std::vector<int>> shapes;
  // Shapes and subpaths are numbered from 1, so both loops run up to and including the count. The
  // result counts from 0: shape 1 is at index 0.
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& shape = state.NestShapes.Shape[i];
    // The entry is added before its subpaths are looked at, so a shape without any still gets an
    // empty list and later shapes keep their places.
    std::vector<int>& points = shapes.emplace_back();
    for (int j = 1; j <= shape.SbpBezCount; ++j) points.push_back(shape.SbpBez[j].BezierCount);
  }
  return shapes;
}

}  // namespace rirezod::test
