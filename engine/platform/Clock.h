#pragma once

#include <cstdint>

namespace platform {

// The millisecond clock behind KSystem::GetMilliseconds. Only differences and the raw value as a
// seed are used, so its origin is arbitrary and it may wrap.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Milliseconds() = 0;
    // Returns once Milliseconds() - since >= ms in unsigned arithmetic. The steady clock sleeps and
    // then spins to hit the deadline to the millisecond; the manual clock just moves forward.
    virtual void WaitUntilElapsed(uint32_t since, uint32_t ms) = 0;
};

}  // namespace platform
