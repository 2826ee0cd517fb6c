// The parameter controls the batch command sets, each by its option and by
// its profile key, with the values the window's control accepts.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/RunParameters.h"

namespace rirezod {

/// A bad command line, profile file or profile value; the batch command ends
/// with exit code 2 and this message.
class TCommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// How a control's value is given.
enum class TControlKind {
  Length,  ///< a numeric edit in millimetres: any number in the range
  Whole,  ///< a numeric edit of whole numbers: options take an integer
  Choice,  ///< a combo box: options take a name, profiles the entry index
  Check,  ///< a check box: a flag option, "1" or "0" in profiles
};

/// One parameter control: how the batch command and a profile name it, what
/// the window calls it, and which values it accepts.
struct TControlInfo {
  std::string_view Option;  ///< "--width"
  std::string_view Key;  ///< the control's name, its key in a profile: "Media_Width"
  std::string_view Caption;  ///< the window's caption: "Media width"
  TControlKind Kind;
  double Min = 0;  ///< range of a Length or Whole control
  double Max = 0;
  std::vector<std::string_view> Choices;  ///< a Choice control's names by entry index
  std::variant<double TRunControls::*, int TRunControls::*, bool TRunControls::*> Field;
};

/// Every control the run reads, in the order the window's pages show them.
[[nodiscard]] std::span<const TControlInfo> RunControlTable();

/// A control's value as read: a number, an entry index, or 1/0 for a check
/// box. Validated when it was read.
struct TControlValue {
  const TControlInfo* Control = nullptr;
  double Value = 0;
};

/// Checks `value`, read from the text `typed`, against what `control`
/// accepts; throws TCommandLineError naming `source` (an option or a profile
/// entry), the value as typed and the range or choices.
void ValidateControlValue(const TControlInfo& control, double value, const std::string& typed,
                          const std::string& source);

/// `controls` with each of `values` applied in order, so that later ones win.
[[nodiscard]] TRunControls ApplyControlValues(TRunControls controls,
                                              std::span<const TControlValue> values);

}  // namespace rirezod
