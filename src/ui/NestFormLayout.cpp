/*
 * Builds the main window's widgets in code: menus, a top row with the view tools and the profile
 * box, an empty preview frame beside three tab pages, a button row and a progress bar.
 * BuildNestForm drives it, passing one TNestFmControls to the helpers that fill in the pointers
 * the window needs later. A TGroupBuilder makes the parameter controls of one group box; apart
 * from the optimiser's time these are not kept as pointers but are found again by object name. The
 * object names and the order of the combo entries are therefore a contract with the code that
 * stores and reads the values.
 */
#include "ui/NestFormLayout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "cli/NestCommandLine.h"
#include "cli/NestControls.h"
#include "controls/KerfaNumericEdit.h"
#include "model/RunParameters.h"

/// The icons live in the ui library's resources; a static library must
/// register them itself. Outside any namespace, as Qt's macro requires.
static void InitNestFormResources() { Q_INIT_RESOURCE(NestForm); }

namespace rirezod {
namespace {

/// What builds the parameter controls of one group box, one row each.
class TGroupBuilder {
 public:
  // The builder is a short-lived helper: the page owns the box, and the box owns the grid and the
  // controls, so they stay when the builder goes out of scope.
  TGroupBuilder(QWidget* page, const char* name, const QString& title,
                const std::filesystem::path& kerfaFolder, QChar separator)
      : box_(new QGroupBox(title, page)), rows_(new QGridLayout(box_)),
        kerfaFolder_(kerfaFolder), separator_(separator) {
    box_->setObjectName(name);
    // Spare width goes to the caption column; the edits and combo boxes have fixed widths and stay
    // at the right edge.
    rows_->setColumnStretch(0, 1);
  }
  [[nodiscard]] QGroupBox* Box() const { return box_; }

  /// A numeric edit of the run's control `name`: its range from the run's
  /// table of controls, its first value the run's default.
  TKerfaNumericEdit* Numeric(const char* name, const QString& caption, TKerfaValueType type,
                             bool converting) {
    // The object name doubles as the key in the run's table. When a run starts, the window looks
    // the control up by that same name to read its value, so renaming one side alone breaks the
    // lookup.
    const TControlInfo& control = ControlNamed(name);
    return Numeric(name, caption, type, converting, {control.Min, control.Max, DefaultOf(control)});
  }

  /// The range and first value of a numeric edit.
  struct TNumericRange {
    double Min;
    double Max;
    double Value;
  };

  /// A numeric edit of a setting the run's table does not hold.
  TKerfaNumericEdit* Numeric(const char* name, const QString& caption, TKerfaValueType type,
                             bool converting, const TNumericRange& range) {
    auto* edit = new TKerfaNumericEdit(kerfaFolder_, separator_, box_);
    edit->setObjectName(name);
    edit->SetValueType(type);
    edit->SetEnableConvert(converting);
    edit->SetMinValue(range.Min);
    edit->SetMaxValue(range.Max);
    edit->SetValue(range.Value);
    edit->setFixedWidth(90);
    AddRow(caption, edit);
    return edit;
  }

  // Adds a combo box with its first entry selected. A run reads the index of the current entry,
  // not its text, so the order of `entries` carries the meaning: in "Fix angle", "180 deg" is read
  // as 2. Inserting or reordering entries changes what a run receives.
  QComboBox* Combo(const char* name, const QString& caption, std::initializer_list<const char*> entries) {
    auto* combo = new QComboBox(box_);
    combo->setObjectName(name);
    for (const char* entry : entries) combo->addItem(QString::fromUtf8(entry));
    combo->setCurrentIndex(0);
    combo->setFixedWidth(112);
    AddRow(caption, combo);
    return combo;
  }

  QCheckBox* Check(const char* name, const QString& caption, bool ticked) {
    auto* check = new QCheckBox(caption, box_);
    check->setObjectName(name);
    check->setChecked(ticked);
    // rowCount() is the index just past the grid's last row, so this appends a row. The tick box
    // carries its own caption and spans both columns.
    rows_->addWidget(check, rows_->rowCount(), 0, 1, 2);
    return check;
  }

  // Appends a sunken separator line over both columns. It gets no object name because it holds no
  // value to look up.
  void Line() {
    auto* bevel = new QFrame(box_);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    rows_->addWidget(bevel, rows_->rowCount(), 0, 1, 2);
  }

 private:
  // Finds the table's entry for `key` by a linear search. An unknown key is a programming error
  // and throws while the window is being built, so a misspelt control name shows up at start and
  // not in the middle of a run.
  static const TControlInfo& ControlNamed(std::string_view key) {
    const auto table = RunControlTable();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const TControlInfo& control) { return control.Key == key; });
    if (found == table.end()) throw std::logic_error("no run control " + std::string(key));
    return *found;
  }

