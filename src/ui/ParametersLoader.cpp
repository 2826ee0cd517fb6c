/*
 * Moves the values of a form's controls to and from one section of an ini file, and switches
 * numeric edits to another unit. ProfileLoadSave prepares the folder, reads the file and hands its
 * data to ProcessControls, which walks the controls with ForEachValueControl and passes each to
 * LoadValue or SavedValue. The object name alone is the key, so controls of the same name in one
 * container share a value. ApplyUnits uses the same walk but touches no file.
 */
#include "ui/ParametersLoader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <functional>

#include "controls/KerfaNumericEdit.h"

namespace rirezod {
namespace {

/// Whether `widget` holds a value of its own rather than other controls.
bool HoldsValue(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) != nullptr ||
         qobject_cast<const QCheckBox*>(widget) != nullptr ||
         qobject_cast<const QComboBox*>(widget) != nullptr;
}

/// Calls `visit` for every value control below `control`, in creation order.
void ForEachValueControl(QWidget* control, const std::function<void(QWidget*)>& visit) {
  // The walk stops at a value control, because one such as an editable combo box has a line edit
  // of its own inside, which would otherwise be stored as a separate value.
  if (HoldsValue(control)) {
    visit(control);
    return;
  }
  for (QObject* child : control->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && !widget->isWindow()) {
      ForEachValueControl(widget, visit);
    }
  }
}

/// The whole number a key holds, nothing when it holds none.
std::optional<int> WholeNumber(const char* text) {
  const std::optional<double> value = ParseIniNumber(text);
  // A fraction or a number beyond ±2147483647 gives nothing, so the cast below cannot overflow:
  // 3.0 gives 3, 2.5 gives nothing. A NaN fails as well, since it never equals itself.
  if (!value || std::trunc(*value) != *value || std::abs(*value) > 2147483647.0) return std::nullopt;
  return static_cast<int>(*value);
}

/// Loads `text` (null when the key is missing) into `control`.
void LoadValue(QWidget* control, const char* text, bool withComboBoxes) {
  // This test comes first, so a control that also casts to QLineEdit is loaded as a number and not
  // as text.
  if (auto* numeric = qobject_cast<TKerfaNumericEdit*>(control)) {
    // Assigned even when missing or unchanged, so that the edit shows its value again.
    const std::optional<double> value = text != nullptr ? ParseIniNumber(text) : std::nullopt;
    numeric->SetValue(value.value_or(numeric->Value()));
  } else if (text == nullptr) {
    return;
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(QString::fromUtf8(text));
  } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
    if (const std::optional<int> value = WholeNumber(text)) check->setChecked(*value != 0);
  } else if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && withComboBoxes) {
    if (const std::optional<int> value = WholeNumber(text)) {
      // With four entries, 3 selects the last one and 4 selects none. A saved -1, the index of an
      // empty selection, comes back as no selection.
      combo->setCurrentIndex(*value >= 0 && *value < combo->count() ? *value : -1);
    }
  }
}

/// The text a control stores, nothing for a combo box left out.
std::optional<std::string> SavedValue(QWidget* control, bool withComboBoxes, char separator) {
  if (auto* numeric = qobject_cast<TKerfaNumericEdit*>(control)) {
    return IniNumberText(numeric->Value(), separator);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
  if (auto* check = qobject_cast<QCheckBox*>(control)) return check->isChecked() ? "1" : "0";
  if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && withComboBoxes) {
    return std::to_string(combo->currentIndex());
  }
  return std::nullopt;
}

}  // namespace

void ProcessControls(QWidget* control, TIniFile& ini, const std::string& section, bool load,
                     bool withComboBoxes, char separator) {
  ForEachValueControl(control, [&](QWidget* value) {
    const std::string key = value->objectName().toStdString();
    if (load) {
      LoadValue(value, ini.GetValue(section.c_str(), key.c_str(), nullptr), withComboBoxes);
    } else if (const std::optional<std::string> saved = SavedValue(value, withComboBoxes, separator)) {
      // A combo box left out yields no text, so a key it already has in the section stays
      // untouched.
      ini.SetValue(section.c_str(), key.c_str(), saved->c_str());
    }
  });
}

std::optional<std::string> ProfileLoadSave(QWidget* container, const std::filesystem::path& iniPath,
                                           const std::string& section, bool withComboBoxes,
                                           TProfileMode mode, char separator) {
  if (!CreateFolderPath(iniPath.parent_path())) {
    return "the folder " + iniPath.parent_path().string() + " cannot be created";
  }
  TIniFile ini;
  // Saving reads the file first too, so that keys and sections the controls do not set are still
  // in the data when it is written back.
  if (ReadIniFile(ini, iniPath) == TIniRead::Failed) return iniPath.string() + " cannot be read";
  const bool load = mode == TProfileMode::ModeLoad;
  ProcessControls(container, ini, section, load, withComboBoxes, separator);
  if (load) return std::nullopt;
  return WriteIniFile(ini, iniPath);
}

bool CreateFolderPath(const std::filesystem::path& folder) {
  if (folder.string().size() <= 3) return true;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The error code decides, because create_directories also returns false when the folder already
  // exists.
  return !error;
}

void ApplyUnits(QWidget* control, TKerfaConvertType unit) {
  const std::uint8_t decimals = unit == TKerfaConvertType::ctMM || unit == TKerfaConvertType::ctMM2 ? 0
                                : unit == TKerfaConvertType::ctM                                   ? 3
                                                                                                    : 2;
  ForEachValueControl(control, [&](QWidget* value) {
    auto* numeric = qobject_cast<TKerfaNumericEdit*>(value);
    if (numeric == nullptr || !numeric->EnableConvert()) return;
    numeric->SetDecimal(decimals);
    numeric->SetConvertType(unit);
  });
}

}  // namespace rirezod
