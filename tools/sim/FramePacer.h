#pragma once

#include <chrono>

namespace sim {

// Holds frames the game's 14 ms apart in real time, for runs that are watched or heard.
class FramePacer {
public:
    // Sleeps until 14 ms have passed since the previous call returned.
    void WaitForNextFrame();

private:
    std::chrono::steady_clock::time_point last{};
};

}  // namespace sim
