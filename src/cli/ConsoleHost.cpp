/*
 * Draws progress as a bar redrawn in place on one line and prints messages below one another; the
 * bar is erased before a message, and the next progress report draws it again.
 */
#include "cli/ConsoleHost.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace rirezod {
namespace {

constexpr int kBarWidth = 40;

}  // namespace

void TConsoleHost::ProgressChanged(int position) {
  // The reader's finishing pass reports every shape; draw only what changes.
  if (!showProgress_ || position == shownPosition_) return;
  shownPosition_ = position;
  // Rounds down, so 99 fills 39 of the 40 cells; position must stay within 0 to 100 or a repeat
  // count turns negative.
  const int filled = position * kBarWidth / 100;
  err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') << "] " << position << "%"
       << std::flush;
  barDrawn_ = true;
}

void TConsoleHost::ShowMessage(const std::string& text) {
  EndProgress();
  std::string line = subject_.empty() ? text : subject_ + ": " + text;
  for (char& c : line) c = c == '\r' ? '\n' : c;
  err_ << line << '\n' << std::flush;
  ++messages_;
}

void TConsoleHost::EndProgress() {
  if (!barDrawn_) return;
  // Blanks 48 columns, enough for the longest bar: 40 cells, two brackets, a space and "100%" make
  // 47.
  err_ << '\r' << std::string(kBarWidth + 8, ' ') << '\r' << std::flush;
  barDrawn_ = false;
  shownPosition_ = -1;
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(fileno(stderr)) != 0;
#endif
}

}  // namespace rirezod
