// "Nest!", "Stop" and "Stop sort": the window's side of a run. The engine
// runs the stages; the window saves the profile first, is the run's host,
// keeps the commands that would change the run's data from acting, and
// shows the result.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "cli/NestControls.h"
#include "controls/KerfaNumericEdit.h"
#include "run/NestRun.h"
#include "ui/NestForm.h"

namespace rirezod {
namespace {

/// The value the window shows for the run's `control`.
double ControlValue(const QWidget& form, const TControlInfo& control) {
  const QString name = QString::fromUtf8(control.Key.data(), static_cast<qsizetype>(control.Key.size()));
  if (const auto* numeric = form.findChild<const TKerfaNumericEdit*>(name)) return numeric->Value();
  if (const auto* combo = form.findChild<const QComboBox*>(name)) return combo->currentIndex();
  if (const auto* check = form.findChild<const QCheckBox*>(name)) return check->isChecked() ? 1 : 0;
  throw std::logic_error("the window has no control " + name.toStdString());
}

/// What the window's parameter controls show, as the run reads it.
TRunControls WindowRunControls(const QWidget& form) {
  std::vector<TControlValue> values;
  for (const TControlInfo& control : RunControlTable()) {
    values.push_back({&control, ControlValue(form, control)});
  }
  return ApplyControlValues({}, values);
}

}  // namespace

/// The window's state while a run is active: the commands that would change
/// the run's data are disabled, and "Stop sort" is hidden again when the run
/// ends, however it ends.
class TNestFm::TActiveRunInWindow {
 public:
  explicit TActiveRunInWindow(TNestFm& form) : form_(form) {
    form_.runActive_ = true;
    form_.UpdateCommands();
  }
  ~TActiveRunInWindow() {
    form_.controls_.Button4->setVisible(false);
    form_.runActive_ = false;
    form_.UpdateCommands();
  }
  TActiveRunInWindow(const TActiveRunInWindow&) = delete;
  TActiveRunInWindow& operator=(const TActiveRunInWindow&) = delete;

 private:
  TNestFm& form_;
};

void TNestFm::ButtonApplyClick() {
  if (fileBusy_ || runActive_) return;
  if (engine_.NestShapes.Count == 0) {
    prompts_->Message(QStringLiteral("Load file first!"));
    return;
  }
  // A name the profiles file cannot hold would corrupt it: the user names
  // the profile first.
  if (!AcceptableProfileName(ProfileName())) return;
  host_.StopButtonPressed = false;
  views_.ResultState().ResultSheetMark = 0;
  (void)SaveProfile(ProfileName());  // a failure is shown; the run goes on
  RunNestInWindow();
  CloseIfAsked();
}

void TNestFm::RunNestInWindow() {
  const TRunControls controls = WindowRunControls(*this);
  {
    const TActiveRunInWindow active(*this);
    RunNest(engine_, host_, controls, texts_, WindowRunOptions(controls));
  }
  nestDone_ = true;
  views_.RedrawViews(fileBusy_, true, true);
}

TRunOptions TNestFm::WindowRunOptions(const TRunControls& controls) const {
  TRunOptions options;
  options.Seed = runSeed_;
  const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  // The sort-out stays on one thread here: its attempts then fill the sheets
  // the result view shows, live. Without it the run takes a second thread to
  // prepare the next shapes, which shows the same shapes placed one by one.
  // The optimiser shows only the layout it keeps, so it takes every core.
  options.Threads = controls.Genetics_Check ? 1 : cores;
  options.Optimise.Seconds = controls_.OptimiseSeconds->Value();
  options.Optimise.Threads = cores;
  return options;
}

void TNestFm::Button3Click() { host_.StopButtonPressed = true; }

void TNestFm::Button4Click() {
  StopSort(engine_);
  controls_.Button4->setEnabled(false);
}

}  // namespace rirezod
