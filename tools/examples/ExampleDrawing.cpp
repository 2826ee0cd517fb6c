/*
 * Builds drawing objects, measures and moves them, and writes them out as Illustrator text.
 * DrawingText puts the header first, which needs the extent of the visible objects, and then each
 * layer; a layer hands its objects to AppendObject, which calls itself for groups and ends in
 * AppendSubpath for the outlines. The appending functions extend one shared string, so the order
 * of calls is the order in the file. An object's Kind decides whether its Subpaths or its Members
 * are written, so the two must agree, as the builder functions here see to.
 */
#include "ExampleDrawing.h"

#include <charconv>
#include <cmath>

namespace rirezod::examples {
namespace {

/// A number with up to `decimals` decimals, trailing zeros dropped.
std::string Number(double value, int decimals = 3) {
  char buffer[64];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // Zeros go only behind a decimal point: "12.500" becomes "12.5" and "3.000" first "3." and then
  // "3", while "100", written with no decimals, must keep its zeros.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative value such as -0.0001 is rounded to "-0.000" and trimmed to "-0", which is
  // written as plain zero.
  return text == "-0" ? "0" : text;
}

std::string PointText(TPoint p) { return Number(p.X) + " " + Number(p.Y); }

/// The colour's operator line; the stroke operators are the fill
/// operators' capitals ("g" and "G", "k" and "K", "Xa" and "XA").
std::string ColourLine(const TColour& colour, bool stroke) {
  std::string line;
  // The operands come before the operator, in channel order: Rgb(0.1, 0.3, 0.75) as a fill gives
  // "0.1 0.3 0.75 Xa".
  for (double channel : colour.Channels) line += Number(channel) + " ";
  switch (colour.Model) {
    case TColour::TModel::Grey: return line + (stroke ? "G\n" : "g\n");
    case TColour::TModel::Cmyk: return line + (stroke ? "K\n" : "k\n");
    case TColour::TModel::Rgb: return line + (stroke ? "XA\n" : "Xa\n");
  }
  return line;
}

/// A subpath: "L" for lines, "c" for curves, and its painting operator:
/// "f" fills a closed one, "S" strokes an open one.
void AppendSubpath(std::string& text, const TSubpath& subpath, bool stroked) {
  // The painting operator at the end follows `stroked` alone; the subpath's Closed flag is not
  // read here.
  text += PointText(subpath.Start) + " m\n";
  for (const TSegment& segment : subpath.Segments) {
    if (segment.Curve) {
      text += PointText(segment.Control1) + " " + PointText(segment.Control2) + " " +
              PointText(segment.End) + " c\n";
    } else {
      text += PointText(segment.End) + " L\n";
    }
  }
  text += stroked ? "S\n" : "f\n";
}

void AppendObject(std::string& text, const TExampleObject& object) {
  switch (object.Kind) {
    case TExampleObject::TKind::Path:
      text += ColourLine(object.Colour, object.Stroked);
      // Needs at least one subpath. FilledShape keeps to this by making an empty list a Compound,
      // whose loop then writes nothing.
      AppendSubpath(text, object.Subpaths.front(), object.Stroked);
      break;
    case TExampleObject::TKind::Compound:
      // The colour is written once, ahead of the contours, since an outline and its holes share
      // it.
      text += "*u\n" + ColourLine(object.Colour, object.Stroked);
      for (const TSubpath& subpath : object.Subpaths) AppendSubpath(text, subpath, object.Stroked);
      text += "*U\n";
      break;
    case TExampleObject::TKind::Group:
      text += "u\n";
      // A group writes no colour of its own; each path or compound path inside sets its own, at
      // whatever depth it lies.
      for (const TExampleObject& member : object.Members) AppendObject(text, member);
      text += "U\n";
      break;
  }
}

/// A layer: visible, preview, enabled, printing, dimmed, masks, colour index
/// and its red, green and blue.
std::string Layer(const std::string& name, bool visible,
                  const std::vector<TExampleObject>& objects) {
  // The first flag is the only one that differs between layers. The std::string makes this a
  // concatenation, as two plain literals cannot be added.
  std::string text = "%AI5_BeginLayer\n" + std::string(visible ? "1" : "0") +
                     " 1 1 1 0 0 0 79 128 255 Lb\n(" + name + ") Ln\n";
  for (const TExampleObject& object : objects) AppendObject(text, object);
  return text + "LB\n%AI5_EndLayer--\n";
}

std::string Header(const TExampleDrawing& drawing, int layers) {
  TBox box;
  // Only the visible objects count towards the bounding box; hidden ones may lie outside it.
  for (const TExampleObject& object : drawing.Objects) box.Add(object.Box());
  // The whole-number box is rounded outwards so that it still encloses the art: a left edge of
  // 28.346 becomes 28, a right edge of 100.2 becomes 101. The HiRes box keeps three decimals.
  return "%!PS-Adobe-3.0\n%%Creator: rirezod-make-examples\n%%Title: (" + drawing.Title +
         ")\n%%BoundingBox: " + Number(std::floor(box.Left)) + " " +
         Number(std::floor(box.Bottom)) + " " + Number(std::ceil(box.Right)) + " " +
         Number(std::ceil(box.Top)) + "\n%%HiResBoundingBox: " + PointText({box.Left, box.Bottom}) +
         " " + PointText({box.Right, box.Top}) +
         "\n%AI5_FileFormat 4.0\n%AI5_NumLayers: " + std::to_string(layers) + "\n%%EndComments\n";
}

}  // namespace

TColour Grey(double level) { return {TColour::TModel::Grey, {level}}; }
TColour Cmyk(double c, double m, double y, double k) {
  return {TColour::TModel::Cmyk, {c, m, y, k}};
}
TColour Rgb(double r, double g, double b) { return {TColour::TModel::Rgb, {r, g, b}}; }

TBox TExampleObject::Box() const {
  TBox box;
  for (const TSubpath& subpath : Subpaths) box.Add(BoxOf(subpath));
  for (const TExampleObject& member : Members) box.Add(member.Box());
  return box;
}

// Works on a copy and leaves this object as it was. Members are moved by the same offset through
// recursion, so a nested group keeps its inner arrangement.
TExampleObject TExampleObject::Moved(TPoint offset) const {
  TExampleObject moved = *this;
  for (TSubpath& subpath : moved.Subpaths) subpath = Transformed(subpath, 1, offset);
  for (TExampleObject& member : moved.Members) member = member.Moved(offset);
  return moved;
}

TExampleObject FilledPath(TSubpath subpath, TColour colour) {
  return {TExampleObject::TKind::Path, std::move(colour), false, {std::move(subpath)}, {}};
}

TExampleObject StrokedPath(TSubpath subpath, TColour colour) {
  return {TExampleObject::TKind::Path, std::move(colour), true, {std::move(subpath)}, {}};
}

TExampleObject FilledShape(std::vector<TSubpath> subpaths, TColour colour) {
  // The kind is settled before `subpaths` is moved from, because the move may leave the list
  // empty.
  const auto kind =
      subpaths.size() == 1 ? TExampleObject::TKind::Path : TExampleObject::TKind::Compound;
  return {kind, std::move(colour), false, std::move(subpaths), {}};
}

TExampleObject Group(std::vector<TExampleObject> members) {
  // The default colour has no channels, which does no harm as AppendObject never writes a group's
  // colour.
  return {TExampleObject::TKind::Group, {}, false, {}, std::move(members)};
}

std::string DrawingText(const TExampleDrawing& drawing) {
  // One flag decides both the layer count in the header and whether the second layer is written,
  // so the two cannot disagree.
  const bool hidden = !drawing.HiddenObjects.empty();
  std::string text = Header(drawing, hidden ? 2 : 1);
  text += "%%BeginProlog\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
  text += Layer("Layer 1", true, drawing.Objects);
  if (hidden) text += Layer("Hidden", false, drawing.HiddenObjects);
  return text + "%%Trailer\n%%EOF\n";
}

}  // namespace rirezod::examples
