// Reading a parameter profile from the profiles file the window keeps: one
// section per profile, one key per control, named after the control.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/NestControls.h"

namespace rirezod {

/// The values the profile `name` of `file` holds for the controls of
/// RunControlTable(), in the table's order; keys it does not hold are left out,
/// and keys of other controls are ignored. Section and key names are compared
/// without regard to case. Numbers may use "." or "," as the decimal
/// separator; a check box is ticked by any whole number other than 0; a combo
/// box holds its entry index.
/// Throws TCommandLineError when the file cannot be read, holds no such
/// profile, or a value does not parse or is outside its control's range.
[[nodiscard]] std::vector<TControlValue> ReadProfile(const std::filesystem::path& file,
                                                     const std::string& name);

}  // namespace rirezod
