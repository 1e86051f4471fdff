#pragma once

#include <chrono>

#include "platform/Clock.h"

namespace platform::sdl {

// The machine's steady clock in milliseconds. Waits sleep until shortly before the deadline and
// spin the rest, so the deadline holds to the millisecond without burning a core. How long
// before follows how late this machine's sleeps have been waking.
class SteadyClock : public Clock {
public:
    uint32_t Milliseconds() override;
    void WaitUntilElapsed(uint32_t since, uint32_t ms) override;

private:
    void FollowLateness(std::chrono::steady_clock::duration lateness);

    std::chrono::microseconds spinTime{500};
};

}  // namespace platform::sdl
