/*
 * Turns the nesting model into one JSON document and measures the media length the placed shapes
 * take. WriteNestStateJson opens the root object and hands each nested part to a helper that
 * writes exactly one JSON value, so a helper can follow a Key call or fill an array slot. Nothing
 * is collected first: members come out in the order of the calls. WriteJson picks the destination,
 * either the caller's stream or a TSafeFileWriter reached through a small stream buffer, where
 * Commit gives the verdict.
 */
#include "cli/NestJson.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "vecfrmt/SafeFileWriter.h"

#include "cli/JsonStream.h"

namespace rirezod {
namespace {

// Works for any type with Left, Right, Bottom and Top, so the shape's rectangle and those of its
// rotations come out with the same four keys.
template <typename TRect>
void WriteRect(TJsonStream& json, const TRect& rect) {
  json.BeginObject();
  // The comma operator finishes its left side before its right, so the key is always out before
  // its value. The other writers rely on the same order.
  json.Key("left"), json.Value(rect.Left);
  json.Key("right"), json.Value(rect.Right);
  json.Key("bottom"), json.Value(rect.Bottom);
  json.Key("top"), json.Value(rect.Top);
  json.EndObject();
}

void WriteParams(TJsonStream& json, const TNestParams& p) {
  json.BeginObject();
  json.Key("MediaWidth"), json.Value(p.MediaWidth);
  json.Key("MediaHeight"), json.Value(p.MediaHeight);
  json.Key("ByColor"), json.Value(p.ByColor);
  json.Key("ContainerMode"), json.Value(p.ContainerMode);
  json.Key("Approximation"), json.Value(p.Approximation);
  json.Key("SearchStep"), json.Value(p.SearchStep);
  json.Key("MinDistance"), json.Value(p.MinDistance);
  json.Key("SortOut"), json.Value(p.SortOut);
  json.Key("GroupSize"), json.Value(p.GroupSize);
  json.Key("SortOutCount"), json.Value(p.SortOutCount);
  json.Key("FixAngle"), json.Value(p.FixAngle);
  json.Key("AlignPercent"), json.Value(p.AlignPercent);
  json.Key("BlockPosition"), json.Value(p.BlockPosition);
  json.Key("BlockDistance"), json.Value(p.BlockDistance);
  json.EndObject();
}

void WriteBezierSubpaths(TJsonStream& json, const TNestOneRec& shape) {
  json.BeginArray();
  // Subpaths count from 1 while the nodes inside them count from 0. With SbpBezCount 2 this reads
  // slots 1 and 2, which become elements 0 and 1 of the output.
  for (int j = 1; j <= shape.SbpBezCount; ++j) {
    const TNestSbpOneRec& subpath = shape.SbpBez.at(j);
    json.BeginObject();
    json.Key("attr"), json.Value(subpath.Attr);
    // The same count bounds the loop below, so "points" equals the length of "bezier".
    json.Key("points"), json.Value(subpath.BezierCount);
    json.Key("bezier");
    json.BeginArray();
    for (int i = 0; i < subpath.BezierCount; ++i) {
      const TBezierNode& node = subpath.Bezier.at(i);
      json.BeginArray();
      json.Value(node.X);
      json.Value(node.Y);
      json.EndArray();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
}

void WriteWorkingSubpaths(TJsonStream& json, const TNestOneRec& shape) {
  json.BeginArray();
  for (int k = 1; k <= shape.SbpCount; ++k) {
    const TNestSbpOneRec& subpath = shape.Sbp.at(k);
    json.BeginObject();
    json.Key("attr"), json.Value(subpath.Attr);
    // Only the number of nodes is written here; the coordinates in the document are those of
    // "bezierSubpaths".
    json.Key("nodes"), json.Value(subpath.NodeCount);
    json.EndObject();
  }
  json.EndArray();
}

void WriteRotations(TJsonStream& json, const TNestAngleRect& angles) {
  json.BeginArray();
  // The order matters to readers: a placement's "angC" is a 1-based index into this list, so angC
  // 3 means element 2 of "rotations".
  for (int r = 1; r <= angles.Count; ++r) {
    const TNestAngleOneRect& rotation = angles.Item.at(r);
    json.BeginObject();
    json.Key("value"), json.Value(rotation.Value);
    json.Key("rect"), WriteRect(json, rotation.Rect);
    json.EndObject();
  }
  json.EndArray();
}

void WriteOriginal(TJsonStream& json, const TNestOriginalData& o) {
  json.BeginObject();
  json.Key("centerX"), json.Value(o.CenterX);
  json.Key("centerY"), json.Value(o.CenterY);
  json.Key("width"), json.Value(o.Width);
  json.Key("height"), json.Value(o.Height);
  json.Key("scale"), json.Value(o.Scale);
  json.Key("color"), json.Value(o.Color);
  json.EndObject();
}

// Written for unplaced shapes as well, so a reader has to look at "placed" before using the other
// members.
void WritePlace(TJsonStream& json, const TNestPlacedShape& place) {
  json.BeginObject();
  json.Key("placed"), json.Value(place.placed);
  json.Key("sheet"), json.Value(place.sheetNo);
  json.Key("x"), json.Value(place.x);
  json.Key("y"), json.Value(place.y);
  json.Key("a"), json.Value(place.a);
  json.Key("angC"), json.Value(place.AngC);
  json.Key("veryMinY"), json.Value(place.VeryMinY);
  json.EndObject();
}

void WriteShape(TJsonStream& json, const TNestOneRec& shape, int index) {
  json.BeginObject();
  json.Key("index"), json.Value(index);
  json.Key("color"), json.Value(shape.Original.Color);
  json.Key("userAttr"), json.Value(shape.UserAttr);
  json.Key("rect");
  // The rectangle comes from the first SbpCom entry. Without one the key stays and holds null, so
  // every shape has the same set of keys.
  if (shape.SbpComCount >= 1) {
    WriteRect(json, shape.SbpCom.at(1).Rect);
  } else {
    json.Null();
  }
  json.Key("bezierSubpaths"), WriteBezierSubpaths(json, shape);
  json.Key("original"), WriteOriginal(json, shape.Original);
  json.Key("workingSubpaths"), WriteWorkingSubpaths(json, shape);
  json.Key("optimalAngle"), json.Value(shape.OptimalAngle);
  json.Key("rotations"), WriteRotations(json, shape.AnglesSRR);
  json.Key("isRectangle"), json.Value(shape.IsRectangle);
  json.Key("looksLike"), json.Value(shape.LooksLike);
  json.Key("place"), WritePlace(json, shape.Place);
  json.EndObject();
}

void WriteSheets(TJsonStream& json, const TBlock& blocks) {
  json.BeginArray();
  for (int b = 1; b <= blocks.Count; ++b) {
    const TBlockSingle& sheet = blocks.Item.at(b);
    json.BeginObject();
    json.Key("index"), json.Value(b);
    json.Key("x"), json.Value(sheet.Position.X);
    json.Key("y"), json.Value(sheet.Position.Y);
    json.Key("enableToPlace"), json.Value(sheet.EnableToPlace);
    json.EndObject();
  }
  json.EndArray();
}

void WriteDrawingBounds(TJsonStream& json, const TDrawingBounds& bounds) {
  json.BeginObject();
  json.Key("x"), json.Value(bounds.X);
  json.Key("y"), json.Value(bounds.Y);
  json.Key("width"), json.Value(bounds.Width);
  json.Key("height"), json.Value(bounds.Height);
  json.Key("left"), json.Value(bounds.Rect.Left);
  json.Key("right"), json.Value(bounds.Rect.Right);
  json.Key("bottom"), json.Value(bounds.Rect.Bottom);
  json.Key("top"), json.Value(bounds.Rect.Top);
  json.EndObject();
}

// The optimiser's report is left out here because it is optional; WriteNestStateJson gives it a
// member of its own.
void WriteSeconds(TJsonStream& json, const TCommandSeconds& seconds) {
  json.BeginObject();
  json.Key("read"), json.Value(seconds.Read);
  json.Key("prepare"), json.Value(seconds.Run.Prepare);
  json.Key("place"), json.Value(seconds.Run.Place);
  json.Key("optimise"), json.Value(seconds.Run.Optimise);
  json.EndObject();
}

void WriteOptimiseReport(TJsonStream& json, const TOptimiseReport& report) {
  json.BeginObject();
  json.Key("seconds"), json.Value(report.Seconds);
  // Counts beyond the 64-bit signed range cannot be reached in any budget.
  json.Key("iterations"), json.Value(static_cast<std::int64_t>(report.Iterations));
  json.Key("threads"), json.Value(report.Threads);
  json.Key("usedLengthBefore"), json.Value(report.UsedLengthBefore);
  json.Key("usedLengthAfter"), json.Value(report.UsedLengthAfter);
  json.EndObject();
}

int PlacedCount(const TNestRecords& shapes) {
  int placed = 0;
  for (int i = 1; i <= shapes.Count; ++i) placed += shapes.Shape.at(i).Place.placed ? 1 : 0;
  return placed;
}

}  // namespace

// For a shape on sheet 2 with MediaHeight 1000, y 50 and a rectangle top of 200, the result is 1 ×
// 1000 + 50 + 200 = 1250. The maximum starts at 0, so a negative sum never shows.
std::int64_t UsedLength(const TNestEngineState& state) {
  std::int64_t used = 0;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    const TNestOneRec& shape = state.NestShapes.Shape.at(i);
    // This comes before AngC is used as an index, so an unplaced shape need not hold a valid one.
    if (!shape.Place.placed) continue;
    const std::int64_t top = shape.AnglesSRR.Item.at(shape.Place.AngC).Rect.Top;
    // Widening the sheet offset first makes the multiplication run in 64 bits, so many long sheets
    // do not overflow an int.
    used = std::max(used, std::int64_t{shape.Place.sheetNo - 1} * state.NestParams.MediaHeight +
                              shape.Place.y + top);
  }
  return used;
}

void WriteNestStateJson(std::ostream& out, const TNestEngineState& state, const std::string& file,
                        const TCommandSeconds& seconds) {
  TJsonStream json(out);
  json.BeginObject();
  json.Key("file"), json.Value(file);
  json.Key("drawingBounds"), WriteDrawingBounds(json, state.DrawingBounds);
  json.Key("params"), WriteParams(json, state.NestParams);
  json.Key("shapes");
  json.BeginArray();
  for (int i = 1; i <= state.NestShapes.Count; ++i) WriteShape(json, state.NestShapes.Shape.at(i), i);
  json.EndArray();
  json.Key("sheets"), WriteSheets(json, state.NestBlocks);
  // Counted once and used for both totals, so "placed" and "unplaced" add up to the number of
  // shapes.
  const int placed = PlacedCount(state.NestShapes);
  json.Key("nestError"), json.Value(state.NestError);
  json.Key("nestErrorStage"), json.Value(state.NestErrorStage);
  json.Key("placed"), json.Value(placed);
  json.Key("unplaced"), json.Value(state.NestShapes.Count - placed);
  json.Key("usedLength"), json.Value(UsedLength(state));
  json.Key("seconds"), WriteSeconds(json, seconds);
  // The comma joins both calls into one statement, so the condition covers the key and its value.
  // Without a report the key is absent, not null.
  if (seconds.Optimise) json.Key("optimise"), WriteOptimiseReport(json, *seconds.Optimise);
  json.EndObject();
}

namespace {

/// Hands everything written to the stream on to a safe file writer, which
/// keeps the first failure for its Commit.
class TSafeFileStreamBuf : public std::streambuf {
 public:
  explicit TSafeFileStreamBuf(TSafeFileWriter& file) : file_(file) {}

