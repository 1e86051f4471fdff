/*
 * Plays the same 150 autopilot frames without and with a window and expects the same final state
 * from both.
 */
#include <gtest/gtest.h>

#include "SimFixture.h"

namespace {

TEST(WindowTest, AWatchedRunPlaysAsAHeadlessOne)
{
    const SimResult headless = RunSim({"--data", TestRouteData(), "--autopilot", "--frames", "150"});
    const SimResult watched = RunSim({"--data", TestRouteData(), "--autopilot", "--frames", "150", "--window"});
    ASSERT_EQ(watched.code, sim::exitOk) << watched.problem;
    EXPECT_EQ(watched.summary.stateHash, headless.summary.stateHash);
    // 150 * 0.014 * 0.9 is 1.89 seconds.
    EXPECT_GE(watched.summary.wallSeconds, 150 * 0.014 * 0.9) << "shown at the game's pace";
}

}  // namespace
