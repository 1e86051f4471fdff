#include "platform/headless/ManualClock.h"

namespace platform::headless {

void ManualClock::WaitUntilElapsed(uint32_t since, uint32_t ms)
{
    if (now - since < ms)
        now = since + ms;
}

}  // namespace platform::headless
