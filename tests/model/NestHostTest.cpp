/*
 * Checks how the engine talks to its host: ShowProgress turns a fraction into a percentage, keeps
 * it in state.ProgressPosition and reports changes, while ShouldStop combines the host's stop
 * request with the engine's own error flag.
 */
#include "model/NestHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TestSupport.h"

namespace rirezod {
namespace {

TEST(ShowProgress, CallsTheHostOnlyWhenThePercentageChanges) {
  TNestEngineState state;
  test::TRecordingHost host;
  ShowProgress(state, host, 0.001);  // 0 %, what the bar shows already
  ShowProgress(state, host, 0.125);
  ShowProgress(state, host, 0.129);  // still 12 %
  ShowProgress(state, host, 0.5);
  ShowProgress(state, host, 1.0);
  ShowProgress(state, host, 1.0);
  ShowProgress(state, host, 1.5);  // 150 differs from the 100 shown: the bar stays full
  // Fractions of a percent are cut, not rounded; the second 100 comes from 1.5, not from the
  // repeated 1.0.
  EXPECT_EQ(host.progress, (std::vector<int>{12, 50, 100, 100}));
  EXPECT_EQ(state.ProgressPosition, 100);
}

class TThrowingHost : public test::TRecordingHost {
 public:
  void ProgressChanged(int) override { throw std::runtime_error("handler failed"); }
};

TEST(ShowProgress, SwallowsErrorsOfTheHost) {
  TNestEngineState state;
  TThrowingHost host;
  EXPECT_NO_THROW(ShowProgress(state, host, 0.3));
  // The position is stored even though the handler threw.
  EXPECT_EQ(state.ProgressPosition, 30);
}

TEST(ShouldStop, FollowsStopAndInternalError) {
  TNestEngineState state;
  test::TRecordingHost host;
  EXPECT_FALSE(ShouldStop(state, host));
  host.stopPressed = true;
  EXPECT_TRUE(ShouldStop(state, host));
  // Cleared so that NestError alone has to cause the stop.
  host.stopPressed = false;
  state.NestError = true;
  EXPECT_TRUE(ShouldStop(state, host));
}

}  // namespace
}  // namespace rirezod
