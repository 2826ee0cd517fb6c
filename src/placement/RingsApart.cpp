#include "placement/RingsApart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "model/PlacedOutlines.h"

namespace rirezod {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;

/// Wide enough for a cross product of two differences of clipper coordinates,
/// so every orientation below is exact.
__extension__ using Wide = __int128;

struct TSegment {
  IntPoint A;
  IntPoint B;
};

TOutlineBox BoxOf(const TSegment& s) {
  return {std::min(s.A.X, s.B.X), std::max(s.A.X, s.B.X), std::min(s.A.Y, s.B.Y), std::max(s.A.Y, s.B.Y)};
}

bool Holds(const TOutlineBox& box, const IntPoint& p) {
  return box.Left <= p.X && p.X <= box.Right && box.Bottom <= p.Y && p.Y <= box.Top;
}

/// The sign of the turn a → b → p: 1 left, −1 right, 0 on the line.
int TurnSign(const IntPoint& a, const IntPoint& b, const IntPoint& p) {
  const Wide cross = static_cast<Wide>(b.X - a.X) * (p.Y - a.Y) - static_cast<Wide>(b.Y - a.Y) * (p.X - a.X);
  return (cross > 0) - (cross < 0);
}

/// Whether the closed segments share a point: a proper crossing, or an end
/// point of one on the other (touching, collinear overlap, a zero-length
/// segment lying on the other).
bool SegmentsMeet(const TSegment& s, const TSegment& t) {
  const int s1 = TurnSign(t.A, t.B, s.A);
  const int s2 = TurnSign(t.A, t.B, s.B);
  const int t1 = TurnSign(s.A, s.B, t.A);
  const int t2 = TurnSign(s.A, s.B, t.B);
  if (s1 * s2 < 0 && t1 * t2 < 0) return true;
  return (s1 == 0 && Holds(BoxOf(t), s.A)) || (s2 == 0 && Holds(BoxOf(t), s.B)) ||
         (t1 == 0 && Holds(BoxOf(s), t.A)) || (t2 == 0 && Holds(BoxOf(s), t.B));
}

/// The segments of one set of rings filed in a uniform grid over their box,
/// each in every cell its own box covers, so a segment of the other set is
/// tested only against those in the cells its box covers: two segments that
/// share a point both cover that point's cell.
class TSegmentGrid {
 public:
  explicit TSegmentGrid(std::span<const Path* const> rings) {
    for (const Path* ring : rings) {
      for (std::size_t i = 0; i < ring->size(); ++i) {
        const TSegment segment{(*ring)[i], (*ring)[(i + 1) % ring->size()]};
        Segments.push_back(segment);
        Extend(BoxOf(segment));
      }
    }
    if (Segments.empty()) return;
    // About one segment per cell, the cells as square as the box allows.
    const double width = static_cast<double>(Box.Right - Box.Left) + 1;
    const double height = static_cast<double>(Box.Top - Box.Bottom) + 1;
    const double count = static_cast<double>(Segments.size());
    Columns = Side(std::sqrt(count * width / height));
    Rows = Side(std::sqrt(count * height / width));
    File();
  }

  [[nodiscard]] const TOutlineBox& Bounds() const { return Box; }

  /// Whether `segment` meets any segment of the grid.
  [[nodiscard]] bool Meets(const TSegment& segment) const {
    const TOutlineBox box = BoxOf(segment);
    if (Segments.empty() || !box.Meets(Box)) return false;
    const int firstColumn = Column(box.Left);
    const int lastColumn = Column(box.Right);
    for (int row = Row(box.Bottom); row <= Row(box.Top); ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        const int cell = row * Columns + column;
        for (int k = CellStart[cell]; k < CellStart[cell + 1]; ++k) {
          const TSegment& filed = Segments[CellSegments[k]];
          if (BoxOf(filed).Meets(box) && SegmentsMeet(filed, segment)) return true;
        }
      }
    }
    return false;
  }

 private:
  static constexpr int MaxSide = 128;

  static int Side(double cells) { return std::clamp(static_cast<int>(std::lround(cells)), 1, MaxSide); }

  void Extend(const TOutlineBox& box) {
    Box.Left = std::min(Box.Left, box.Left);
    Box.Right = std::max(Box.Right, box.Right);
    Box.Bottom = std::min(Box.Bottom, box.Bottom);
    Box.Top = std::max(Box.Top, box.Top);
  }

