#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace platform::win32 {

// The performance counter in milliseconds. The system timer runs at 1 ms while the clock lives,
// so a wait can sleep until shortly before its deadline and spin only the last stretch.
class PerformanceClock : public Clock {
public:
    PerformanceClock();
    ~PerformanceClock() override;
    PerformanceClock(const PerformanceClock&) = delete;
    PerformanceClock& operator=(const PerformanceClock&) = delete;

    uint32_t Milliseconds() override;
    void WaitUntilElapsed(uint32_t since, uint32_t ms) override;

private:
    int64_t frequency = 0;
    bool timerRaised = false;
};

}  // namespace platform::win32
