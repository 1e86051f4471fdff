/*
 * Waits by jumping the clock forward, without sleeping.
 */
#include "platform/headless/ManualClock.h"

namespace platform::headless {

void ManualClock::WaitUntilElapsed(uint32_t since, uint32_t ms)
{
    // Unsigned subtraction keeps the elapsed time right when the counter wraps.
    if (now.load() - since < ms)
        now.store(since + ms);
}

}  // namespace platform::headless
