#pragma once

#include <array>

struct Alien;

namespace sim {

// How each alien moved in the last frame, from its position then and now: the autopilot
// extends that motion to foresee where it will be.
class AlienMotion {
public:
    struct Velocity {
        float x = 0.0f;
        float y = 0.0f;
    };

    // Once per frame: takes the aliens' new positions.
    void Observe();
    // The last frame's motion of an alien of the level or the carry-over layer.
    Velocity Of(const Alien& alien) const;

private:
    struct Track {
        float x = 0.0f;
        float y = 0.0f;
        bool seen = false;
        Velocity velocity;
    };
    static constexpr int kSlots = 33 * 32;  // every layer and the carry-over layer

    static int SlotOf(const Alien& alien);
    std::array<Track, kSlots> tracks{};
};

}  // namespace sim
