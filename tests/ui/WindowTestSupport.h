// What the window's tests share: prompts answered by the test, and a window
// over its own engine state with its settings in a fresh folder.
#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lang/TranslateForm.h"
#include "model/NestTypesAndVars.h"
#include "settings/IniFile.h"
#include "support/TestSupport.h"
#include "ui/NestForm.h"
#include "ui/Prompts.h"

namespace rirezod::test {

/// Prompts answered from queues the test fills; every prompt is recorded. A
/// prompt with no answer queued gets No or Cancel, and so does a null QString
/// in the queues of texts.
class TScriptedPrompts : public TPrompts {
 public:
  void Message(const QString& text) override { messages.push_back(text.toStdString()); }
  bool AskYesNo(const QString& text) override;
  std::optional<QString> Input(const QString& caption, const QString& prompt, const QString& proposal) override;
  std::optional<QString> OpenFileName(const QString& folder, const QString& filter) override;
  std::optional<QString> SaveFileName(const QString& folder, const QString& filter) override;

  std::vector<std::string> messages;
  std::vector<std::string> questions;  ///< Yes/No questions asked
  std::vector<std::string> inputProposals;  ///< proposals of the input boxes shown
  std::vector<std::string> dialogFolders;  ///< folders the file dialogs opened in
  std::vector<std::string> dialogFilters;
  std::deque<bool> yesNoAnswers;
  QStringList inputAnswers;
  QStringList fileAnswers;
};

/// A window with its own engine state; its settings and its dialogs' first
/// folder are a fresh temporary folder.
class TWindowFixture {
 public:
  explicit TWindowFixture(QChar separator = '.') : separator_(separator) {}
  /// Creates (or re-creates, as at the next start) the window over the
  /// settings files as they are now.
  TNestFm& Start();
  [[nodiscard]] TNestFm& Window() { return *window_; }
  [[nodiscard]] TScriptedPrompts& Prompts() { return *prompts_; }
  [[nodiscard]] const TTempFolder& Folder() const { return folder_; }
  [[nodiscard]] std::filesystem::path ProfilesIni() const { return folder_.Path() / "Profiles.ini"; }
  [[nodiscard]] std::filesystem::path ConfigIni() const { return folder_.Path() / "config.ini"; }
  /// The keys of `section` of Profiles.ini in file order.
  [[nodiscard]] std::vector<std::string> ProfileKeys(const std::string& section) const;
  /// The value of `key` in `section` of `file`; empty when missing.
  [[nodiscard]] static std::string IniValue(const std::filesystem::path& file, const std::string& section,
                                            const std::string& key);
  /// A small drawing of `count` squares of side 20 mm in a row.
  [[nodiscard]] std::filesystem::path SquaresDrawing(int count) const;

  TNestEngineState engine;
  TLanguageTables texts = BuiltInLanguageTables();

 private:
  QChar separator_;
  TTempFolder folder_;
  TScriptedPrompts* prompts_ = nullptr;
  std::unique_ptr<TNestFm> window_;
};

/// The window's child named `name` of type T; fails the test when missing.
template <typename T>
T* Child(TNestFm& window, const char* name) {
  T* child = window.findChild<T*>(name);
  if (child == nullptr) ADD_FAILURE() << "no control " << name;
  return child;
}

}  // namespace rirezod::test
