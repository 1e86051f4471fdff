#include <gtest/gtest.h>

#include "platform/sdl/SteadyClock.h"

namespace {

struct WaitCase {
    uint32_t alreadyElapsed;  // how long before the call the wait began
    uint32_t ms;
};

// The frame limiter counts on the wait never ending before the counter has moved on by the
// full amount, wherever in the current millisecond it starts.
TEST(SteadyClock, WaitEndsOnceTheCounterHasMovedOnByTheWholeWait)
{
    const WaitCase cases[] = {{0, 14}, {0, 1}, {3, 14}, {13, 14}, {0, 5}};
    platform::sdl::SteadyClock clock;
    for (const WaitCase& c : cases) {
        for (int start = 0; start < 4; ++start) {
            const uint32_t since = clock.Milliseconds() - c.alreadyElapsed;
            clock.WaitUntilElapsed(since, c.ms);
            EXPECT_GE(clock.Milliseconds() - since, c.ms) << c.alreadyElapsed << " + " << c.ms;
        }
    }
}

TEST(SteadyClock, AWaitAlreadyOverReturnsAtOnce)
{
    platform::sdl::SteadyClock clock;
    const uint32_t before = clock.Milliseconds();
    clock.WaitUntilElapsed(before - 20, 14);
    // Were it to wait the 14 ms from now instead, the counter would have moved on by 14.
    EXPECT_LT(clock.Milliseconds() - before, 14u);
}

}  // namespace