 protected:
  // Claims the full count whatever became of the write, so the stream stays good and the document
  // runs to its end; a failure surfaces only in Commit.
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    file_.Write(std::string_view(text, static_cast<std::size_t>(count)));
    return count;
  }
  // The buffer sets up no put area, so each character written singly arrives here. An eof argument
  // carries no character to write, and not_eof turns it into a value that means success.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char character = traits_type::to_char_type(c);
      file_.Write(std::string_view(&character, 1));
    }
    return traits_type::not_eof(c);
  }

 private:
  // Not owned: the writer must outlive this buffer.
  TSafeFileWriter& file_;
};

}  // namespace

bool WriteJson(const TNestEngineState& state, const std::string& file,
               const TCommandSeconds& seconds, const std::string& target, std::ostream& out) {
  if (target == "-") {
    WriteNestStateJson(out, state, file, seconds);
    // Flushing before the test lets a failure that was still hidden in the stream's buffer show in
    // its state.
    out << std::flush;
    return static_cast<bool>(out);
  }
  // Declared in order of dependence: the stream uses the buffer and the buffer uses the writer,
  // and destruction runs the other way round.
  TSafeFileWriter safe{std::filesystem::path(target)};
  TSafeFileStreamBuf buffer(safe);
  std::ostream stream(&buffer);
  WriteNestStateJson(stream, state, file, seconds);
  // No flush is needed first, since the buffer holds nothing back. An exception from the document
  // leaves this function before Commit is reached.
  return safe.Commit();
}

}  // namespace rirezod
