/*
 * Implements the scripted prompts and the window fixture that the window tests run on. A test
 * queues answers, drives the window, then reads the recorded prompts and the settings files. The
 * prompts object is handed over to the window, while the fixture keeps a plain pointer to it for
 * the test's use. The other helpers read the ini files back from disk rather than from the window,
 * and write small drawings to load.
 */
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "controls/KerfaNumbers.h"

namespace rirezod::test {
namespace {

bool NextYesNo(std::deque<bool>& answers) {
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<QString> NextText(QStringList& answers) {
  // An empty queue yields a null QString, so it ends in the same Cancel as a queued null one. An
  // empty but non-null string is still a real answer.
  const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
  if (answer.isNull()) return std::nullopt;
  return answer;
}

}  // namespace

bool TScriptedPrompts::AskYesNo(const QString& text) {
  questions.push_back(text.toStdString());
  return NextYesNo(yesNoAnswers);
}

std::optional<QString> TScriptedPrompts::Input(const QString&, const QString&, const QString& proposal) {
  inputProposals.push_back(proposal.toStdString());
  return NextText(inputAnswers);
}

std::optional<QString> TScriptedPrompts::OpenFileName(const QString& folder, const QString& filter) {
  dialogFolders.push_back(folder.toStdString());
  dialogFilters.push_back(filter.toStdString());
  return NextText(fileAnswers);
}

std::optional<QString> TScriptedPrompts::SaveFileName(const QString& folder, const QString& filter) {
  // Both dialogs share one answer queue and one record, so answers must be queued in the order the
  // dialogs appear, whichever kind they are.
  return OpenFileName(folder, filter);
}

TNestFm& TWindowFixture::Start() {
  // The old window is destroyed before its successor is built, so two windows never work on the
  // same engine and settings at once.
  window_.reset();
  auto prompts = std::make_unique<TScriptedPrompts>();
  // The pointer must be taken before the move below empties `prompts`. Each start makes new
  // prompts, so queued answers and records begin empty, and a reference from an earlier Prompts()
  // call must not be kept.
  prompts_ = prompts.get();
  TNestFmSetup setup{MakeNestVarsIn(folder_.Path()), folder_.Path(), folder_.Path() / "Kerfa", separator_};
  window_ = std::make_unique<TNestFm>(engine, texts, setup, std::move(prompts));
  return *window_;
}

std::vector<std::string> TWindowFixture::ProfileKeys(const std::string& section) const {
  TIniFile ini;
  EXPECT_EQ(ReadIniFile(ini, ProfilesIni()), TIniRead::Read);
  TIniFile::TNamesDepend keys;
  ini.GetAllKeys(section.c_str(), keys);
  // GetAllKeys does not give the keys in file order; sorting by load order restores it.
  keys.sort(TIniFile::Entry::LoadOrder());
  std::vector<std::string> names;
  // The entries point into memory of `ini`, so the names are copied before it goes out of scope.
  for (const TIniFile::Entry& key : keys) names.emplace_back(key.pItem);
  return names;
}

std::string TWindowFixture::IniValue(const std::filesystem::path& file, const std::string& section,
                                     const std::string& key) {
  TIniFile ini;
  if (ReadIniFile(ini, file) != TIniRead::Read) return {};
  return ini.GetValue(section.c_str(), key.c_str(), "");
}

std::filesystem::path TWindowFixture::SquaresDrawing(int count) const {
  std::ostringstream text;
  text << "%!PS-Adobe-3.0\n%%EndProlog\n%%EndSetup\n";
  for (int i = 0; i < count; ++i) {
    // Squares start 100 points apart and are 57 points wide (about 20.1 mm), leaving a gap of 43
    // points so that neighbours do not touch.
    const int x = 100 * i;  // points
    text << "0 0 0 1 k\n" << x << " 0 m\n" << x + 57 << " 0 L\n" << x + 57 << " 57 L\n" << x << " 57 L\n"
         << x << " 0 L\nf\n";
  }
  text << "%%Trailer\n";
  return folder_.Write("squares.ai", text.str());
}

}  // namespace rirezod::test
