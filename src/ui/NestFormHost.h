// The window as the host of a run and of the reader: progress on the
// window's progress bar with the pending events processed (this is how
// "Stop", "Stop sort", repaints, pan and zoom reach a running job), each
// placed shape drawn into the result view, messages in boxes.
#pragma once

#include <string>

#include "model/NestHost.h"

class QProgressBar;
class QPushButton;

namespace rirezod {

class TPreviewViews;
class TPrompts;

class TNestFmHost : public TNestHost {
 public:
  /// The window's progress bar, its "Stop sort" button, its previews and its
  /// prompts; all must outlive the host.
  TNestFmHost(QProgressBar* progressBar, QPushButton* stopSortButton, TPreviewViews& views,
              TPrompts* prompts)
      : progressBar_(progressBar), stopSortButton_(stopSortButton), views_(views), prompts_(prompts) {}

  void ProgressChanged(int position) override;
  bool StopRequested() override { return StopButtonPressed; }
  void ShapePlaced(int shape) override;
  void ShowMessage(const std::string& text) override;
  void SortOutStarting() override;

  /// Set by "Stop" (and by closing the window during a run), cleared at the
  /// start of each run.
  bool StopButtonPressed = false;

 private:
  QProgressBar* progressBar_;
  QPushButton* stopSortButton_;
  TPreviewViews& views_;
  TPrompts* prompts_;
};

}  // namespace rirezod
