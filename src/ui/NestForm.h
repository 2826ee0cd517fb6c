// The main window: the parameters, the profiles, the two previews, the
// progress bar and the commands. A thin layer over the engine: it shows the
// engine's state, forwards the commands to it and is the run's host. Its
// rooms are apart: the controls in NestFormLayout, the commands in
// NestFormCommands, the run in NestFormRun, the profiles in
// NestFormProfiles, the prompts behind TPrompts. The previews' mouse and
// wheel reach a class of their own through the signals of Image1() and
// Image2(); DummyEdit is the focus sink it moves the focus to.
#pragma once

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lang/TranslateForm.h"
#include "model/NestTypesAndVars.h"
#include "model/NestVars.h"
#include "preview/PreviewViews.h"
#include "run/NestRun.h"
#include "ui/NestFormHost.h"
#include "ui/NestFormLayout.h"
#include "ui/ParametersLoader.h"
#include "ui/Prompts.h"

namespace rirezod {

class TPreviewImage;
class TPreviewInteraction;

/// Where the window finds its files and how it shows numbers.
struct TNestFmSetup {
  TNestVars Settings;  ///< config.ini and Profiles.ini
  std::filesystem::path ProgramFolder;  ///< first folder of the file dialogs
  std::filesystem::path KerfaFolder;  ///< the numeric edits' crash log, the language file
  QChar DecimalSeparator = '.';  ///< of the numeric edits and of numbers in profiles
};

class TNestFm : public QMainWindow {
  Q_OBJECT

 public:
  /// Creates the window and starts it up: reads the profiles and the two
  /// settings, loads the selected profile, applies the units, draws the empty
  /// previews. `engine` and `texts` must outlive the window. Every prompt
  /// goes to `prompts` (tests answer them), or to dialogs on screen when none
  /// is given.
  TNestFm(TNestEngineState& engine, const TLanguageTables& texts, TNestFmSetup setup,
          std::unique_ptr<TPrompts> prompts = nullptr, QWidget* parent = nullptr);
  ~TNestFm() override;
  /// Seeds the sort-out of every later run (tests, reproducible runs); none
  /// seeds it from the clock.
  void SetRunSeed(std::optional<std::uint64_t> seed) { runSeed_ = seed; }

  [[nodiscard]] const TNestFmControls& Controls() const { return controls_; }
  [[nodiscard]] TPreviewViews& Views() { return views_; }
  [[nodiscard]] TPreviewImage* Image1() const { return image1_; }
  [[nodiscard]] TPreviewImage* Image2() const { return image2_; }
  /// The mouse on both previews and the object menu.
  [[nodiscard]] TPreviewInteraction& Interaction() { return *interaction_; }
  /// A file is being read or saved.
  [[nodiscard]] bool FileBusy() const { return fileBusy_; }
  /// A nesting result exists.
  [[nodiscard]] bool NestDone() const { return nestDone_; }
  /// A run is active; the commands that would change its data do not act.
  [[nodiscard]] bool RunActive() const { return runActive_; }

  /// Opens the drawing `file` as File / Open does after its dialog.
  void OpenDrawing(const QString& file);

 public slots:
  void Open1Click();
  void Button1Click();  ///< "Exit"
  void Button2Click();  ///< "Save As..."
  void ButtonApplyClick();  ///< "Nest!"
  void Button3Click();  ///< "Stop"
  void Button4Click();  ///< "Stop sort"
  void ToolButton1Click();  ///< fit both previews
  void ToolButton2Click();  ///< zoom the drawing view in
  void ToolButton4Click();  ///< zoom the drawing view out
  void About1Click();
  void ButtonProfilePopUpClick();
  void N2Click();  ///< "Add" a profile
  void N3Click();  ///< "Edit": rename the profile
  void N1Click();  ///< "Delete" the profile
  void preset_CBChange();
  /// Applies the units of `enUnits`; stores them in config.ini when the user
  /// changed the box (`fromBox`).
  void enUnitsChange(bool fromBox);
  /// Stores the optimiser's time in config.ini.
  void OptimiseSecondsChange();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void ConnectCommands();
  void ReadStartSettings();
  /// Places both previews in Panel1; on a real resize also resizes their
  /// images and redraws them.
  void Panel1Resize(bool redraw);
  void RedrawDrawingView(bool refit);
  void RedrawResultView();
  /// Runs a command's work; an error it raises is shown in a box and leaves
  /// FileBusy lowered: no error ever ends the program.
  void Guarded(const std::function<void()>& work);
  /// Enables the commands that must wait while a file is busy or a run is active.
  void UpdateCommands();
  /// Closes the window once the file or the run in progress has ended, when
  /// a close was asked for meanwhile.
  void CloseIfAsked();

  // The run (NestFormRun.cpp).
  class TActiveRunInWindow;
  void RunNestInWindow();
  /// The seed, the threads and the optimiser's time as the window asks them.
  [[nodiscard]] TRunOptions WindowRunOptions(const TRunControls& controls) const;

  // Profiles (NestFormProfiles.cpp).
  [[nodiscard]] std::string ProfileName() const;
  /// The profile `name` loaded into or saved from both tab pages; why not, if
  /// it failed.
  [[nodiscard]] std::optional<std::string> ProfilePagesLoadSave(const std::string& name, TProfileMode mode);
  void LoadProfile(const std::string& name);
  /// Saves the window's values as profile `name`; false after saying why not.
  [[nodiscard]] bool SaveProfile(const std::string& name);
  void RefillProfiles();
  /// Asks for a profile name with `proposal` as the answer to Cancel; nothing
  /// when the answer is empty, the current name or refused.
  [[nodiscard]] std::optional<std::string> AskProfileName(const QString& proposal);
  /// False after saying why `name` cannot be a profile name.
  [[nodiscard]] bool AcceptableProfileName(const std::string& name);
  void ShowSettingsError(const std::string& what, const std::string& reason);

  TNestEngineState& engine_;
  const TLanguageTables& texts_;
  TNestFmSetup setup_;
  TNestFmControls controls_;
  TPreviewViews views_;
  TPreviewImage* image1_ = nullptr;
  TPreviewImage* image2_ = nullptr;
  TPreviewInteraction* interaction_ = nullptr;
  std::unique_ptr<TPrompts> prompts_;
  TNestFmHost host_;
  bool fileBusy_ = false;
  bool nestDone_ = false;
  bool runActive_ = false;
  bool closeAsked_ = false;
  QString openFolder_;
  QString saveFolder_;
  std::optional<std::uint64_t> runSeed_;
};

/// Where Panel1Resize puts the drawing view and the result view in a panel of
/// `panel` pixels: the odd pixel goes to the result view.
struct TPreviewRects {
  QRect Image1;
  QRect Image2;
};
[[nodiscard]] TPreviewRects PreviewRects(QSize panel);

}  // namespace rirezod
