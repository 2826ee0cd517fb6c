#include "model/PlacedShapeMapping.h"

#include <cmath>
#include <numbers>

#include "model/VectorAngle.h"

namespace rirezod {

TPlacedPolar PlacedPolar(const TNestOneRec& shape, TBezierNode point) {
  const TNestNode& center = shape.Sbp.at(1).Center;
  const double dx = point.X - center.x / 10000.0;
  const double dy = point.Y - center.y / 10000.0;
  // The angle is taken of the offset rounded to 1/10000 mm, halves to even,
  // like every node angle of the preparation.
  const double ang = VectorAngle(0, 0, static_cast<Integer>(std::nearbyint(dx * 10000)),
                                 static_cast<Integer>(std::nearbyint(dy * 10000)));
  const double r = std::sqrt(dx * dx + dy * dy);
  return {r, shape.OptimalAngle * std::numbers::pi / 180 + ang + shape.Place.a};
}

}  // namespace rirezod
