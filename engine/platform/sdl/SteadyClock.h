#pragma once

#include "platform/Clock.h"

namespace platform::sdl {

// The machine's steady clock in milliseconds. Waits sleep until shortly before the deadline and
// spin the rest, so the deadline holds to the millisecond without burning a core.
class SteadyClock : public Clock {
public:
    uint32_t Milliseconds() override;
    void WaitUntilElapsed(uint32_t since, uint32_t ms) override;
};

}  // namespace platform::sdl
