// The core's only link to whoever runs it: the window, the batch command or a
// test. No stage of the core calls a user interface directly.
#pragma once

#include <string>

#include "model/NestTypesAndVars.h"

namespace rirezod {

class TNestHost {
 public:
  virtual ~TNestHost() = default;

  /// The progress bar now shows `position` (0..100). The window processes its
  /// pending events here; this is how "Stop" reaches a run.
  virtual void ProgressChanged(int position) = 0;
  /// The user pressed "Stop".
  [[nodiscard]] virtual bool StopRequested() = 0;
  /// Shape `shape` has just been placed and stamped into its sheet.
  virtual void ShapePlaced(int shape) = 0;
  /// A message the user must see (the window shows it in a box). Lines are
  /// separated by carriage returns.
  virtual void ShowMessage(const std::string& text) = 0;
  /// The run is about to sort out placement orders: its parameters ask for it
  /// and no container turned it off. The window shows "Stop sort" until the
  /// run ends; other hosts have nothing to show.
  virtual void SortOutStarting() {}
};

/// Sets the progress bar to `position` and lets the host process its events,
/// whether or not the position changed. Errors raised by the host are swallowed.
void SetProgressPosition(TNestEngineState& state, TNestHost& host, int position);

/// Shows `fraction` (0..1) as a whole percentage. The host is called only when
/// the percentage differs from what the bar shows, so long loops stay cheap;
/// 100 or more shows 100. Errors raised by the host are swallowed.
void ShowProgress(TNestEngineState& state, TNestHost& host, double fraction);

/// True when the user pressed "Stop" or an internal error stopped the placement.
[[nodiscard]] bool ShouldStop(const TNestEngineState& state, TNestHost& host);

}  // namespace rirezod
