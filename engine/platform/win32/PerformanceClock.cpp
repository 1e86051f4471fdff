#include "platform/win32/PerformanceClock.h"

#include <windows.h>
#include <mmsystem.h>

namespace platform::win32 {

namespace {

// Sleep(1) may take up to two ticks of a 1 ms timer: closer to the deadline the wait spins.
constexpr uint32_t SpinMs = 2;

}  // namespace

PerformanceClock::PerformanceClock()
{
    LARGE_INTEGER ticksPerSecond{};
    if (QueryPerformanceFrequency(&ticksPerSecond))
        frequency = ticksPerSecond.QuadPart;
    timerRaised = timeBeginPeriod(1) == TIMERR_NOERROR;
}

PerformanceClock::~PerformanceClock()
{
    if (timerRaised)
        timeEndPeriod(1);
}

uint32_t PerformanceClock::Milliseconds()
{
    LARGE_INTEGER counter{};
    if (frequency <= 0 || !QueryPerformanceCounter(&counter))
        return timeGetTime();
    // Whole seconds and the rest apart, so the product cannot overflow however long the machine runs.
    const int64_t seconds = counter.QuadPart / frequency;
    const int64_t rest = counter.QuadPart % frequency;
    return static_cast<uint32_t>(seconds * 1000 + rest * 1000 / frequency);
}

void PerformanceClock::WaitUntilElapsed(uint32_t since, uint32_t ms)
{
    for (uint32_t elapsed = Milliseconds() - since; elapsed < ms; elapsed = Milliseconds() - since) {
        if (ms - elapsed > SpinMs)
            Sleep(1);
        else
            SwitchToThread();
    }
}

}  // namespace platform::win32
