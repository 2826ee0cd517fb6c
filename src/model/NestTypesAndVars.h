// The in-memory model that every stage shares: the shape records, the sheet
// rasters, the placement orders, the run parameters and the engine state that
// holds them all.
//
// Conventions kept by every type here:
// - Arrays of shapes, sheets, angles, colour groups, sort-out groups and
//   shape indices are 1-based: Count + 1 elements, element 0 unused. Subpath
//   lists are 1-based too but hold only elements 1..Count (TOneBasedList).
//   Node, Bézier and brush arrays are 0-based.
// - Drawing coordinates are millimetres (Double) with y pointing up. Raster
//   cells, placed positions and rotated node offsets are whole millimetres.
// - Field names, order and widths follow the file and profile formats the
//   program has always used; do not rename them. TNestSbpOneRec alone puts
//   its small members first, to pack them.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "model/BooleanMatrix.h"
#include "model/OneBasedList.h"
#include "model/PlacedOutlines.h"

namespace rirezod {

using Word = std::uint16_t;
using Byte = std::uint8_t;
using Integer = std::int32_t;
using Double = double;
using Boolean = bool;

/// The sentinel that makes the first union with a point set all four sides.
inline constexpr Double EmptyRectLimit = 2147483647.0;

// ---------------------------------------------------------------- UserAttr bits

/// The object takes part in nesting ("Nest").
inline constexpr Integer UserAttrNest = 0x0001;
/// Outline level bits: 16 "Auto", 32 "High", 48 "Middle", 64 "Low".
inline constexpr Integer UserAttrLevelMask = 0x00F0;
inline constexpr Integer UserAttrLevelAuto = 16;
inline constexpr Integer UserAttrLevelHigh = 32;
inline constexpr Integer UserAttrLevelMiddle = 48;
inline constexpr Integer UserAttrLevelLow = 64;
/// Rotation rule bits: 256 "By default", 512 "No", 768 "90", 1024 "180", 1280 "360".
inline constexpr Integer UserAttrRotateMask = 0x0F00;
inline constexpr Integer UserAttrRotateDefault = 256;
inline constexpr Integer UserAttrRotateNo = 512;
inline constexpr Integer UserAttrRotate90 = 768;
inline constexpr Integer UserAttrRotate180 = 1024;
inline constexpr Integer UserAttrRotate360 = 1280;
/// "Use as container" sets 4096; any bit of the mask marks the container.
inline constexpr Integer UserAttrContainer = 0x1000;
inline constexpr Integer UserAttrContainerMask = 0xF000;
/// What a freshly read object carries: "Nest", "Auto", "By default".
inline constexpr Integer UserAttrDefault = 273;

// ---------------------------------------------------------------- Subpath Attr bits

inline constexpr Word SbpAttrClosed = 0x0001;
/// Set: a Bézier subpath; clear: a rectangle subpath given by its Rect.
inline constexpr Word SbpAttrBezier = 0x0010;
/// The subpath's area counts positive.
inline constexpr Word SbpAttrPositive = 0x0100;

// ---------------------------------------------------------------- Geometry records

/// An outline node: integer offset (1/10000 mm or whole mm, see the stage)
/// plus its polar form about the shape's centre (q in mm, a in radians).
struct TNestNode {
  Integer x = 0;
  Integer y = 0;
  Double q = 0;
  Double a = 0;
};
using TNestNodeArr = std::vector<TNestNode>;

struct TNestNodeSimple {
  Integer x = 0;
  Integer y = 0;
};
using TNestNodeSimpleArr = std::vector<TNestNodeSimple>;

/// A Bézier point in millimetres.
struct TBezierNode {
  Double X = 0;
  Double Y = 0;
};
using TBezierNodeArr = std::vector<TBezierNode>;

struct TNestRect {
  Double Left = 0;
  Double Right = 0;
  Double Bottom = 0;
  Double Top = 0;
};

/// Left = Bottom = +2147483647, Right = Top = -2147483647.
inline constexpr TNestRect EmptyNestRect{EmptyRectLimit, -EmptyRectLimit, EmptyRectLimit,
                                         -EmptyRectLimit};

struct TNestRectInt {
  Integer Left = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  Integer Top = 0;
};

/// One candidate rotation (radians, relative to the preferred orientation)
/// with the outline's bounding rectangle at it, in cells about the centre.
struct TNestAngleOneRect {
  Double Value = 0;
  TNestRectInt Rect;
};

struct TNestAngleRect {
  Byte Count = 0;
  std::vector<TNestAngleOneRect> Item;  // 1-based
};

/// Where the placement put a shape.
struct TNestPlacedShape {
  Integer x = 0;  ///< raster cell of the centre on its sheet
  Integer y = 0;
  Double a = 0;  ///< rotation used, radians, relative to the preferred orientation
  Integer AngC = 0;  ///< index into AnglesSRR
  Boolean EnableToPlace = false;
  Boolean placed = false;
  Integer sheetNo = 0;  ///< 1-based
  Integer VeryMinY = 0;  ///< lowest bottom row accepted during the last search
};

struct TNestOriginalData {
  Double CenterX = 0;  ///< mm, centre of the object's box in the drawing
  Double CenterY = 0;
  Double Width = 0;  ///< mm
  Double Height = 0;
  Double Scale = 0;  ///< filled area in mm² once prepared
  Integer Color = 0;  ///< $00BBGGRR
  Double StartAngle = 0;
};

/// One subpath (one contour) of an outline set. A drawing holds several per
/// object, so the small members share the first word (120 bytes, not 136, for
/// a read to touch); no file stores the record byte for byte.
struct TNestSbpOneRec {
  Word Attr = 0;
  Word BezierCount = 0;
  Integer NodeCount = 0;
  TNestNode Center;  ///< the shape's centre, 1/10000 mm, shared by all its subpaths
  TNestNodeArr Node;  // 0-based, NodeCount nodes
  TBezierNodeArr Bezier;  // 0-based, BezierCount points, mm
  TNestRect Rect;  ///< mm
  /// Which painted member of its object a Bézier subpath belongs to: the
  /// subpaths of one path or one compound path share a number (1, 2, ... in
  /// reading order). Each member fills even-odd, an object is its members
  /// united. 0 everywhere (a shape built by hand) makes the object one member.
  Integer Member = 0;
};
using TNestSbpOneRecArr = TOneBasedList<TNestSbpOneRec>;

/// One object of the drawing: an ungrouped path, a top-level group or a
/// top-level compound path.
struct TNestOneRec {
  Integer SbpCount = 0;
  TNestSbpOneRecArr Sbp;  ///< working outline: a deep copy of one outline set
  Integer SbpLastFillType = 0;  ///< level last requested for Sbp; -1 after reading
  Boolean CenterIsOnShape = false;
  Boolean IsRectangle = false;
  Integer LooksLike = 0;
  Double OptimalAngle = 0;  ///< degrees
  TNestAngleRect AnglesSRR;
  TNestPlacedShape Place;
  TNestPlacedShape PlaceTemp;
  std::array<TNestNode, 9> CPS{};  // 1-based, entries 1..8
  TNestOriginalData Original;
  Integer SbpBezCount = 0;
  TNestSbpOneRecArr SbpBez;  ///< level 1 "High": the Bézier subpaths as read
  Integer SbpRecCount = 0;
  TNestSbpOneRecArr SbpRec;  ///< level 2 "Middle": one rectangle per subpath
  Integer SbpComCount = 0;
  TNestSbpOneRecArr SbpCom;  ///< level 3 "Draft": one rectangle for the object
  Boolean SbpBezAdded = false;
  Boolean SbpRecAdded = false;
  Boolean SbpComAdded = false;
  Integer AnalyzeVal = 0;
  Integer UserAttr = 0;
};

struct TNestRecords {
  Word Count = 0;
  std::vector<TNestOneRec> Shape;  // 1-based
};

// ---------------------------------------------------------------- Orders and sheets

struct TColorSingleOrder {
  Integer color = 0;
  Integer ShapeCount = 0;
  std::vector<Integer> shape;  // 1-based
};

struct TColorOrder {
  Integer Count = 0;
  std::vector<TColorSingleOrder> Item;  // 1-based
};

/// One sheet of media.
struct TBlockSingle {
  Boolean EnableToPlace = false;
  TBooleanMatrix m;
  TBezierNode Position;  ///< lower-left corner in drawing millimetres
  Boolean ContourCreated = false;
  Boolean HasShape = false;
};

struct TBlock {
  Integer Count = 0;
  std::vector<TBlockSingle> Item;  // 1-based
};

using TOrder = std::vector<Integer>;  // 1-based

struct TGenOneShape {
  Integer ShN = 0;
};

struct TGenSingleOrder {
  Integer ShapeCount = 0;
  std::vector<TGenOneShape> shape;  // 1-based
};
using TGenSingleOrderArr = std::vector<TGenSingleOrder>;

struct TGenOrder {
  Integer Count = 0;
  TGenSingleOrderArr Item;  // 1-based
};

/// A scratch point of the node simplification.
struct TTempPoint {
  Integer X = 0;
  Integer Y = 0;
  Boolean B = false;
};

struct TDrawingBounds {
  Double X = 0;  ///< lower-left corner, mm
  Double Y = 0;
  Double Width = 0;
  Double Height = 0;
  TNestRect Rect;
};

// ---------------------------------------------------------------- Run parameters

/// The parameters of one run, copied from the window by ReadRunParameters.
/// Lengths are whole millimetres (the edit's value truncated toward zero).
struct TNestParams {
  Word MediaWidth = 0;  ///< "Media width", 10..15000; sheet columns - 1
  Word MediaHeight = 0;  ///< "Media height", 10..15000; sheet rows - 1
  Word ByColor = 0;  ///< "Divide colors": 0 No, 1 different sheets, 2 one sheet, 3 without mix
  Boolean ContainerMode = false;  ///< some shape is "Use as container"
  Word Approximation = 0;  ///< 0 Auto, 1 High, 2 Middle, 3 Draft
  Word SearchStep = 0;  ///< always 5 cells
  Word MinDistance = 0;  ///< "Minimum distance", 1..100 mm = cells
  Boolean SortOut = false;  ///< "Allow sortout"
  Word GroupSize = 0;  ///< "Objects in group", 1..1000
  Word SortOutCount = 0;  ///< "Sortout count", 1..1000 attempts per group
  Word FixAngle = 0;  ///< "Fix angle": 0 Auto, 1 90°, 2 180°, 3 360°
  Integer AlignPercent = 0;  ///< "Align, %", 0..200
  Word BlockPosition = 0;  ///< 0 Auto, 1 Right->Left, 2 Left->Right, 3 Top->Bottom, 4 Bottom->Top
  Word BlockDistance = 0;  ///< "Block distance", 0..1000 mm
};

/// The code of the placement step entered last (NestErrorStage).
inline constexpr Integer StageQuickTest = 16;
inline constexpr Integer StageNodeTest = 32;
inline constexpr Integer StageEdgeTest = 48;
inline constexpr Integer StageCompact = 64;

// ---------------------------------------------------------------- Engine state

/// Everything a loaded drawing and its last run consist of. The window owns
/// exactly one for the whole process and passes it by reference to every
/// stage; tests and the batch command make their own.
struct TNestEngineState {
  TNestRecords NestShapes;
  TColorOrder NestColorOrder;
  TGenOrder NestGenOrder;
  TBlock NestBlocks;
  TBlock NestBlocksSaved;
  TNestNodeSimpleArr DiscBrush;
  TNestNodeSimpleArr EdgeBrush;
  TDrawingBounds DrawingBounds;
  TNestParams NestParams;
  Boolean NestError = false;
  Integer NestErrorStage = 0;
  /// The internal error was memory running out (the sheets' rasters, most
  /// likely): reported as such rather than by its stage code.
  bool NestOutOfMemory = false;
  /// The true outlines that every accepted position is checked against.
  TOutlineCheckState OutlineCheck;

  /// The position the progress bar shows now (0..100).
  int ProgressPosition = 0;
  /// A run is in progress: the window keeps its other commands out meanwhile.
  bool RunActive = false;
  /// The sort-out's generator, seeded once at the start of every run.
  std::mt19937_64 Random;
  /// Threads that run a sort-out group's attempts at once; 1 runs them one
  /// after the other on the caller's thread. The result is the same.
  int SortOutThreads = 1;
};

/// Empties the model before a file is read; NestParams stays as it is.
void ClearShapes(TNestEngineState& state);

/// Resets the placement of one shape; EnableToPlace and PlaceTemp stay.
void ClearPlace(TNestOneRec& shape);

}  // namespace rirezod
