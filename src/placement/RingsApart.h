// A cheap exact proof that two sets of rings fill apart: most positions the
// outline check accepts have the placed objects well clear of the grown area,
// and proving that costs far less than clipping the two to measure nothing.
#pragma once

#include <polyclipping/clipper.hpp>

#include <span>

namespace rirezod {

/// Whether the non-zero fills of `grown` and `near` are certainly disjoint:
/// no segment of one set meets (crosses, touches, overlaps or ends on) a
/// segment of the other, and the first vertex of every ring lies outside the
/// other set's fill. False means "not proven": any contact between the rings,
/// however slight, leaves the answer to the clipping. Exact on any
/// coordinates the clipping accepts.
[[nodiscard]] bool RingsProvenApart(std::span<const ClipperLib::Path* const> grown,
                                    std::span<const ClipperLib::Path* const> near);

}  // namespace rirezod