  // Takes the default from a freshly made TRunControls, so the window has no second list of
  // defaults to keep in step. `Field` is a variant of pointers to members: the visitor gets the
  // one it holds, reads that member and converts it to double, whatever its arithmetic type.
  static double DefaultOf(const TControlInfo& control) {
    const TRunControls defaults;
    return std::visit([&](auto field) { return static_cast<double>(defaults.*field); }, control.Field);
  }

  void AddRow(const QString& caption, QWidget* control) {
    // Read once, before anything is added: adding the label makes the grid one row longer, and a
    // second rowCount() would put the control a row below its caption.
    const int row = rows_->rowCount();
    auto* label = new QLabel(caption, box_);
    label->setWordWrap(true);  // the long captions take a second line
    label->setBuddy(control);
    rows_->addWidget(label, row, 0);
    rows_->addWidget(control, row, 1, Qt::AlignRight);
  }

  // Declared before `rows_` on purpose: members are initialised in this order, and the grid is
  // constructed on the box.
  QGroupBox* box_;
  QGridLayout* rows_;
  // A reference, not a copy, so the folder's path must outlive the builder.
  const std::filesystem::path& kerfaFolder_;
  QChar separator_;
};

using VT = TKerfaValueType;

// Builds the "Parameters" page and appends it to the tabs. The controls are made in the order of
// the profile keys, so a new one belongs at the place its key is to have. No pointers are handed
// back except the page's, which the window passes on when it loads or saves a profile.
QWidget* BuildParametersPage(QTabWidget* tabs, const std::filesystem::path& kerfaFolder, QChar separator) {
  auto* page = new QWidget(tabs);
  page->setObjectName("TabSheet1");
  auto* column = new QVBoxLayout(page);

  TGroupBuilder main(page, "GroupBox1", "Main", kerfaFolder, separator);
  main.Numeric("Media_Width", "Media width", VT::vtFloat, true);
  main.Numeric("Media_Height", "Media height", VT::vtFloat, true);
  main.Line();
  main.Numeric("Distance", "Minimum distance", VT::vtFloat, true);
  // Hidden, but it still exists, ticked, under its name: findChild also returns invisible
  // children. Removing it would change what a lookup by name finds.
  main.Check("Inside_Check", "Allow inside", true)->setVisible(false);

  TGroupBuilder advanced(page, "GroupBox2", "Advanced", kerfaFolder, separator);
  advanced.Combo("Media_ByColor", "Divide colors - disabled",
                 {"No", "On different sheets", "On one sheet", "On one sheet without mix"});
  advanced.Combo("Approximation_CB", "Approximation", {"Auto", "Hight", "Middle", "Draft"});
  advanced.Combo("Rotate_90", "Fix angle", {"Auto", "90 deg", "180 deg", "360 deg"});
  advanced.Combo("Orientation_CB", "Block position",
                 {"Auto", "Right -> Left", "Left -> Right", "Top -> Bottom", "Bottom -> Top"});
  advanced.Numeric("Orientation_distance", "Block distance", VT::vtFloat, true);
  // Hidden like "Inside_Check", but it starts unticked.
  advanced.Check("Media_OutLine", "Create boundboxes", false)->setVisible(false);

  column->addWidget(main.Box());
  column->addWidget(advanced.Box());
  // The stretch takes the spare height, so the group boxes keep to the top of the page.
  column->addStretch();
  tabs->addTab(page, "Parameters");
  return page;
}

// Builds the "Advanced" page. It takes `controls` only to hand back the units box, which the
// window reads directly; the other controls are reached by name.
QWidget* BuildAdvancedPage(QTabWidget* tabs, TNestFmControls& controls,
                           const std::filesystem::path& kerfaFolder, QChar separator) {
  auto* page = new QWidget(tabs);
  page->setObjectName("TabSheet2");
  auto* column = new QVBoxLayout(page);

  TGroupBuilder sortOut(page, "GroupBox3", "Advanced", kerfaFolder, separator);
  sortOut.Numeric("Genetics_Group", "Objects in group", VT::vtInteger, false);
  sortOut.Check("Genetics_Check", "Allow sortout", false);
  sortOut.Numeric("Genetics_Mutation", "Sortout count", VT::vtInteger, false);

  TGroupBuilder expert(page, "GroupBox4", "I expert", kerfaFolder, separator);
  expert.Numeric("Adv_1", "Align, %", VT::vtInteger, false);
  expert.Check("Adv_6", "Sort out 1st object", false);
  // Greyed out, so the user cannot tick it, though code can still set it.
  expert.Check("Genetics_mirror", "Mrror sortout", false)->setEnabled(false);

  auto* unitsLabel = new QLabel("Units", page);
  controls.enUnits = new QComboBox(page);
  controls.enUnits->setObjectName("enUnits");
  // The order must match the Units table in TNestFm::enUnitsChange, which is indexed by the
  // current entry: 0 is mm, 1 is M and 2 is inch. The same index is written to config.ini, so
  // reordering would also change the meaning of a stored setting.
  controls.enUnits->addItems({"mm", "M", "inch"});
  auto* hidden = new QLineEdit(page);  // nothing reads it; profiles keep its text
  hidden->setObjectName("Edit1");
  hidden->setEchoMode(QLineEdit::Password);
  hidden->setVisible(false);

  auto* units = new QHBoxLayout;
  units->addWidget(unitsLabel);
  units->addStretch();
  units->addWidget(controls.enUnits);
  column->addWidget(sortOut.Box());
  column->addWidget(expert.Box());
  column->addLayout(units);
  column->addStretch();
  tabs->addTab(page, "Advanced");
  return page;
}

