#include "prepare/ShapeAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "model/VectorAngle.h"
#include "prepare/RotateShape.h"

namespace rirezod {
namespace {

constexpr Double pi = std::numbers::pi;

// ---------------------------------------------------------------- characteristic points

/// The box of all nodes in whole millimetres, each coordinate truncated toward zero.
TNestRectInt MillimetreBox(const TNestOneRec& shape) {
  TNestRectInt box{2147483647, -2147483647, 2147483647, -2147483647};
  for (int s = 1; s <= shape.SbpCount; ++s) {
    for (const TNestNode& node : shape.Sbp[s].Node) {
      // |x / 10000| is below 2^18, so the truncation always fits.
      const auto x = static_cast<Integer>(node.x / 10000.0);
      const auto y = static_cast<Integer>(node.y / 10000.0);
      box.Left = std::min(box.Left, x);
      box.Right = std::max(box.Right, x);
      box.Bottom = std::min(box.Bottom, y);
      box.Top = std::max(box.Top, y);
    }
  }
  return box;
}

/// The reference points of CPS[1..8] (element 0 unused), millimetres.
std::array<TBezierNode, 9> ReferencePoints(const TNestRectInt& box) {
  const auto at = [](Integer x, Integer y) {
    return TBezierNode{static_cast<Double>(x), static_cast<Double>(y)};
  };
  const Integer l = box.Left, r = box.Right, b = box.Bottom, t = box.Top;
  return {TBezierNode{},  at(l, b),     at(l, t),     at(r, b),    at(r, t),
          at(l + r, t),   at(l + r, b), at(l, b + t), at(r, b + t)};
}

// ---------------------------------------------------------------- rotations

struct TSides {
  Integer Width = 0;
  Integer Height = 0;
};

/// The width and height of the outline's bounds with the shape turned to `angle`.
TSides SidesAt(TNestOneRec& shape, Double angle) {
  RotateShape(shape, angle);
  const TNestRectInt bounds = OutlineBounds(shape);
  return {bounds.Right - bounds.Left, bounds.Top - bounds.Bottom};
}

bool HasPreferredOrientation(const TNestOneRec& shape, const TNestParams& params,
                             bool isContainer) {
  return params.FixAngle == 0 && !isContainer &&
         (shape.UserAttr & UserAttrRotateMask) <= UserAttrRotateNo;
}

/// The turn, in radians, at which the shape's bounds have the shortest short
/// side, the earliest of equals, turned on by a quarter when the shape stands
/// there taller than wide.
Double PreferredOrientation(TNestOneRec& shape) {
  TSides sides = SidesAt(shape, 0);
  Integer best = std::min(sides.Width, sides.Height);
  bool tall = sides.Height > sides.Width;
  Double bestAngle = 0;
  // One-degree steps over a half turn, the angle summed step by step.
  for (Double theta = 0; theta < pi; theta += pi / 180) {
    sides = SidesAt(shape, theta);
    if (std::min(sides.Width, sides.Height) < best) {
      best = std::min(sides.Width, sides.Height);
      tall = sides.Height > sides.Width;
      bestAngle = theta;
    }
  }
  if (tall) bestAngle += pi / 2;
  return bestAngle;
}

/// Adds `angle` to the polar angle of every node and CPS entry, so that angle 0
/// of every later rotation means this orientation.
void TurnPolarAngles(TNestOneRec& shape, Double angle) {
  for (int s = 1; s <= shape.SbpCount; ++s) {
    for (TNestNode& node : shape.Sbp[s].Node) node.a += angle;
  }
  for (std::size_t i = 1; i <= 8; ++i) shape.CPS[i].a += angle;
}

bool IsElongated(TNestOneRec& shape) {
  const TSides sides = SidesAt(shape, 0);
  const Integer longSide = std::max(sides.Width, sides.Height);
  const Integer shortSide = std::min(sides.Width, sides.Height);
  return std::fabs(static_cast<Double>(longSide)) / std::fabs(static_cast<Double>(shortSide + 1)) >
         2.5;
}

int CandidateCount(TNestOneRec& shape, const TNestParams& params) {
  switch (RotationRule(shape, params)) {
    case 0:
      if ((shape.UserAttr & UserAttrRotateMask) == UserAttrRotateNo) return 36;
      return IsElongated(shape) ? 4 : 24;
    case 1:
      return 4;
    case 2:
      return 2;
    default:  // 3 "360", and rules no menu sets: no turn at all
      return 1;
  }
}

/// Count candidates at equal steps over a full turn, the angle summed step by step.
void FillCandidates(TNestOneRec& shape, int count) {
  TNestAngleRect& angles = shape.AnglesSRR;
  angles.Count = static_cast<Byte>(count);
  angles.Item.assign(static_cast<std::size_t>(count) + 1, TNestAngleOneRect{});
  Double theta = 0;
  for (int i = 1; theta < 2 * pi && i <= count; ++i) {
    RotateShape(shape, theta);
    angles.Item[i].Value = theta;
    angles.Item[i].Rect = OutlineBounds(shape);
    theta += 2 * pi / count;
  }
}

}  // namespace

void SetPolarForm(TNestNode& node) {
  const Double x = node.x / 10000.0;
  const Double y = node.y / 10000.0;
  node.q = std::sqrt(x * x + y * y);
  node.a = VectorAngle(0, 0, node.x, node.y);
}

void FindCharacteristicPoints(TNestOneRec& shape) {
  const std::array<TBezierNode, 9> references = ReferencePoints(MillimetreBox(shape));
  std::array<Double, 9> bestDistance{};
  bestDistance.fill(2147483647.0);
  for (std::size_t i = 1; i <= 8; ++i) shape.CPS[i] = shape.Sbp[1].Node[0];

  for (int s = 1; s <= shape.SbpCount; ++s) {
    for (const TNestNode& node : shape.Sbp[s].Node) {
      const Double x = node.x / 10000.0;
      const Double y = node.y / 10000.0;
      for (std::size_t i = 1; i <= 8; ++i) {
        const Double dx = x - references[i].X;
        const Double dy = y - references[i].Y;
        const Double distance = dx * dx + dy * dy;
        if (distance < bestDistance[i]) {  // strictly: of equals the earlier node stays
          shape.CPS[i] = node;
          bestDistance[i] = distance;
        }
      }
    }
  }
  for (std::size_t i = 1; i <= 8; ++i) SetPolarForm(shape.CPS[i]);
}

int RotationRule(const TNestOneRec& shape, const TNestParams& params) {
  const Integer bits = shape.UserAttr & UserAttrRotateMask;
  // The bits are whole multiples of 256, so the division is exact.
  if (bits > UserAttrRotateDefault) return bits / 256 - 2;
  return params.FixAngle;
}

void AnalyzeRotations(TNestOneRec& shape, const TNestParams& params, bool isContainer) {
  shape.OptimalAngle = 0;
  if (HasPreferredOrientation(shape, params, isContainer)) {
    const Double preferred = PreferredOrientation(shape);
    shape.OptimalAngle = preferred * 180 / pi;
    TurnPolarAngles(shape, preferred);
  }
  FillCandidates(shape, CandidateCount(shape, params));
}

}  // namespace rirezod
