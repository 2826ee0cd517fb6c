/*
 * Collects the test cells of a shape by turning the record itself through its candidate rotations.
 */
#include "placement/RotationCells.h"

#include "prepare/RotateShape.h"

namespace rirezod {

void BuildRotationCells(TNestOneRec& rec, const TInteriorCellsAt& interiorAt, TRotationCells& out) {
  out.cells.assign(1, {});
  out.interiorCells.assign(1, {});
  for (int j = 1; j <= rec.AnglesSRR.Count; ++j) {
    const Double angle = rec.AnglesSRR.Item[j].Value;
    // The entry comes first: it marks the rotation as being built.
    out.interiorCells.emplace_back();
    // Must precede TestCells, which reads the turned record.
    RotateShape(rec, angle);
    out.cells.push_back(TestCells(rec));
    out.interiorCells[j] = interiorAt(angle);
  }
}

int RotationBeingBuilt(const TRotationCells& built) {
  // Index 0 is a placeholder, so three entries mean rotation 2.
  return built.interiorCells.empty() ? 0 : static_cast<int>(built.interiorCells.size()) - 1;
}

}  // namespace rirezod
