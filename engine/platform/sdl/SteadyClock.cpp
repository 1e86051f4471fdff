#include "platform/sdl/SteadyClock.h"

#include <algorithm>
#include <thread>

namespace platform::sdl {

namespace {

using std::chrono::microseconds;
using std::chrono::steady_clock;

// On a quiet machine a sleep wakes some tens of microseconds late; on a busy one, milliseconds.
// The spin covers the lateness seen lately plus this much, within these bounds (spinning the
// last 2 ms takes about a seventh of a core at 71 frames a second).
constexpr microseconds SpinMargin{100};
constexpr microseconds ShortestSpin{100};
constexpr microseconds LongestSpin{2000};
// Punctual wake-ups shorten the spin by this fraction of the difference; a late one widens it at once.
constexpr int NarrowingSteps = 16;

uint32_t CounterAt(steady_clock::time_point when)
{
    const auto sinceOrigin = when.time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceOrigin).count());
}

}  // namespace

uint32_t SteadyClock::Milliseconds()
{
    return CounterAt(steady_clock::now());
}

void SteadyClock::WaitUntilElapsed(uint32_t since, uint32_t ms)
{
    const steady_clock::time_point now = steady_clock::now();
    const uint32_t elapsed = CounterAt(now) - since;
    if (elapsed >= ms)
        return;
    // The instant the counter reads since + ms: the start of the current millisecond, plus what
    // is left to wait.
    const auto thisMillisecond = std::chrono::floor<std::chrono::milliseconds>(now.time_since_epoch());
    const steady_clock::time_point deadline{thisMillisecond + std::chrono::milliseconds(ms - elapsed)};
    const steady_clock::time_point wake = deadline - spinTime;
    if (wake > now) {
        std::this_thread::sleep_until(wake);
        FollowLateness(steady_clock::now() - wake);
    }
    while (steady_clock::now() < deadline)
        std::this_thread::yield();
}

void SteadyClock::FollowLateness(steady_clock::duration lateness)
{
    const microseconds wanted =
        std::clamp(std::chrono::duration_cast<microseconds>(lateness) + SpinMargin, ShortestSpin, LongestSpin);
    if (wanted > spinTime)
        spinTime = wanted;
    else
        spinTime -= (spinTime - wanted) / NarrowingSteps;
}

}  // namespace platform::sdl
