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

/// The local raster of one stamp: the shape's rectangle at its rotation with a
/// margin of 2·D on every side, which holds the growth.
struct TStampMask {
  TStampMask(const TNestRectInt& rect, int d)
      : left(rect.Left - 2 * d),
        bottom(rect.Bottom - 2 * d),
        cells(rect.Right - rect.Left + 4 * d + 1, rect.Top - rect.Bottom + 4 * d + 1) {}

  [[nodiscard]] TCell Map(const TNestNode& node) const { return {node.x - left, node.y - bottom}; }

  // The edge crossings and the bridges may fall outside the mask; they are dropped.
  void InvertInside(Integer u, Integer v) {
    if (cells.Contains(u, v)) cells.Set(u, v, !cells.Get(u, v));
  }
  void SetInside(Integer u, Integer v) {
    if (cells.Contains(u, v)) cells.Set(u, v, true);
  }

  Integer left;
  Integer bottom;
  TBooleanMatrix cells;
};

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
void ForEachEdge(const TNestOneRec& shape, const TStampMask& mask, EdgeVisitor visit) {
  for (int s = 1; s <= shape.SbpCount; ++s) {
    const TNestNodeArr& nodes = shape.Sbp[s].Node;
    for (std::size_t d = 0; d + 1 < nodes.size(); ++d)
      visit(mask.Map(nodes[d]), mask.Map(nodes[d + 1]));
  }
}

/// Inverts, in each row an edge crosses, the cell where it crosses; the upper
/// end point is left out, so each crossing of a closed outline counts once.
void InvertCrossings(TStampMask& mask, TCell p1, TCell p2) {
  if (p1.y == p2.y) return;
  const Integer yLo = std::min(p1.y, p2.y);
  const Integer yHi = std::max(p1.y, p2.y);
  if (p1.x == p2.x) {
    for (Integer y = yLo; y < yHi; ++y) mask.InvertInside(p1.x, y);
    return;
  }
  const TSlantedLine line(p1, p2);
  for (Integer y = yLo; y < yHi; ++y) mask.InvertInside(TruncCell(line.XAt(y)), y);
}

/// Even-odd fill: each row is set from an odd crossing up to the next one.
void FillBetweenCrossings(TBooleanMatrix& cells) {
  for (int v = 0; v < cells.Rows(); ++v) {
    for (int u = 0; u + 1 < cells.Columns(); ++u) {
      if (cells.Get(u, v)) cells.Set(u + 1, v, !cells.Get(u + 1, v));
    }
  }
}

/// A point and its four diagonal neighbours: a line drawn with it is closed
/// for a raster walk in any direction.
void SetFiveCells(TStampMask& mask, Integer u, Integer v) {
  mask.SetInside(u, v);
  mask.SetInside(u - 1, v - 1);
  mask.SetInside(u + 1, v - 1);
  mask.SetInside(u - 1, v + 1);
  mask.SetInside(u + 1, v + 1);
}

void DrawBridge(TStampMask& mask, TCell p1, TCell p2) {
  if (p1 == p2) return;
  const Integer xLo = std::min(p1.x, p2.x);
  const Integer xHi = std::max(p1.x, p2.x);
  const Integer yLo = std::min(p1.y, p2.y);
  const Integer yHi = std::max(p1.y, p2.y);
  if (p1.x == p2.x) {
    for (Integer y = yLo; y <= yHi; ++y) SetFiveCells(mask, p1.x, y);
    mask.SetInside(p1.x, yHi);
    return;
  }
  if (p1.y == p2.y) {
    for (Integer x = xLo; x <= xHi; ++x) SetFiveCells(mask, x, p1.y);
    mask.SetInside(xHi + 1, p1.y);
    return;
  }
  const TSlantedLine line(p1, p2);
  for (Integer y = yLo; y <= yHi; ++y) SetFiveCells(mask, TruncCell(line.XAt(y)), y);
  for (Integer x = xLo; x <= xHi; ++x) SetFiveCells(mask, x, TruncCell(line.YAt(x)));
  mask.SetInside(TruncCell(line.XAt(yHi)), yHi);
}

/// Joins every subpath to the next by a line between their second nodes, so
/// that a hole is reached from its outer contour and never takes a shape.
void DrawBridges(TStampMask& mask, const TNestOneRec& shape) {
  for (int i = 1; i < shape.SbpCount; ++i) {
    const TNestNodeArr& from = shape.Sbp[i].Node;
    const TNestNodeArr& to = shape.Sbp[i + 1].Node;
    if (from.size() < 2 || to.size() < 2) continue;
    DrawBridge(mask, mask.Map(from[1]), mask.Map(to[1]));
  }
}

