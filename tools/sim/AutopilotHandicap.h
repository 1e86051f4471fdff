#pragma once

namespace sim {

// A weaker hand, for measuring how hard a level is: a player who looks at the field only every
// few frames and follows the last decision meanwhile, and whose hand moves slower. The default is
// the full autopilot.
struct AutopilotHandicap {
    int reactionFrames = 1;  // a fresh decision every this many frames
    float handSpeed = 1.0f;  // the share of the full step the hand moves in a frame
};

}  // namespace sim
