/*
 * Turns the values of the window's controls into the parameters of one run. The controls are
 * copied first, each checked against the range of its field, and then the loaded shapes are
 * searched for a container, whose presence overrides some of the copied values. The shapes must
 * therefore be loaded before the call, and the call may reorder them.
 */
#include "model/RunParameters.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace rirezod {
namespace {

/// The control's value truncated toward zero into an integer field of type T.
template <typename T>
T TruncInto(double value, const char* control) {
  const double whole = std::trunc(value);
  // The negated test also catches NaN, which fails both comparisons. The check must precede the
  // cast, since casting a value that does not fit is undefined. For a Word, 65535.9 truncates to
  // 65535 and passes, while 65536 throws.
  if (!(whole >= std::numeric_limits<T>::min() && whole <= std::numeric_limits<T>::max())) {
    throw std::out_of_range(std::string(control) + " holds " + std::to_string(value) +
                            ", outside what the run can take");
  }
  return static_cast<T>(whole);
}

void CopyControls(TNestParams& params, const TRunControls& c) {
  params.MediaWidth = TruncInto<Word>(c.Media_Width, "Media_Width");
  params.MediaHeight = TruncInto<Word>(c.Media_Height, "Media_Height");
  params.ByColor = TruncInto<Word>(c.Media_ByColor, "Media_ByColor");
  params.Approximation = TruncInto<Word>(c.Approximation_CB, "Approximation_CB");
  params.MinDistance = TruncInto<Word>(c.Distance, "Distance");
  params.SortOut = c.Genetics_Check;
  params.GroupSize = TruncInto<Word>(c.Genetics_Group, "Genetics_Group");
  params.SortOutCount = TruncInto<Word>(c.Genetics_Mutation, "Genetics_Mutation");
  params.FixAngle = TruncInto<Word>(c.Rotate_90, "Rotate_90");
  params.AlignPercent = TruncInto<Integer>(c.Adv_1, "Adv_1");
  params.BlockPosition = TruncInto<Word>(c.Orientation_CB, "Orientation_CB");
  params.BlockDistance = TruncInto<Word>(c.Orientation_distance, "Orientation_distance");
  params.SearchStep = 5;
}

}  // namespace

void ReadRunParameters(TNestEngineState& state, const TRunControls& controls) {
  TNestParams& params = state.NestParams;
  CopyControls(params, controls);

  params.ContainerMode = false;
  int container = 0;
  for (int i = 1; i <= state.NestShapes.Count; ++i) {
    if ((state.NestShapes.Shape[i].UserAttr & UserAttrContainer) != 0) {
      params.ContainerMode = true;
      container = i;  // the last marked shape wins
    }
  }
  if (!params.ContainerMode) return;

  // The container always ends up as shape 1: with shape 4 marked, shapes 1 and 4 trade places, so
  // shape indices taken before this call no longer hold.
  if (container > 1) std::swap(state.NestShapes.Shape[1], state.NestShapes.Shape[container]);
  // These overrides must follow CopyControls, which would otherwise write the controls' values
  // back.
  params.ByColor = 0;
  params.SortOut = false;
}

}  // namespace rirezod
