#pragma once

#include "platform/Clock.h"

namespace platform::headless {

// A clock that moves only when told to: by the frame end's pacing wait, or by a test.
class ManualClock : public Clock {
public:
    uint32_t Milliseconds() override { return now; }
    void WaitUntilElapsed(uint32_t since, uint32_t ms) override;
    void Set(uint32_t ms) { now = ms; }
    void Advance(uint32_t ms) { now += ms; }

private:
    uint32_t now = 0;
};

}  // namespace platform::headless
