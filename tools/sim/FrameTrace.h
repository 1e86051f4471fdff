#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "RunTracker.h"

namespace sim {

// --trace: one JSON object per frame, one line each: the frame, the screen, the level, the
// ship's score, power, position and capture flags, the aliens counted alive and diving, the live
// enemy bullets by kind, the live particles and the falling bonuses.
class FrameTrace {
public:
    FrameTrace() = default;
    ~FrameTrace();
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;

    bool Open(const std::string& path, std::string& error);
    void Write(int64_t frame, Screen screen);
    // False when something could not be written.
    bool Close();

private:
    std::FILE* file = nullptr;
    bool failed = false;
};

// The trace line of the game as it stands.
std::string TraceLine(int64_t frame, Screen screen);

}  // namespace sim
