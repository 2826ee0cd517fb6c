// Storing and loading every parameter control of a container in a profile,
// and switching every converting numeric edit to a unit. Controls are found
// by walking the container's children in creation order and recognised by
// their role: numeric edits, plain edits, check boxes and combo boxes hold
// values, every other widget is a container whose children are walked in
// turn. The key of a value is its control's object name.
#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

#include "controls/KerfaUnits.h"
#include "settings/IniFile.h"

class QWidget;

namespace rirezod {

/// The direction of ProfileLoadSave.
enum class TProfileMode { ModeLoad = 0, ModeSave = 1 };

/// Loads the values of `control`'s value controls from `section` of `ini`
/// (`load`), or writes them there. Combo boxes take part only when
/// `withComboBoxes`. A missing key or a value that does not read leaves its
/// control as it is; a combo-box index beyond the list selects no entry.
/// Numbers are written with `separator` as the decimal separator.
void ProcessControls(QWidget* control, TIniFile& ini, const std::string& section, bool load,
                     bool withComboBoxes, char separator);

/// ProcessControls on `container` with the ini file `iniPath`, opened for
/// this call and (when saving) written back safely; creates the file's
/// folder first. Returns why the file could not be read or written, nothing
/// on success. Loading from a missing file changes nothing.
[[nodiscard]] std::optional<std::string> ProfileLoadSave(QWidget* container,
                                                         const std::filesystem::path& iniPath,
                                                         const std::string& section,
                                                         bool withComboBoxes, TProfileMode mode,
                                                         char separator);

/// Creates every missing folder of `folder`; a path of three characters or
/// fewer (a drive's root) is left alone. False when a folder could not be
/// created.
bool CreateFolderPath(const std::filesystem::path& folder);

/// Shows every converting numeric edit below `control` in `unit`: whole
/// millimetres, metres with three decimals, inches with two.
void ApplyUnits(QWidget* control, TKerfaConvertType unit);

}  // namespace rirezod
