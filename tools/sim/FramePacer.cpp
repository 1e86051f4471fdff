/*
 * Sleeps until 14 ms after the previous wake-up, so a late frame shortens none that follow.
 */
#include "FramePacer.h"

#include <thread>

namespace sim {

namespace {

constexpr std::chrono::milliseconds kFrameTime{14};

}  // namespace

void FramePacer::WaitForNextFrame()
{
    std::this_thread::sleep_until(last + kFrameTime);
    last = std::chrono::steady_clock::now();
}

}  // namespace sim
