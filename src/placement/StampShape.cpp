#include "placement/StampShape.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>

#include "model/VectorAngle.h"
#include "placement/CellMath.h"
#include "placement/EdgeBrush.h"

namespace rirezod {
namespace {

struct TCell {
  Integer x = 0;
  Integer y = 0;
  friend bool operator==(const TCell&, const TCell&) = default;
};

TCell Map(const TShapeStamp& mask, const TNestNode& node) {
  return {node.x - mask.Left, node.y - mask.Bottom};
}

// The edge crossings and the bridges may fall outside the mask; they are dropped.
void InvertInside(TShapeStamp& mask, Integer u, Integer v) {
  if (mask.Cells.Contains(u, v)) mask.Cells.Set(u, v, !mask.Cells.Get(u, v));
}
void SetInside(TShapeStamp& mask, Integer u, Integer v) {
  if (mask.Cells.Contains(u, v)) mask.Cells.Set(u, v, true);
}

/// The straight line through two cells as y = k·x + b, for a slanted edge.
struct TSlantedLine {
  TSlantedLine(TCell p1, TCell p2)
      : k(static_cast<double>(p2.y - p1.y) / static_cast<double>(p2.x - p1.x)),
        b(p1.y - p1.x * k) {}
  [[nodiscard]] double XAt(Integer y) const { return (y - b) / k; }
  [[nodiscard]] double YAt(Integer x) const { return x * k + b; }
  double k;
  double b;
};

template <typename EdgeVisitor>
void ForEachEdge(const TNestOneRec& shape, const TShapeStamp& mask, EdgeVisitor visit) {
  for (int s = 1; s <= shape.SbpCount; ++s) {
    const TNestNodeArr& nodes = shape.Sbp[s].Node;
    for (std::size_t d = 0; d + 1 < nodes.size(); ++d)
      visit(Map(mask, nodes[d]), Map(mask, nodes[d + 1]));
  }
}

/// Inverts, in each row an edge crosses, the cell where it crosses; the upper
/// end point is left out, so each crossing of a closed outline counts once.
void InvertCrossings(TShapeStamp& mask, TCell p1, TCell p2) {
  if (p1.y == p2.y) return;
  const Integer yLo = std::min(p1.y, p2.y);
  const Integer yHi = std::max(p1.y, p2.y);
  if (p1.x == p2.x) {
    for (Integer y = yLo; y < yHi; ++y) InvertInside(mask, p1.x, y);
    return;
  }
  const TSlantedLine line(p1, p2);
  for (Integer y = yLo; y < yHi; ++y) InvertInside(mask, TruncCell(line.XAt(y)), y);
}

/// A point and its four diagonal neighbours: a line drawn with it is closed
/// for a raster walk in any direction.
void SetFiveCells(TShapeStamp& mask, Integer u, Integer v) {
  SetInside(mask, u, v);
  SetInside(mask, u - 1, v - 1);
  SetInside(mask, u + 1, v - 1);
  SetInside(mask, u - 1, v + 1);
  SetInside(mask, u + 1, v + 1);
}

void DrawBridge(TShapeStamp& mask, TCell p1, TCell p2) {
  if (p1 == p2) return;
  const Integer xLo = std::min(p1.x, p2.x);
  const Integer xHi = std::max(p1.x, p2.x);
  const Integer yLo = std::min(p1.y, p2.y);
  const Integer yHi = std::max(p1.y, p2.y);
  if (p1.x == p2.x) {
    for (Integer y = yLo; y <= yHi; ++y) SetFiveCells(mask, p1.x, y);
    SetInside(mask, p1.x, yHi);
    return;
  }
  if (p1.y == p2.y) {
    for (Integer x = xLo; x <= xHi; ++x) SetFiveCells(mask, x, p1.y);
    SetInside(mask, xHi + 1, p1.y);
    return;
  }
  const TSlantedLine line(p1, p2);
  for (Integer y = yLo; y <= yHi; ++y) SetFiveCells(mask, TruncCell(line.XAt(y)), y);
  for (Integer x = xLo; x <= xHi; ++x) SetFiveCells(mask, x, TruncCell(line.YAt(x)));
  SetInside(mask, TruncCell(line.XAt(yHi)), yHi);
}

/// Joins every subpath to the next by a line between their second nodes, so
/// that a hole is reached from its outer contour and never takes a shape.
void DrawBridges(TShapeStamp& mask, const TNestOneRec& shape) {
  for (int i = 1; i < shape.SbpCount; ++i) {
    const TNestNodeArr& from = shape.Sbp[i].Node;
    const TNestNodeArr& to = shape.Sbp[i + 1].Node;
    if (from.size() < 2 || to.size() < 2) continue;
    DrawBridge(mask, Map(mask, from[1]), Map(mask, to[1]));
  }
}

void SetBrush(TShapeStamp& mask, TCell at, const TNestNodeSimpleArr& brush) {
  for (const TNestNodeSimple& offset : brush)
    mask.Cells.Set(at.x + offset.x, at.y + offset.y, true);
}

void GrowAtNodes(TShapeStamp& mask, const TNestOneRec& shape, const TNestNodeSimpleArr& disc) {
  for (int s = 1; s <= shape.SbpCount; ++s) {
    for (const TNestNode& node : shape.Sbp[s].Node) SetBrush(mask, Map(mask, node), disc);
  }
}

void GrowAlongEdge(TNestEngineState& state, TShapeStamp& mask, TCell p1, TCell p2) {
  const int d = state.NestParams.MinDistance;
  const Integer xLo = std::min(p1.x, p2.x);
  const Integer xHi = std::max(p1.x, p2.x);
  const Integer yLo = std::min(p1.y, p2.y);
  const Integer yHi = std::max(p1.y, p2.y);
  if (p1.x == p2.x) {
    for (Integer y = yLo; y <= yHi; ++y)
      for (Integer i = -d; i <= d; ++i) mask.Cells.Set(p1.x + i, y, true);
    return;
  }
  if (p1.y == p2.y) {
    for (Integer x = xLo; x <= xHi; ++x)
      for (Integer i = -d; i <= d; ++i) mask.Cells.Set(x, p1.y + i, true);
    return;
  }
  BuildEdgeBrush(state, VectorAngle(p1.x, p1.y, p2.x, p2.y) + std::numbers::pi / 2);
  const TSlantedLine line(p1, p2);
  // Walk the edge along its longer extent so that the brush leaves no gap.
  if (yHi - yLo > xHi - xLo) {
    for (Integer y = yLo; y <= yHi; ++y)
      SetBrush(mask, {RoundCell(line.XAt(y)), y}, state.EdgeBrush);
  } else {
    for (Integer x = xLo; x <= xHi; ++x)
      SetBrush(mask, {x, RoundCell(line.YAt(x))}, state.EdgeBrush);
  }
}

/// The mask cells that a copy visits, [first, last) each way.
struct TCopyWindow {
  Integer firstCol = 0;
  Integer lastCol = 0;
  Integer firstRow = 0;
  Integer lastRow = 0;
};

/// The copy is clipped to sheet columns 1..MediaWidth and rows
/// 1..MediaHeight; the outer D of the margin is never copied. Walking the
/// window row by row, a cell that falls outside the mask or the sheet ends
/// the copy: a column outside ends it within the first row, a row outside
/// ends it before that row.
TCopyWindow CopyWindow(const TShapeStamp& mask, const TBooleanMatrix& sheet,
                       const TNestPlacedShape& place, const TNestRectInt& rect,
                       const TNestParams& params) {
  const int d = params.MinDistance;
  const Integer kL = std::min(0, rect.Left + place.x - 1 - d);
  const Integer kB = std::min(0, rect.Bottom + place.y - 1 - d);
  const Integer kR = std::min(0, params.MediaWidth - 1 - (rect.Right + place.x + d));
  const Integer kT = std::min(0, params.MediaHeight - 1 - (rect.Top + place.y + d));
  TCopyWindow window{std::abs(kL) + d, mask.Cells.Columns() - d - std::abs(kR) + 1,
                     std::abs(kB) + d, mask.Cells.Rows() - d - std::abs(kT) + 1};
  if (window.firstCol >= window.lastCol) return {};
  const Integer offX = place.x + mask.Left;
  const Integer offY = place.y + mask.Bottom;
  Integer columnsInside = window.firstCol;
  while (columnsInside < window.lastCol && mask.Cells.Contains(columnsInside, 0) &&
         sheet.Contains(columnsInside + offX, 0))
    ++columnsInside;
  Integer rowsInside = window.firstRow;
  while (rowsInside < window.lastRow && mask.Cells.Contains(0, rowsInside) &&
         sheet.Contains(0, rowsInside + offY))
    ++rowsInside;
  if (columnsInside < window.lastCol) {
    window.lastCol = columnsInside;
    rowsInside = std::min(rowsInside, window.firstRow + 1);
  }
  window.lastRow = rowsInside;
  return window;
}

/// Copies the set mask cells inside the copy window into the sheet.
void CopyIntoSheet(const TShapeStamp& mask, TBooleanMatrix& sheet, const TNestPlacedShape& place,
                   const TNestRectInt& rect, const TNestParams& params) {
  const TCopyWindow window = CopyWindow(mask, sheet, place, rect, params);
  const Integer offX = place.x + mask.Left;
  const Integer offY = place.y + mask.Bottom;
  for (const TBooleanMatrix::TRowRun& run : mask.Runs) {
    if (run.Row < window.firstRow || run.Row >= window.lastRow) continue;
    const Integer first = std::max(run.First, window.firstCol);
    const Integer last = std::min(run.Last, window.lastCol);
    sheet.OccupyRowRun(first + offX, last + offX, run.Row + offY);
  }
}

}  // namespace

TShapeStamp BuildShapeStamp(TNestEngineState& state, int shape, bool grow, bool fill) {
  const TNestOneRec& rec = state.NestShapes.Shape.at(shape);
  const TNestRectInt& rect = rec.AnglesSRR.Item.at(rec.Place.AngC).Rect;
  const int d = state.NestParams.MinDistance;
  TShapeStamp mask{rect.Left - 2 * d, rect.Bottom - 2 * d,
                   TBooleanMatrix(rect.Right - rect.Left + 4 * d + 1, rect.Top - rect.Bottom + 4 * d + 1), {}};
  ForEachEdge(rec, mask, [&](TCell p1, TCell p2) { InvertCrossings(mask, p1, p2); });
  // Even-odd fill: each row is set from an odd crossing up to the next one.
  if (fill) mask.Cells.PrefixXorAlongRows();
  if (fill && grow) DrawBridges(mask, rec);
  if (grow) {
    GrowAtNodes(mask, rec, state.DiscBrush);
    ForEachEdge(rec, mask, [&](TCell p1, TCell p2) { GrowAlongEdge(state, mask, p1, p2); });
  }
  mask.Runs = mask.Cells.RowRuns();
  return mask;
}

void CopyShapeStamp(TNestEngineState& state, int shape, const TShapeStamp& stamp) {
  const TNestOneRec& rec = state.NestShapes.Shape.at(shape);
  if (!rec.Place.placed) return;
  TBlock& blocks = state.NestBlocks;
  if (rec.Place.sheetNo < 1 || rec.Place.sheetNo > blocks.Count) return;  // nothing to copy into
  const TNestRectInt& rect = rec.AnglesSRR.Item.at(rec.Place.AngC).Rect;
  CopyIntoSheet(stamp, blocks.Item[rec.Place.sheetNo].m, rec.Place, rect, state.NestParams);
}

void StampShape(TNestEngineState& state, int shape, bool grow, bool fill) {
  if (!state.NestShapes.Shape.at(shape).Place.placed) return;
  CopyShapeStamp(state, shape, BuildShapeStamp(state, shape, grow, fill));
}

}  // namespace rirezod
