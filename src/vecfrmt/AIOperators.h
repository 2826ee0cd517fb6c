// The operators the reader understands, and the two handlers that do not
// build paths: the layer handler and the colour handler.
#pragma once

#include <string_view>

#include "vecfrmt/AIReaderState.h"
#include "vecfrmt/AITokens.h"

namespace rirezod {

/// The operator set, one entry per effect; operators with the same effect
/// (the painting operators in either case, "k" and "cmyk", ...) share one.
enum class TAIOperator {
  Other,  ///< not an operator of the set
  LayerBegin,  ///< "Lb"
  FillGrey,  ///< "g"
  FillCMYK,  ///< "k", "cmyk"
  FillCustom,  ///< "x", "Xx"
  FillRGB,  ///< "Xa"
  StrokeGrey,  ///< "G"
  StrokeCMYK,  ///< "K"
  StrokeCustom,  ///< "X", "XX"
  StrokeRGB,  ///< "XA"
  GroupBegin,  ///< "u"
  GroupEnd,  ///< "U"
  CompoundBegin,  ///< "*u"
  CompoundEnd,  ///< "*U"
  MoveTo,  ///< "m", "mo"
  LineTo,  ///< "l", "L", "ln"
  CurveTo,  ///< "c", "C", "cv"
  CurveFromCurrent,  ///< "v", "V": the first control point is the current point
  CurveToEnd,  ///< "y", "Y": the second control point is the end point
  PaintFill,  ///< "N", "F", "ef": the shape takes the fill colour
  PaintStroke,  ///< "S", "B": the shape takes the stroke colour
  CloseFill,  ///< "n", "f": closes the path, then paints like PaintFill
  CloseStroke,  ///< "s", "b": closes the path, then paints like PaintStroke
  Discard,  ///< "*", "&", "@", "clp"
  NoEffect,  ///< "@c": does not even end an open path
};

/// The operator a token stands for, by its exact, case-sensitive text.
[[nodiscard]] TAIOperator ClassifyAIOperator(std::string_view token);

/// "Lb": the layer is visible when the tenth number left of the operator is 1.
/// Applies also inside an open path (the path handler then ends the path).
void LayerHandler(TAIReaderState& reader, TAITokenLine& line, TAIOperator op);

/// The fill and stroke colour operators; ignored while a path is open.
/// Channels are clamped to 0..255; a colour that cannot be computed (a
/// channel that is not a number) is not applied.
void ColourHandler(TAIReaderState& reader, TAITokenLine& line, TAIOperator op);

}  // namespace rirezod