/// The optimiser's page. It is not part of the profiles: the time to spend
/// is the user's choice for the machine, kept with the window's settings.
QWidget* BuildOptimiserPage(QTabWidget* tabs, TNestFmControls& controls,
                            const std::filesystem::path& kerfaFolder, QChar separator) {
  auto* page = new QWidget(tabs);
  page->setObjectName("TabSheet3");
  auto* column = new QVBoxLayout(page);
  TGroupBuilder optimiser(page, "GroupBox5", "Optimiser", kerfaFolder, separator);
  // The range is given here as minimum, maximum and first value, since the lookup by name would
  // throw for a key that the run's table does not have. The pointer is kept because the window
  // reads the seconds straight from the edit.
  controls.OptimiseSeconds = optimiser.Numeric("Optimise_Seconds", "Optimise, s", VT::vtInteger, false,
                                               {0, MaxOptimiseSeconds, 0});
  auto* about = new QLabel(
      "After the run, search this many seconds for a layout that uses less media, on every "
      "core. The best layout found is kept; \"Stop\" ends the search. 0 is off.",
      page);
  about->setWordWrap(true);
  column->addWidget(optimiser.Box());
  column->addWidget(about);
  column->addStretch();
  tabs->addTab(page, "Optimiser");
  return page;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// Makes an action owned by `parent`. Ownership alone does not show it: the caller must still add
// it to the toolbar.
QAction* Action(QObject* parent, const char* name, const QString& caption) {
  auto* action = new QAction(caption, parent);
  action->setObjectName(name);
  return action;
}

// Fills the menu bar. Each action belongs to the menu that creates it; `c` only borrows the
// pointers.
void BuildMenus(QMainWindow& window, TNestFmControls& c) {
  QMenu* file = window.menuBar()->addMenu("File");
  c.Open1 = file->addAction("Open");
  c.Open1->setObjectName("Open1");
  c.Saveas1 = file->addAction("Save as...");
  c.Saveas1->setObjectName("Saveas1");
  c.Exit1 = file->addAction("Exit");
  c.Exit1->setObjectName("Exit1");
  QMenu* tools = window.menuBar()->addMenu("Tools");
  c.About1 = tools->addAction("About...");
  c.About1->setObjectName("About1");
}

QWidget* BuildTopRow(QWidget* central, TNestFmControls& c) {
  c.ToolBar1 = new QToolBar(central);
  c.ToolBar1->setObjectName("ToolBar1");
  c.ToolButton1 = Action(c.ToolBar1, "ToolButton1", "Fit");
  c.ToolButton1->setIcon(QIcon(":/icons/fit.xpm"));
  c.ToolButton2 = Action(c.ToolBar1, "ToolButton2", "Zoom in");
  c.ToolButton2->setIcon(QIcon(":/icons/zoom-in.xpm"));
  c.ToolButton4 = Action(c.ToolBar1, "ToolButton4", "Zoom out");
  c.ToolButton4->setIcon(QIcon(":/icons/zoom-out.xpm"));
  // The order of these calls is the order on the bar; creating the actions above did not place
  // them.
  c.ToolBar1->addAction(c.ToolButton1);
  c.ToolBar1->addSeparator();
  c.ToolBar1->addAction(c.ToolButton2);
  c.ToolBar1->addAction(c.ToolButton4);
  c.ToolBar1->addSeparator();

  auto* row = new QWidget(central);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel("Profile", row);
  label->setObjectName("Label12");
  c.preset_CB = new QComboBox(row);
  c.preset_CB->setObjectName("preset_CB");
  // The text, typed or picked, is the current profile's name: TNestFm::ProfileName reads it from
  // here.
  c.preset_CB->setEditable(true);
  // Without this, Enter in the edit line would add the typed text to the list, which is meant to
  // show just the sections of the profiles file.
  c.preset_CB->setInsertPolicy(QComboBox::NoInsert);
  c.preset_CB->setEditText("NewProfile");
  c.preset_CB->setMinimumWidth(180);
  label->setBuddy(c.preset_CB);
  c.ButtonProfilePopUp = Button(row, "ButtonProfilePopUp", "?");
  c.ButtonProfilePopUp->setFixedWidth(28);
  c.PopupMenu1 = new QMenu(row);
  c.PopupMenu1->setObjectName("PopupMenu1");
  c.AddProfile = c.PopupMenu1->addAction("Add");
  c.AddProfile->setObjectName("N2");
  c.DeleteProfile = c.PopupMenu1->addAction("Delete");
  c.DeleteProfile->setObjectName("N1");
  c.EditProfile = c.PopupMenu1->addAction("Edit");
  c.EditProfile->setObjectName("N3");
  layout->addWidget(c.ToolBar1);
  layout->addStretch();
  layout->addWidget(label);
  layout->addWidget(c.preset_CB);
  layout->addWidget(c.ButtonProfilePopUp);
  return row;
}

QWidget* BuildButtonRow(QWidget* central, TNestFmControls& c) {
  auto* row = new QWidget(central);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  c.Button3 = Button(row, "Button3", "Stop");
  c.Button4 = Button(row, "Button4", "Stop sort");
  // Hidden until the host is told that a sort-out starts, and hidden again when the run ends.
  c.Button4->setVisible(false);
  c.ButtonApply = Button(row, "ButtonApply", "Nest!");
  c.Button2 = Button(row, "Button2", "Save As...");
  c.Button1 = Button(row, "Button1", "Exit");
  layout->addWidget(c.Button3);
  layout->addWidget(c.Button4);
  layout->addStretch();
  layout->addWidget(c.ButtonApply);
  layout->addWidget(c.Button2);
  layout->addWidget(c.Button1);
  return row;
}

}  // namespace

