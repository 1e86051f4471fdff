#pragma once

#include <atomic>

#include "platform/Clock.h"

namespace platform::headless {

// A clock that moves only when told to: by the frame end's pacing wait, or by a test. Other
// threads (the virtual audio device) may read it while the main thread moves it.
class ManualClock : public Clock {
public:
    uint32_t Milliseconds() override { return now.load(); }
    void WaitUntilElapsed(uint32_t since, uint32_t ms) override;
    void Set(uint32_t ms) { now.store(ms); }
    void Advance(uint32_t ms) { now.fetch_add(ms); }

private:
    std::atomic<uint32_t> now{0};
};

}  // namespace platform::headless
