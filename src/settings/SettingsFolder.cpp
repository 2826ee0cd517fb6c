/*
 * Picks the folder for the settings and builds the ini paths in it. The folder is tested anew on
 * each call and nothing is created here.
 */
#include "settings/SettingsFolder.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace rirezod {

std::filesystem::path UserSettingsFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::filesystem::path(base.toStdString()) / "rirezod";
}

std::filesystem::path SettingsFolder(const std::filesystem::path& programFile) {
  const std::filesystem::path folder = programFile.parent_path();
  const QFileInfo info(QString::fromStdString(folder.string()));
  // A program path without a folder part gives an empty path, which is no directory.
  if (info.isDir() && info.isWritable()) return folder;
  return UserSettingsFolder();
}

TNestVars SettingsPaths(const std::filesystem::path& programFile) {
  return MakeNestVarsIn(SettingsFolder(programFile));
}

}  // namespace rirezod