// Builds everything and returns the pointers by value. The widgets belong to `window` through
// their parents, so the struct owns nothing and its pointers must not be used after the window is
// gone.
TNestFmControls BuildNestForm(QMainWindow& window, const std::filesystem::path& kerfaFolder,
                              QChar decimalSeparator) {
  // Must come before BuildTopRow, which loads its icons from these resources.
  InitNestFormResources();
  TNestFmControls c;
  window.setWindowTitle("RI rirezod (by Kerfa)");
  BuildMenus(window, c);

  auto* central = new QWidget(&window);
  window.setCentralWidget(central);
  auto* grid = new QGridLayout(central);
  grid->setContentsMargins(4, 4, 4, 0);

  c.Panel1 = new QFrame(central);
  c.Panel1->setObjectName("Panel1");
  c.Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  c.PageControl1 = new QTabWidget(central);
  c.PageControl1->setObjectName("PageControl1");
  c.PageControl1->setFixedWidth(300);
  // The pages are appended as they are built, so the order of these three calls is the order of
  // the tabs.
  c.TabSheet1 = BuildParametersPage(c.PageControl1, kerfaFolder, decimalSeparator);
  c.TabSheet2 = BuildAdvancedPage(c.PageControl1, c, kerfaFolder, decimalSeparator);
  c.TabSheet3 = BuildOptimiserPage(c.PageControl1, c, kerfaFolder, decimalSeparator);
  c.ProgressBar1 = new QProgressBar(central);
  c.ProgressBar1->setObjectName("ProgressBar1");
  // The host passes a run's position on unscaled, so positions are expected from 0 to 100;
  // QProgressBar ignores a value outside its range.
  c.ProgressBar1->setRange(0, 100);
  c.ProgressBar1->setValue(0);
  c.ProgressBar1->setTextVisible(false);
  c.ProgressBar1->setFixedHeight(8);

  grid->addWidget(BuildTopRow(central, c), 0, 0, 1, 2);
  grid->addWidget(c.Panel1, 1, 0);
  grid->addWidget(c.PageControl1, 1, 1);
  grid->addWidget(BuildButtonRow(central, c), 2, 0, 1, 2);
  grid->addWidget(c.ProgressBar1, 3, 0, 1, 2);
  // Row 1 and column 0 take all the extra space: the preview frame grows with the window, while
  // the tabs keep their width of 300.
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(0, 1);

  // Out of every layout and of zero size: it can hold the focus but is never seen.
  c.DummyEdit = new QLineEdit(central);
  c.DummyEdit->setObjectName("DummyEdit");
  c.DummyEdit->setGeometry(4, 40, 0, 0);
  return c;
}

}  // namespace rirezod
