// The main window's controls and where they stand: every control by its
// name (profile keys are control names), its caption, its entries, its range
// and its first value. Building the controls wires nothing; the window
// connects them to its commands.
#pragma once

#include <filesystem>

#include <QChar>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolBar;
class QWidget;

namespace rirezod {

class TKerfaNumericEdit;

/// The window's controls that its commands use.
struct TNestFmControls {
  QComboBox* preset_CB = nullptr;
  QPushButton* ButtonProfilePopUp = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* AddProfile = nullptr;  ///< "Add"
  QAction* DeleteProfile = nullptr;  ///< "Delete"
  QAction* EditProfile = nullptr;  ///< "Edit"
  QToolBar* ToolBar1 = nullptr;
  QAction* ToolButton1 = nullptr;  ///< fit both previews
  QAction* ToolButton2 = nullptr;  ///< zoom the drawing view in
  QAction* ToolButton4 = nullptr;  ///< zoom the drawing view out
  QFrame* Panel1 = nullptr;  ///< holds the two previews
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;  ///< "Parameters"
  QWidget* TabSheet2 = nullptr;  ///< "Advanced"
  QWidget* TabSheet3 = nullptr;  ///< "Optimiser"
  QComboBox* enUnits = nullptr;
  TKerfaNumericEdit* OptimiseSeconds = nullptr;  ///< "Optimise, s"
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* Button3 = nullptr;  ///< "Stop"
  QPushButton* Button4 = nullptr;  ///< "Stop sort"
  QPushButton* ButtonApply = nullptr;  ///< "Nest!"
  QPushButton* Button2 = nullptr;  ///< "Save As..."
  QPushButton* Button1 = nullptr;  ///< "Exit"
  QLineEdit* DummyEdit = nullptr;  ///< keyboard-focus sink of the previews
  QAction* Open1 = nullptr;
  QAction* Saveas1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* About1 = nullptr;
};

/// Builds every control of `window` with its designed name, caption and
/// state. The parameter controls are created in the order in which profiles
/// list their keys. `kerfaFolder` and `decimalSeparator` go to the numeric
/// edits. Panel1 is left empty: the window puts its previews into it.
TNestFmControls BuildNestForm(QMainWindow& window, const std::filesystem::path& kerfaFolder,
                              QChar decimalSeparator);

}  // namespace rirezod
