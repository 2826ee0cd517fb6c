// The window's profiles and units: selecting, adding, renaming and deleting
// a profile of Profiles.ini, and the units box and the optimiser's time
// stored in config.ini. A
// profile is the pair of the two tab pages: "Parameters" with its combo
// boxes, "Advanced" without (so the units are never part of a profile).
#include <QComboBox>
#include <QCursor>
#include <QMenu>

#include "controls/KerfaNumericEdit.h"
#include "ui/NestForm.h"
#include "ui/ParametersLoader.h"

namespace rirezod {
namespace {

/// The prompt of the profile-name box: entry 10 of progress captions group 0.
QString ProfileNamePrompt(const TLanguageTables& texts) {
  return QString::fromStdString(texts.ProgressCaptionTexts.at(0).at(10));
}

}  // namespace

std::string TNestFm::ProfileName() const { return controls_.preset_CB->currentText().toStdString(); }

void TNestFm::ShowSettingsError(const std::string& what, const std::string& reason) {
  prompts_->Message(QString::fromStdString(what + ":\r" + reason));
}

std::optional<std::string> TNestFm::ProfilePagesLoadSave(const std::string& name, TProfileMode mode) {
  const std::filesystem::path file = setup_.Settings.ProfilesIniPath;
  const char separator = static_cast<char>(setup_.DecimalSeparator.toLatin1());
  if (auto error = ProfileLoadSave(controls_.TabSheet1, file, name, true, mode, separator)) return error;
  return ProfileLoadSave(controls_.TabSheet2, file, name, false, mode, separator);
}

void TNestFm::LoadProfile(const std::string& name) {
  if (const auto error = ProfilePagesLoadSave(name, TProfileMode::ModeLoad)) {
    ShowSettingsError("The profile \"" + name + "\" was not loaded", *error);
  }
}

bool TNestFm::SaveProfile(const std::string& name) {
  const auto error = ProfilePagesLoadSave(name, TProfileMode::ModeSave);
  if (error) ShowSettingsError("The profile \"" + name + "\" was not saved", *error);
  return !error;
}

void TNestFm::RefillProfiles() {
  const QSignalBlocker quiet(controls_.preset_CB);
  const QString text = controls_.preset_CB->currentText();
  TIniFile ini;
  (void)ReadIniFile(ini, setup_.Settings.ProfilesIniPath);  // unreadable reads as no profiles
  controls_.preset_CB->clear();
  for (const std::string& name : IniSectionNames(ini)) controls_.preset_CB->addItem(QString::fromStdString(name));
  controls_.preset_CB->setEditText(text);
}

bool TNestFm::AcceptableProfileName(const std::string& name) {
  const std::optional<std::string> problem = IniSectionNameProblem(name);
  if (!problem) return true;
  prompts_->Message(QString::fromStdString(*problem + "\rThe profile name \"" + name + "\" is not used."));
  return false;
}

std::optional<std::string> TNestFm::AskProfileName(const QString& proposal) {
  const std::optional<QString> typed = prompts_->Input(QStringLiteral("Kerfa"), ProfileNamePrompt(texts_), proposal);
  // The input box answers Cancel with its proposal: "Add" then adds under
  // the proposed name, "Edit" changes nothing.
  const std::string answer = typed.value_or(proposal).toStdString();
  if (answer.empty() || answer == ProfileName()) return std::nullopt;
  if (!AcceptableProfileName(answer)) return std::nullopt;
  return answer;
}

void TNestFm::preset_CBChange() { LoadProfile(ProfileName()); }

void TNestFm::ButtonProfilePopUpClick() { controls_.PopupMenu1->popup(QCursor::pos()); }

void TNestFm::N2Click() {
  if (fileBusy_ || runActive_) return;
  const std::optional<std::string> name =
      AskProfileName(controls_.preset_CB->currentText() + QStringLiteral(" (New)"));
  if (!name || !SaveProfile(*name)) return;
  RefillProfiles();
  const QSignalBlocker quiet(controls_.preset_CB);
  controls_.preset_CB->setCurrentIndex(controls_.preset_CB->count() - 1);
  LoadProfile(ProfileName());
}

void TNestFm::N3Click() {
  if (fileBusy_ || runActive_ || ProfileName().empty()) return;
  const std::string old = ProfileName();
  const std::optional<std::string> name = AskProfileName(controls_.preset_CB->currentText());
  // The window's values, not those stored under the old name, go to the new one.
  if (!name || !SaveProfile(*name)) return;
  if (const auto error = EraseIniSection(setup_.Settings.ProfilesIniPath, old)) {
    ShowSettingsError("The profile \"" + old + "\" was not removed", *error);
  }
  RefillProfiles();
  const QSignalBlocker quiet(controls_.preset_CB);
  controls_.preset_CB->setCurrentIndex(controls_.preset_CB->findText(QString::fromStdString(*name)));
  LoadProfile(ProfileName());
}

void TNestFm::N1Click() {
  if (fileBusy_ || runActive_) return;
  const std::string name = ProfileName();
  // An empty name names no profile (it would name the keys outside every section).
  const auto error = name.empty() ? std::nullopt : EraseIniSection(setup_.Settings.ProfilesIniPath, name);
  if (error) {
    ShowSettingsError("The profile was not deleted", *error);
    return;
  }
  RefillProfiles();
  {
    const QSignalBlocker quiet(controls_.preset_CB);
    controls_.preset_CB->setCurrentIndex(-1);
    controls_.preset_CB->setEditText(QString());
    if (controls_.preset_CB->count() > 0) controls_.preset_CB->setCurrentIndex(0);
  }
  if (!ProfileName().empty()) LoadProfile(ProfileName());
}

void TNestFm::enUnitsChange(bool fromBox) {
  const int index = controls_.enUnits->currentIndex();
  if (fromBox) {
    // Not being able to store the units is no reason to bother the user.
    (void)WriteIniInteger(setup_.Settings.ConfigIniPath, "Main", "enUnits", index);
  }
  static constexpr TKerfaConvertType Units[] = {TKerfaConvertType::ctMM, TKerfaConvertType::ctM,
                                                TKerfaConvertType::ctInch};
  if (index >= 0 && index < 3) ApplyUnits(this, Units[index]);
}

void TNestFm::OptimiseSecondsChange() {
  // As with the units: not being able to store it is no reason to bother the user.
  (void)WriteIniInteger(setup_.Settings.ConfigIniPath, "Main", "OptimiseSeconds",
                        static_cast<long>(controls_.OptimiseSeconds->Value()));
}

}  // namespace rirezod
