#include "vecfrmt/AIPaths.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>

#include "model/CheckedTrunc.h"

namespace rirezod {
namespace {

/// A coordinate in points as a whole number of 1/10000 mm, multiplied in the
/// order the format's factor is applied; none when it does not fit a node.
std::optional<Integer> ToNodeUnits(double points) {
  return TruncToInteger(points * 10000 * PointToMillimetre);
}

/// Reads points.size() coordinate pairs; false when one cannot be read as a
/// number or does not fit, so that the operator is not applied.
bool ReadPoints(TAITokenLine& line, std::span<TAIPoint> points) {
  std::array<double, 6> operands{};
  const std::span<double> used(operands.data(), points.size() * 2);
  if (!line.PopOperands(used)) return false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::optional<Integer> x = ToNodeUnits(used[2 * i]);
    const std::optional<Integer> y = ToNodeUnits(used[2 * i + 1]);
    if (!x || !y) return false;
    points[i] = {*x, *y};
  }
  return true;
}

void ApplyGrouping(TAIReaderState& reader, TAIOperator op) {
  switch (op) {
    case TAIOperator::GroupBegin:
      reader.InGroup = true;
      if (reader.GroupDepth == 0) reader.NewObjectMark = true;
      // The depth stops at its limits rather than wrap (a file of 2^31 "u").
      if (reader.GroupDepth < std::numeric_limits<Integer>::max()) ++reader.GroupDepth;
      break;
    case TAIOperator::GroupEnd:
      // Groups need not balance: a stray "U" takes the depth below zero.
      if (reader.GroupDepth > std::numeric_limits<Integer>::min()) --reader.GroupDepth;
      if (reader.GroupDepth == 0) reader.InGroup = false;
      break;
    case TAIOperator::CompoundBegin:
      reader.InCompound = true;
      reader.NewMemberMark = true;
      if (reader.GroupDepth == 0) reader.NewObjectMark = true;
      break;
    case TAIOperator::CompoundEnd:
      reader.InCompound = false;
      break;
    default:
      break;
  }
}

/// Reads the segment of a construction operator: three points, the first
/// control point, the second and the end point. False when its operands
/// cannot be read or `op` builds no segment.
bool ReadSegment(const TAIReaderState& reader, TAITokenLine& line, TAIOperator op,
                 std::array<TAIPoint, 3>& segment) {
  const TAIPoint current = reader.PathPoints[reader.PathPointCount];
  std::array<TAIPoint, 3> p{};
  switch (op) {
    case TAIOperator::LineTo:
      if (!ReadPoints(line, std::span(p).first(1))) return false;
      segment = {current, p[0], p[0]};  // a straight line as a Bézier
      return true;
    case TAIOperator::CurveTo:
      if (!ReadPoints(line, p)) return false;
      segment = p;
      return true;
    case TAIOperator::CurveFromCurrent:
      if (!ReadPoints(line, std::span(p).first(2))) return false;
      segment = {current, p[0], p[1]};
      return true;
    case TAIOperator::CurveToEnd:
      if (!ReadPoints(line, std::span(p).first(2))) return false;
      segment = {p[0], p[1], p[1]};
      return true;
    default:
      return false;
  }
}

/// Appends a segment's three points; refuses the file instead of passing the
/// buffer's end.
void AppendSegment(TAIReaderState& reader, const std::array<TAIPoint, 3>& segment) {
  if (reader.PathPointCount > MaxPathPoints - 3) {
    reader.Refused = true;
    return;
  }
  for (const TAIPoint& point : segment) reader.PathPoints[++reader.PathPointCount] = point;
}

/// The lower-case painting operators close the path in the format: unless
/// its last point is its first already, it gets the straight segment back to
/// its start, so that it is stored closed and filled like any closed outline.
/// A path without room for three more points stays as it is.
void ClosePath(TAIReaderState& reader) {
  const TAIPoint start = reader.PathPoints[1];
  const TAIPoint last = reader.PathPoints[reader.PathPointCount];
  if (last.X == start.X && last.Y == start.Y) return;
  if (reader.PathPointCount > MaxPathPoints - 3) return;
  AppendSegment(reader, {last, start, start});
}

/// Step 2 of the path handler: the operator acts on the open path.
void ContinuePath(TAIReaderState& reader, TAIShapeBuilder& shapes, TAITokenLine& line,
                  TAIOperator op) {
  std::array<TAIPoint, 3> segment{};
  const bool appended = ReadSegment(reader, line, op, segment);
  if (appended) {
    AppendSegment(reader, segment);
    return;
  }
  if (op == TAIOperator::CloseFill || op == TAIOperator::CloseStroke) ClosePath(reader);
  switch (op) {
    case TAIOperator::PaintStroke:
    case TAIOperator::CloseStroke:
      reader.InPath = false;
      FinishPath(reader, shapes, true);
      break;
    case TAIOperator::Discard:
      reader.InPath = false;
      break;
    case TAIOperator::NoEffect:
      break;
    default:  // painting with the fill colour, a failed segment, any other operator
      reader.InPath = false;
      FinishPath(reader, shapes, false);
      break;
  }
}

void BeginPath(TAIReaderState& reader, TAITokenLine& line) {
  std::array<TAIPoint, 1> start{};
  if (!ReadPoints(line, start)) return;
  reader.InPath = true;
  reader.PathPointCount = 1;
  reader.PathPoints[1] = start[0];
}

/// A path of its own opens a new member, and so does the first subpath of a
/// compound path; the later subpaths of a compound path join its member.
Integer MemberOfNextSubpath(TAIReaderState& reader, const TAIObjectBatch& batch) {
  const Integer last = batch.LastMember();
  const bool joins = reader.InCompound && !reader.NewMemberMark && last > 0;
  reader.NewMemberMark = false;
  return joins ? last : last + 1;
}

}  // namespace

