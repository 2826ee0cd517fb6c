// The program's main block: the settings paths and the language tables first,
// then the main window and the event loop.
#include <QApplication>
#include <QMainWindow>

#include "lang/TranslateForm.h"
#include "model/NestTypesAndVars.h"
#include "model/NestVars.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const rirezod::TNestVars vars =
      rirezod::MakeNestVars(QCoreApplication::applicationFilePath().toStdString());
  const rirezod::TLanguageTables texts =
      rirezod::LoadLanguageTables(rirezod::LanguageIniPath(rirezod::DefaultKerfaFolder()));
  rirezod::TNestEngineState engine;  // the one engine state of the process

  QMainWindow window;
  window.setWindowTitle("RI rirezod (by Kerfa)");
  window.resize(1024, 768);
  window.show();
  return QApplication::exec();
}
