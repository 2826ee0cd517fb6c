// The batch command's host: progress as a bar on standard error, messages as
// lines of text; "Stop" is an interrupt (Ctrl-C) when the command listens for one.
#pragma once

#include <atomic>
#include <ostream>
#include <string>
#include <utility>

#include "model/NestHost.h"

namespace rirezod {

class TConsoleHost : public TNestHost {
 public:
  /// Writes to `err`, without a progress bar until SetProgressShown.
  explicit TConsoleHost(std::ostream& err) : err_(err) {}

  /// Draw the progress bar from now on (when the stream is a terminal and
  /// --quiet was not given) or not.
  void SetProgressShown(bool shown) { showProgress_ = shown; }

  void ProgressChanged(int position) override;
  /// "Stop" from now on whenever `flag` is set; none for never.
  void SetStopFlag(const std::atomic<bool>* flag) { stopFlag_ = flag; }

  bool StopRequested() override { return stopFlag_ != nullptr && stopFlag_->load(); }
  void ShapePlaced(int /*shape*/) override {}
  /// One line per message; carriage returns become line breaks. The subject,
  /// when set, comes first, followed by ": ".
  void ShowMessage(const std::string& text) override;

  /// What the following messages are about (the input, while it is read);
  /// empty for none.
  void SetMessageSubject(std::string subject) { subject_ = std::move(subject); }

  /// Removes the progress bar from the terminal's line, if one is drawn.
  void EndProgress();
  /// Messages shown so far.
  [[nodiscard]] int MessageCount() const { return messages_; }

 private:
  std::ostream& err_;
  bool showProgress_ = false;
  bool barDrawn_ = false;
  int shownPosition_ = -1;
  int messages_ = 0;
  std::string subject_;
  const std::atomic<bool>* stopFlag_ = nullptr;
};

/// True when standard error is a terminal.
[[nodiscard]] bool StandardErrorIsTerminal();

}  // namespace rirezod
