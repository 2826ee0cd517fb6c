/*
 * Starts the main window and keeps its commands, previews and closing in step with the work in
 * progress. Command signals reach their handlers through Guarded, which catches exceptions and
 * then refreshes which commands are enabled. The constructor creates the previews and their mouse
 * handling, connects the signals and ends with FormCreate, which reads the stored settings and
 * draws the first views. While fileBusy_ or runActive_ is set, a job is using the window's data:
 * the commands that would disturb it are disabled, and a close is remembered for CloseIfAsked.
 */
#include "ui/NestForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>

#include <algorithm>
#include <exception>

#include "controls/KerfaNumericEdit.h"
#include "settings/IniFile.h"
#include "ui/ConfigForm.h"
#include "ui/PreviewImage.h"
#include "ui/PreviewInteraction.h"

namespace rirezod {

// A panel of 300 by 201 gives an upper view of 288 by 94 at y 6 and a lower one of 288 by 89 at y
// 106. The lower height is whatever remains, so the margin of 6 below it is exact.
TPreviewRects PreviewRects(QSize panel) {
  const int width = panel.width() - 12;
  const int height1 = (panel.height() - 12) / 2;  // truncated: the odd pixel goes below
  const int top2 = 6 + height1 + 6;
  return {QRect(6, 6, width, height1), QRect(6, top2, width, panel.height() - top2 - 6)};
}

// Members are built in the order of their declaration, not of this list: controls_ reads setup_,
// and host_ takes widgets from controls_ as well as views_ and prompts_, so those must stay
// declared before host_.
TNestFm::TNestFm(TNestEngineState& engine, const TLanguageTables& texts, TNestFmSetup setup,
                 std::unique_ptr<TPrompts> prompts, QWidget* parent)
    : QMainWindow(parent),
      engine_(engine),
      texts_(texts),
      setup_(std::move(setup)),
      controls_(BuildNestForm(*this, setup_.KerfaFolder, setup_.DecimalSeparator)),
      views_(engine),
      prompts_(prompts ? std::move(prompts) : std::make_unique<TDialogPrompts>(this)),
      host_(controls_.ProgressBar1, controls_.Button4, views_, prompts_.get()) {
  setObjectName("NestFm");
  image1_ = new TPreviewImage(views_.DrawingImage(), controls_.Panel1);
  image1_->setObjectName("Image1");
  image2_ = new TPreviewImage(views_.ResultImage(), controls_.Panel1);
  image2_->setObjectName("Image2");
  connect(&views_, &TPreviewViews::DrawingViewChanged, image1_, qOverload<>(&QWidget::update));
  connect(&views_, &TPreviewViews::ResultViewChanged, image2_, qOverload<>(&QWidget::update));
  // The two flags are passed as functions, so the interaction sees their value at the time of each
  // mouse action, not the one at construction.
  interaction_ = new TPreviewInteraction(
      engine_, views_, texts_, *prompts_,
      {[this] { return fileBusy_; }, [this] { return runActive_; }}, this);
  interaction_->Attach(image1_, image2_, controls_.DummyEdit);
  ConnectCommands();
  // The signals are connected by now, which is why ReadStartSettings has to block them while it
  // fills the controls.
  FormCreate();
}

TNestFm::~TNestFm() = default;

// Qt does not support exceptions that leave a slot, so they end here. A handler that throws skips
// its own reset of fileBusy_, and without the reset in the catch blocks the commands would stay
// disabled. Calls may nest: Open1Click already runs in here when OpenDrawing guards its own work.
void TNestFm::Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    fileBusy_ = false;
    prompts_->Message(QStringLiteral("The command failed:\r") + QString::fromUtf8(error.what()));
  } catch (...) {
    fileBusy_ = false;
    prompts_->Message(QStringLiteral("The command failed."));
  }
  // Runs on success and failure alike, so a handler may lower fileBusy_ and simply return, as
  // Button2Click does.
  UpdateCommands();
}

