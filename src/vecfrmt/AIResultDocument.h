// The text of a saved result: an Illustrator 8 drawing that the reader reads
// back shape for shape, and at the same time a PostScript page that shows the
// shapes filled in their colours at their nested places.
#pragma once

#include <functional>
#include <string_view>

#include "model/NestTypesAndVars.h"
#include "vecfrmt/AIResultLayout.h"

namespace rirezod {

/// Receives the document piece by piece, in order.
using TAITextSink = std::function<void(std::string_view)>;

/// Writes `layout` to `sink`: the header comments with the bounding box, the
/// prolog, a setup that sizes the page to the layout, one layer holding one
/// compound path per object, and the trailer. The page covers the sheets and
/// the objects; `emptyPage` (mm) stands in when the layout holds neither.
/// Every path operator stands on a line of its own after its operands,
/// separated by single blanks; lines end with a line feed. Coordinates are in
/// points, written so that the reader gives back each point's 1/10000 mm
/// exactly; colours as "Xa" with channel C written (C + 0.5) / 255, or 1 for
/// 255, so that the reader's truncation gives back C.
void WriteResultDocument(const TAIResultLayout& layout, const TNestRect& emptyPage,
                         const TAITextSink& sink);

}  // namespace rirezod
