#include "platform/sdl/SteadyClock.h"

#include <chrono>
#include <thread>

namespace platform::sdl {

namespace {

using std::chrono::steady_clock;

// The millisecond counter ticks at the start of each millisecond, so a wake-up up to a
// millisecond late still reads the deadline. Sleeping to a little before it and spinning the
// rest keeps the spin to a fraction of a millisecond, where spinning the last 2 ms took about a
// seventh of a core at 71 frames a second.
constexpr auto SpinTime = std::chrono::microseconds(150);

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
    std::this_thread::sleep_until(deadline - SpinTime);
    while (steady_clock::now() < deadline)
        std::this_thread::yield();
}

}  // namespace platform::sdl
