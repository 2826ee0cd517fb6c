#include "prepare/MeasureArea.h"

#include <cmath>
#include <cstddef>

namespace rirezod {
namespace {

/// The signed shoelace sum of the open polyline of the subpath's nodes, mm².
Double ShoelaceSum(const TNestNodeArr& nodes) {
  Double sum = 0;
  for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
    const Double x0 = nodes[k].x / 10000.0;
    const Double y0 = nodes[k].y / 10000.0;
    const Double x1 = nodes[k + 1].x / 10000.0;
    const Double y1 = nodes[k + 1].y / 10000.0;
    sum += (x0 + x1) / 2 * (y0 - y1);
  }
  return sum;
}

Double FilledArea(const TNestOneRec& shape) {
  Double area = 0;
  for (int s = 1; s <= shape.SbpCount; ++s) {
    const TNestSbpOneRec& subpath = shape.Sbp[s];
    if ((subpath.Attr & SbpAttrClosed) == 0 || subpath.Node.size() <= 2) continue;
    const Double part = std::fabs(ShoelaceSum(subpath.Node));
    area = (subpath.Attr & SbpAttrPositive) != 0 ? area + part : area - part;
  }
  return area;
}

void UpdateRectangleFlag(TNestOneRec& shape, Double area) {
  const Double box = shape.Original.Width * shape.Original.Height;
  // An overflowing or undefined box or ratio is an arithmetic failure: not a rectangle.
  if (!std::isfinite(box)) {
    shape.IsRectangle = false;
  } else if (box <= 0) {
    shape.IsRectangle = true;
  } else if (const Double ratio = area / box; !std::isfinite(ratio)) {
    shape.IsRectangle = false;
  } else if (ratio > 0.95) {
    shape.IsRectangle = true;
  }
}

}  // namespace

void MeasureArea(TNestOneRec& shape) {
  const Double area = FilledArea(shape);
  shape.Original.Scale = area;
  UpdateRectangleFlag(shape, area);
}

}  // namespace rirezod