void TNestFm::ConnectCommands() {
  const TNestFmControls& c = controls_;
  // The handlers take no arguments, so the lambda drops what the signal carries, such as the
  // checked state of triggered.
  const auto on = [this](auto* sender, auto signal, void (TNestFm::*handler)()) {
    connect(sender, signal, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
  };
  on(c.Open1, &QAction::triggered, &TNestFm::Open1Click);
  on(c.Saveas1, &QAction::triggered, &TNestFm::Button2Click);
  on(c.Exit1, &QAction::triggered, &TNestFm::Button1Click);
  on(c.About1, &QAction::triggered, &TNestFm::About1Click);
  on(c.ToolButton1, &QAction::triggered, &TNestFm::ToolButton1Click);
  on(c.ToolButton2, &QAction::triggered, &TNestFm::ToolButton2Click);
  on(c.ToolButton4, &QAction::triggered, &TNestFm::ToolButton4Click);
  on(c.Button1, &QPushButton::clicked, &TNestFm::Button1Click);
  on(c.Button2, &QPushButton::clicked, &TNestFm::Button2Click);
  on(c.ButtonApply, &QPushButton::clicked, &TNestFm::ButtonApplyClick);
  on(c.Button3, &QPushButton::clicked, &TNestFm::Button3Click);
  on(c.Button4, &QPushButton::clicked, &TNestFm::Button4Click);
  on(c.ButtonProfilePopUp, &QPushButton::clicked, &TNestFm::ButtonProfilePopUpClick);
  on(c.AddProfile, &QAction::triggered, &TNestFm::N2Click);
  on(c.EditProfile, &QAction::triggered, &TNestFm::N3Click);
  on(c.DeleteProfile, &QAction::triggered, &TNestFm::N1Click);
  on(c.preset_CB, &QComboBox::currentTextChanged, &TNestFm::preset_CBChange);
  // Connected apart from the others because the handler takes a flag: true marks a change made in
  // the box, which is to be stored.
  connect(c.enUnits, &QComboBox::currentIndexChanged, this,
          [this] { Guarded([&] { enUnitsChange(true); }); });
  connect(c.OptimiseSeconds, &TKerfaNumericEdit::OnChange, this, [this] { Guarded([&] { OptimiseSecondsChange(); }); });
  // Esc closes the window from whichever control has the focus.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  // Goes straight to close, so closeEvent still holds the window open during a job, but the
  // question of Button1Click is not asked.
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  controls_.Panel1->installEventFilter(this);
  setAcceptDrops(true);
}

void TNestFm::FormCreate() {
  fileBusy_ = false;
  resize(800, 600);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Needs the final size, so resize comes first. With an available area of 1920 by 1040 the
    // window goes to 959 - 399 = 560 and 519 - 299 = 220.
    move(screen->availableGeometry().center() - rect().center());
  }
  // Only places the previews; they are drawn below, once the settings are read.
  Panel1Resize(false);
  ReadStartSettings();
  RedrawDrawingView(true);
  RedrawResultView();
  openFolder_ = saveFolder_ = QString::fromStdString(setup_.ProgramFolder.string());
  UpdateCommands();
}

void TNestFm::ReadStartSettings() {
  // Filling the boxes and setting their index would otherwise call the handlers, and the units one
  // would write back the value just read. Both blockers last to the end of the function.
  const QSignalBlocker profilesQuiet(controls_.preset_CB);
  const QSignalBlocker unitsQuiet(controls_.enUnits);
  RefillProfiles();
  const std::filesystem::path config = setup_.Settings.ConfigIniPath;
  // With three entries a stored 7 becomes 2, and the -1 that Button2Click stores for an empty
  // profile box becomes 0. count must be at least 1, since std::clamp needs a low bound not above
  // the high one; hence the test before the profile box is set.
  const auto clamped = [](long value, int count) { return static_cast<int>(std::clamp<long>(value, 0, count - 1)); };
  controls_.enUnits->setCurrentIndex(
      clamped(ReadIniInteger(config, "Main", "enUnits").value_or(0), controls_.enUnits->count()));
  if (controls_.preset_CB->count() > 0) {
    controls_.preset_CB->setCurrentIndex(
        clamped(ReadIniInteger(config, "Main", "Selected").value_or(0), controls_.preset_CB->count()));
  }
  {
    const QSignalBlocker optimiseQuiet(controls_.OptimiseSeconds);
    controls_.OptimiseSeconds->SetValue(static_cast<double>(std::clamp<long>(
        ReadIniInteger(config, "Main", "OptimiseSeconds").value_or(0), 0,
        static_cast<long>(controls_.OptimiseSeconds->MaxValue()))));
  }
  // Still quiet: the handlers run once each, the units one without storing.
  preset_CBChange();
  enUnitsChange(false);
}

