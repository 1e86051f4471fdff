#pragma once

#include <cstdint>

#include "FrameInput.h"
#include "InputTimeline.h"
#include "RunTracker.h"

namespace sim {

// Whoever plays the run: gives the input of each frame, knowing the screen the last one showed.
class Player {
public:
    virtual ~Player() = default;
    // The input of the frame with this 0-based number.
    virtual FrameInput InputFor(int64_t frame, Screen screen) = 0;
};

// Plays input decided beforehand: a script or a replay (or nothing at all, when it is empty).
class TimelinePlayer : public Player {
public:
    explicit TimelinePlayer(InputTimeline input) : timeline(std::move(input)) {}
    FrameInput InputFor(int64_t frame, Screen) override { return timeline.At(frame); }

private:
    InputTimeline timeline;
};

}  // namespace sim