void PathHandler(TAIReaderState& reader, TAIShapeBuilder& shapes, TAITokenLine& line,
                 TAIOperator op) {
  ApplyGrouping(reader, op);
  if (reader.InPath) ContinuePath(reader, shapes, line, op);
  if (!reader.InPath && op == TAIOperator::MoveTo && !reader.Refused) BeginPath(reader, line);
}

void FinishPath(TAIReaderState& reader, TAIShapeBuilder& shapes, bool useStroke) {
  const bool continues = (reader.InGroup || reader.InCompound) && !reader.NewObjectMark;
  reader.NewObjectMark = false;  // spent even when the path is dropped below
  if (!reader.LayerVisible || reader.PathPointCount < 2) return;
  if (!continues) {
    if (shapes.ObjectCount() == std::numeric_limits<Word>::max()) {
      reader.Refused = true;
      return;
    }
    shapes.BeginObject();
  } else if (shapes.ObjectCount() == 0) {
    return;
  }
  AddBezierSubpath(reader, shapes.Filling(), useStroke ? reader.StrokeColor : reader.FillColor);
}

void AddBezierSubpath(TAIReaderState& reader, TAIObjectBatch& batch, Integer color) {
  const Integer member = MemberOfNextSubpath(reader, batch);
  TNestSbpOneRec& subpath = batch.AddSubpath(color);
  const int count = reader.PathPointCount;
  subpath.BezierCount = static_cast<Word>(count);
  subpath.Bezier.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    const TAIPoint& point = reader.PathPoints[i];
    subpath.Bezier.push_back({point.X / 10000.0, point.Y / 10000.0});
  }
  batch.CountPoints(static_cast<std::size_t>(count));
  const TAIPoint& first = reader.PathPoints[1];
  const TAIPoint& last = reader.PathPoints[count];
  const bool closed = first.X == last.X && first.Y == last.Y;
  subpath.Attr = static_cast<Word>(SbpAttrBezier | SbpAttrPositive | (closed ? SbpAttrClosed : 0));
  subpath.Member = member;
}

}  // namespace rirezod
