// The run parameters as the window's controls show them, and their copy into
// NestParams at the start of every run.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// What the parameter controls show, one field per control, named after it:
/// numeric edits as the edit's value in millimetres (or the plain number),
/// check boxes as their state, combo boxes as their item index. The window,
/// the batch command and tests all fill this record; the defaults are the
/// window's.
struct TRunControls {
  double Media_Width = 1000;  ///< "Media width", 10..15000 mm
  double Media_Height = 1000;  ///< "Media height", 10..15000 mm
  int Media_ByColor = 0;  ///< "Divide colors", 0..3
  int Approximation_CB = 0;  ///< "Approximation", 0..3
  double Distance = 5;  ///< "Minimum distance", 1..100 mm
  bool Genetics_Check = false;  ///< "Allow sortout"
  double Genetics_Group = 20;  ///< "Objects in group", 1..1000
  double Genetics_Mutation = 10;  ///< "Sortout count", 1..1000
  int Rotate_90 = 0;  ///< "Fix angle", 0..3
  double Adv_1 = 35;  ///< "Align, %", 0..200
  int Orientation_CB = 0;  ///< "Block position", 0..4
  double Orientation_distance = 150;  ///< "Block distance", 0..1000 mm
};

/// Fills NestParams from the controls (numeric values truncated toward zero)
/// and prepares container mode: the last shape marked "Use as container"
/// becomes shape 1 (the records of shapes 1 and c are exchanged for good), and
/// colour grouping and sort-out are switched off for the run.
/// Throws std::out_of_range when a control holds a value its field cannot
/// take (the controls' own ranges keep them inside).
void ReadRunParameters(TNestEngineState& state, const TRunControls& controls);

}  // namespace rirezod
