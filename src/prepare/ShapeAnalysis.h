// What the placement needs to try a prepared shape quickly at many rotations:
// its characteristic points, its preferred orientation and its candidate
// rotations with the bounding rectangle at each.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Sets q (mm) and a (radians) of a node from its offset x, y about the
/// shape's centre in 1/10000 mm: q = √((x / 10000)² + (y / 10000)²),
/// a = VectorAngle(0, 0, x, y).
void SetPolarForm(TNestNode& node);

/// Fills CPS[1..8] with the nodes nearest to eight reference points of the
/// shape's box, with their polar form. Each node's x, y must be its unrotated
/// offset from the shape's centre in 1/10000 mm. The box is taken in whole
/// millimetres; the references are its corners (Left, Bottom), (Left, Top),
/// (Right, Bottom), (Right, Top), then (Left + Right, Top), (Left + Right,
/// Bottom), (Left, Bottom + Top), (Right, Bottom + Top): sums, not halves, which
/// lie near the centre lines because the offsets are about the centre. Of equal
/// distances the earlier node wins. Precondition: subpath 1 has a node.
void FindCharacteristicPoints(TNestOneRec& shape);

/// The shape's rotation rule: 0 free, 1 quarter turns, 2 half turns, 3 none.
/// The object's own "Fix angle" bits (UserAttr & 0x0F00) decide when they are
/// above "By default" (0x200 "No" gives 0, 0x300 gives 1, 0x400 gives 2, 0x500
/// gives 3); otherwise the window's FixAngle does. Other bit values give rules
/// above 3, which AnalyzeRotations treats like 3.
[[nodiscard]] int RotationRule(const TNestOneRec& shape, const TNestParams& params);

/// Sets OptimalAngle (degrees) to the shape's preferred orientation and adds it
/// (in radians) to the polar angle of every node and CPS entry, then fills
/// AnglesSRR with the candidate rotations (radians, relative to the preferred
/// orientation) and the integer bounds at each, and leaves the shape rotated to
/// the last of them.
/// The preferred orientation is the one-degree step over a half turn with the
/// shortest short side, turned so that the shape lies with its short side
/// vertical; it is 0 when the window's FixAngle is set, for the container
/// (`isContainer`: shape 1 in container mode), and for per-object "90", "180"
/// and "360". Candidates by RotationRule: 36 at 10° for per-object "No", 24 at
/// 15° otherwise under rule 0 (4 at 90° when the shape is elongated: long side
/// over short side + 1 beyond 2.5), 4 at 90° under rule 1, 2 at 180° under
/// rule 2, and the angle 0 alone under rule 3 and above.
/// Precondition: the nodes are in polar form about the centre (q, a) and the
/// shape has at least one node.
void AnalyzeRotations(TNestOneRec& shape, const TNestParams& params, bool isContainer);

}  // namespace rirezod
