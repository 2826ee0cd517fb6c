#include "model/NestHost.h"

#include <cmath>
#include <cstdint>

namespace rirezod {

void SetProgressPosition(TNestEngineState& state, TNestHost& host, int position) {
  state.ProgressPosition = position;
  try {
    host.ProgressChanged(position);
  } catch (...) {
    // A failing event handler must not end the load or the run that reports.
  }
}

void ShowProgress(TNestEngineState& state, TNestHost& host, double fraction) {
  const double scaled = std::trunc(fraction * 100);
  // Callers pass fractions of 0..1; keep any other value inside the 64-bit range.
  const double limit = 9.0e18;
  const std::int64_t p = std::isnan(scaled) ? 0
                         : static_cast<std::int64_t>(scaled < -limit ? -limit
                                                     : scaled > limit ? limit
                                                                      : scaled);
  if (p == state.ProgressPosition) return;
  SetProgressPosition(state, host, p >= 100 ? 100 : p <= 0 ? 0 : static_cast<int>(p));
}

bool ShouldStop(const TNestEngineState& state, TNestHost& host) {
  return host.StopRequested() || state.NestError;
}

}  // namespace rirezod
