// The program's main block: the settings paths and the language tables first,
// then the main window and the event loop. A drawing named on the command
// line (as file managers pass it) is opened once the window shows.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <filesystem>

#include "controls/KerfaNumbers.h"
#include "lang/TranslateForm.h"
#include "model/NestTypesAndVars.h"
#include "model/NestVars.h"
#include "settings/SettingsFolder.h"
#include "ui/NestForm.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const std::filesystem::path program = QCoreApplication::applicationFilePath().toStdString();
  const std::filesystem::path kerfaFolder = rirezod::DefaultKerfaFolder();
  const rirezod::TLanguageTables texts = rirezod::LoadLanguageTables(rirezod::LanguageIniPath(kerfaFolder));
  rirezod::TNestEngineState engine;  // the one engine state of the process

  rirezod::TNestFm window(engine, texts,
                          {rirezod::SettingsPaths(program), program.parent_path(), kerfaFolder,
                           rirezod::SystemDecimalSeparator()});
  window.show();
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() > 1) {
    const QString drawing = arguments.at(1);
    QTimer::singleShot(0, &window, [&window, drawing] { window.OpenDrawing(drawing); });
  }
  return QApplication::exec();
}