void SetBrush(TStampMask& mask, TCell at, const TNestNodeSimpleArr& brush) {
  for (const TNestNodeSimple& offset : brush)
    mask.cells.Set(at.x + offset.x, at.y + offset.y, true);
}

void GrowAtNodes(TStampMask& mask, const TNestOneRec& shape, const TNestNodeSimpleArr& disc) {
  for (int s = 1; s <= shape.SbpCount; ++s) {
    for (const TNestNode& node : shape.Sbp[s].Node) SetBrush(mask, mask.Map(node), disc);
  }
}

void GrowAlongEdge(TNestEngineState& state, TStampMask& mask, TCell p1, TCell p2) {
  const int d = state.NestParams.MinDistance;
  const Integer xLo = std::min(p1.x, p2.x);
  const Integer xHi = std::max(p1.x, p2.x);
  const Integer yLo = std::min(p1.y, p2.y);
  const Integer yHi = std::max(p1.y, p2.y);
  if (p1.x == p2.x) {
    for (Integer y = yLo; y <= yHi; ++y)
      for (Integer i = -d; i <= d; ++i) mask.cells.Set(p1.x + i, y, true);
    return;
  }
  if (p1.y == p2.y) {
    for (Integer x = xLo; x <= xHi; ++x)
      for (Integer i = -d; i <= d; ++i) mask.cells.Set(x, p1.y + i, true);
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

/// Copies the set mask cells into the sheet, clipped to columns 1..MediaWidth
/// and rows 1..MediaHeight; the outer D of the margin is never copied. A cell
/// that falls outside the mask or the sheet ends the copy.
void CopyIntoSheet(const TStampMask& mask, TBooleanMatrix& sheet, const TNestPlacedShape& place,
                   const TNestRectInt& rect, const TNestParams& params) {
  const int d = params.MinDistance;
  const Integer kL = std::min(0, rect.Left + place.x - 1 - d);
  const Integer kB = std::min(0, rect.Bottom + place.y - 1 - d);
  const Integer kR = std::min(0, params.MediaWidth - 1 - (rect.Right + place.x + d));
  const Integer kT = std::min(0, params.MediaHeight - 1 - (rect.Top + place.y + d));
  const Integer firstCol = std::abs(kL) + d;
  const Integer firstRow = std::abs(kB) + d;
  const Integer lastCol = mask.cells.Columns() - d - std::abs(kR);
  const Integer lastRow = mask.cells.Rows() - d - std::abs(kT);
  const Integer offX = place.x + mask.left;
  const Integer offY = place.y + mask.bottom;
  for (Integer v = firstRow; v <= lastRow; ++v) {
    for (Integer u = firstCol; u <= lastCol; ++u) {
      if (!mask.cells.Contains(u, v) || !sheet.Contains(u + offX, v + offY)) return;
      if (mask.cells.Get(u, v)) sheet.Set(u + offX, v + offY, true);
    }
  }
}

}  // namespace

void StampShape(TNestEngineState& state, int shape, bool grow, bool fill) {
  TNestOneRec& rec = state.NestShapes.Shape.at(shape);
  if (!rec.Place.placed) return;
  const TNestRectInt& rect = rec.AnglesSRR.Item.at(rec.Place.AngC).Rect;
  TStampMask mask(rect, state.NestParams.MinDistance);

  ForEachEdge(rec, mask, [&](TCell p1, TCell p2) { InvertCrossings(mask, p1, p2); });
  if (fill) FillBetweenCrossings(mask.cells);
  if (fill && grow) DrawBridges(mask, rec);
  if (grow) {
    GrowAtNodes(mask, rec, state.DiscBrush);
    ForEachEdge(rec, mask, [&](TCell p1, TCell p2) { GrowAlongEdge(state, mask, p1, p2); });
  }
  TBlock& blocks = state.NestBlocks;
  if (rec.Place.sheetNo < 1 || rec.Place.sheetNo > blocks.Count) return;  // nothing to copy into
  CopyIntoSheet(mask, blocks.Item[rec.Place.sheetNo].m, rec.Place, rect, state.NestParams);
}

}  // namespace rirezod
