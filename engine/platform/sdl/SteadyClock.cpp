#include "platform/sdl/SteadyClock.h"

#include <chrono>
#include <thread>

namespace platform::sdl {

namespace {

// Sleeps can overshoot by a fraction of a millisecond; this much is left to the spin.
constexpr uint32_t SpinMs = 2;

}  // namespace

uint32_t SteadyClock::Milliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SteadyClock::WaitUntilElapsed(uint32_t since, uint32_t ms)
{
    for (;;) {
        const uint32_t elapsed = Milliseconds() - since;
        if (elapsed >= ms)
            return;
        const uint32_t remaining = ms - elapsed;
        if (remaining > SpinMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(remaining - SpinMs));
        else
            std::this_thread::yield();
    }
}

}  // namespace platform::sdl