bool TNestFm::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends the resize event after the panel has taken its new size, so Panel1Resize can read it
  // from the panel. The event is still passed on below.
  if (watched == controls_.Panel1 && event->type() == QEvent::Resize) {
    Guarded([&] { Panel1Resize(true); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void TNestFm::Panel1Resize(bool redraw) {
  const TPreviewRects rects = PreviewRects(controls_.Panel1->size());
  image1_->setGeometry(rects.Image1);
  image2_->setGeometry(rects.Image2);
  if (!redraw) return;
  views_.SetImageSizes(rects.Image1.size(), rects.Image2.size());
  RedrawDrawingView(true);
  RedrawResultView();
}

void TNestFm::RedrawDrawingView(bool refit) { views_.RedrawDrawingView(fileBusy_, refit, 0); }

void TNestFm::RedrawResultView() { views_.RedrawResultView(true, -1); }

// The stop buttons, the zoom commands and Exit are not in these lists and so stay usable during a
// job. Code that raises a flag calls this at once, since Guarded would do so only after the work.
void TNestFm::UpdateCommands() {
  const bool idle = !fileBusy_ && !runActive_;
  const TNestFmControls& c = controls_;
  for (QAction* action : {c.Open1, c.Saveas1, c.AddProfile, c.EditProfile, c.DeleteProfile}) {
    action->setEnabled(idle);
  }
  // The casts give the list one element type, without which it could not be deduced.
  for (QWidget* widget : {static_cast<QWidget*>(c.ButtonApply), static_cast<QWidget*>(c.Button2),
                          static_cast<QWidget*>(c.preset_CB), static_cast<QWidget*>(c.ButtonProfilePopUp),
                          static_cast<QWidget*>(c.enUnits), static_cast<QWidget*>(c.OptimiseSeconds)}) {
    widget->setEnabled(idle);
  }
}

void TNestFm::closeEvent(QCloseEvent* event) {
  if (fileBusy_ || runActive_) {
    // The job in progress uses the window's data: stop it, close after it.
    host_.StopButtonPressed = true;
    closeAsked_ = true;
    event->ignore();
    return;
  }
  event->accept();
}

// Does nothing while a job is still active. OpenDrawing calls it after Guarded has returned, when
// fileBusy_ is down even if the work threw. The request is cleared before close, so it is used
// once.
void TNestFm::CloseIfAsked() {
  if (!closeAsked_ || fileBusy_ || runActive_) return;
  closeAsked_ = false;
  close();
}

void TNestFm::Button1Click() {
  if (nestDone_ && !prompts_->AskYesNo(QStringLiteral("Are You sure want to exit?"))) return;
  close();
}

void TNestFm::ToolButton1Click() {
  RedrawDrawingView(true);
  views_.ResultState().ResultSheetMark = 0;
  views_.RedrawResultView(true, 1);
}

void TNestFm::ToolButton2Click() {
  // The steps multiply: two presses give 2.25 times the first zoom, and two of ToolButton4Click
  // lead back, apart from rounding.
  views_.DrawingState().DrawingZoom *= 1.5;
  RedrawDrawingView(false);
}

void TNestFm::ToolButton4Click() {
  views_.DrawingState().DrawingZoom /= 1.5;
  RedrawDrawingView(false);
}

// The path serves only to choose the page the box links to.
void TNestFm::About1Click() { ShowAboutBox(LanguageIniPath(setup_.KerfaFolder)); }

}  // namespace rirezod