  /// The cell of coordinate `v` along an axis from `low` to `high` split in
  /// `cells` of equal whole length; coordinates beyond the box fall in its
  /// first or last cell. Any mapping that keeps the order of the coordinates
  /// files segments that share a point in a common cell.
  static int Cell(cInt v, cInt low, cInt high, int cells) {
    const cInt length = (high - low) / cells + 1;
    return static_cast<int>((std::clamp(v, low, high) - low) / length);
  }
  [[nodiscard]] int Column(cInt x) const { return Cell(x, Box.Left, Box.Right, Columns); }
  [[nodiscard]] int Row(cInt y) const { return Cell(y, Box.Bottom, Box.Top, Rows); }

  /// Files every segment in the cells its box covers, cell by cell.
  void File() {
    CellStart.assign(static_cast<std::size_t>(Columns) * Rows + 1, 0);
    const auto eachCell = [&](const TSegment& segment, auto&& visit) {
      const TOutlineBox box = BoxOf(segment);
      for (int row = Row(box.Bottom); row <= Row(box.Top); ++row) {
        for (int column = Column(box.Left); column <= Column(box.Right); ++column) visit(row * Columns + column);
      }
    };
    for (const TSegment& segment : Segments) eachCell(segment, [&](int cell) { ++CellStart[cell + 1]; });
    for (std::size_t cell = 1; cell < CellStart.size(); ++cell) CellStart[cell] += CellStart[cell - 1];
    CellSegments.resize(CellStart.back());
    std::vector<int> next(CellStart.begin(), CellStart.end() - 1);
    for (std::size_t s = 0; s < Segments.size(); ++s) {
      eachCell(Segments[s], [&](int cell) { CellSegments[next[cell]++] = static_cast<int>(s); });
    }
  }

  std::vector<TSegment> Segments;
  TOutlineBox Box{std::numeric_limits<cInt>::max(), std::numeric_limits<cInt>::min(),
                  std::numeric_limits<cInt>::max(), std::numeric_limits<cInt>::min()};
  int Columns = 1;
  int Rows = 1;
  std::vector<int> CellStart;
  std::vector<int> CellSegments;
};

/// The winding number of the rings about `p`, which lies on none of them:
/// each edge that crosses the horizontal through `p` to its right counts
/// with its direction (upward crossings include their lower end only).
int WindingNumber(const IntPoint& p, std::span<const Path* const> rings) {
  int winding = 0;
  for (const Path* ring : rings) {
    for (std::size_t i = 0; i < ring->size(); ++i) {
      const IntPoint& a = (*ring)[i];
      const IntPoint& b = (*ring)[(i + 1) % ring->size()];
      if (a.Y <= p.Y) {
        if (b.Y > p.Y && TurnSign(a, b, p) > 0) ++winding;
      } else if (b.Y <= p.Y && TurnSign(a, b, p) < 0) {
        --winding;
      }
    }
  }
  return winding;
}

}  // namespace

// When no segment of one set meets one of the other, each ring lies wholly
// inside or wholly outside the other set's fill: the winding number about a
// point changes only where the point crosses a ring. So if the fills shared a
// point, the boundary of their common part would run along a ring that lies
// inside the other fill, and that ring's first vertex would have a non-zero
// winding number there. With every first vertex outside, the fills are
// disjoint and the clipping would find nothing in common.
bool RingsProvenApart(std::span<const Path* const> grown, std::span<const Path* const> near) {
  const TSegmentGrid grid(grown);
  for (const Path* ring : near) {
    for (std::size_t i = 0; i < ring->size(); ++i) {
      if (grid.Meets({(*ring)[i], (*ring)[(i + 1) % ring->size()]})) return false;
    }
  }
  const auto outside = [](const Path* ring, std::span<const Path* const> others) {
    return ring->empty() || WindingNumber(ring->front(), others) == 0;
  };
  // A near ring whose first vertex lies beyond the grown rings' box is
  // outside their fill without counting.
  return std::all_of(grown.begin(), grown.end(), [&](const Path* ring) { return outside(ring, near); }) &&
         std::all_of(near.begin(), near.end(), [&](const Path* ring) {
           return ring->empty() || !Holds(grid.Bounds(), ring->front()) || outside(ring, grown);
         });
}

}  // namespace rirezod
