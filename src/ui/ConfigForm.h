// The about box: the product line, the version of the build, the maker's
// contact lines and a link to the maker's web page.
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <filesystem>

namespace rirezod {

/// The program's version as four numbers; -1 each when the build names none.
struct TFileVersion {
  int Major = -1;
  int Minor = -1;
  int Release = -1;
  int Build = -1;
};

/// The version of this build, from the project's version.
[[nodiscard]] TFileVersion GetFileVersionParts();

/// The about box's text: the product line, two line breaks, "version: " and
/// the four numbers joined by ".".
[[nodiscard]] QString AboutText(const TFileVersion& version);

/// The maker's page the link opens: one address when the language file
/// `languageIniPath` exists, another otherwise.
[[nodiscard]] QUrl MakerPage(const std::filesystem::path& languageIniPath);

class TConfFm : public QDialog {
  Q_OBJECT

 public:
  /// The box for this build; its link opens MakerPage(languageIniPath).
  explicit TConfFm(const std::filesystem::path& languageIniPath, QWidget* parent = nullptr);
};

/// Shows the about box modally and frees it.
void ShowAboutBox(const std::filesystem::path& languageIniPath);

}  // namespace rirezod
