#pragma once

#include <array>
#include <cstdint>

struct Alien;
class PlayerShip;
class Playfield;

namespace sim {

class AlienMotion;

// How far ahead the autopilot looks, in frames.
inline constexpr int kHorizon = 32;

struct Box {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// Where the ship's top-left is at each coming frame (index 1..kHorizon; 0 is now).
using ShipPath = std::array<std::array<float, 2>, kHorizon + 1>;

// A plan's cost, in power the ship would lose (weighted less the further ahead), and when the
// first harm would come (0: none within the horizon).
struct PathCost {
    float harm = 0.0f;
    int firstHarm = 0;
};

// Everything that can hurt the ship in the coming frames, predicted from the game's state: the
// enemy bullets along their tracks, the aliens' bodies along their current motion, and the
// vertical rays that cover a column of the screen (laser rays, the boss's trunk lasers, and the
// tractor beam, which pulls a ship in wherever it is below it).
class ThreatMap {
public:
    static constexpr int kMaxMovers = 600;
    static constexpr int kMaxColumns = 64;

    void Gather(const PlayerShip& ship, const Playfield& playfield, const AlienMotion& motion);

    // The cost of the ship (and its twin) following the path. Stops counting once the cost
    // passes the budget, so a bad plan is given up early.
    PathCost Cost(const ShipPath& path, float budget) const;

    // Whether a ship whose top-left is at x stands in a ray now or soon (within ~5 seconds),
    // whatever its height: the autopilot keeps its goal out of such columns.
    bool InDangerousColumn(float x) const;
    // Nothing within reach: any plan is as safe as any other.
    bool Calm() const { return moverCount == 0 && columnCount == 0; }

private:
    // A bullet or alien body: its box at each coming frame.
    struct Mover {
        std::array<Box, kHorizon + 1> at;
        Box swept;           // all of them together
        float harm = 0.0f;   // power a touch takes
        bool once = false;   // a bullet is gone after its first hit; a body hurts every frame
    };
    // A ray from top down to the bottom of the screen over [left, right], from frame `from` on.
    struct Column {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        int from = 0;
        int until = 0;
        float harm = 0.0f;  // per frame
    };

    void GatherBullets(const Playfield& playfield);
    void GatherAliens(const AlienMotion& motion);
    void GatherAlien(const Alien& alien, const AlienMotion& motion);
    void GatherRays(const Alien& alien);
    void AddColumn(const Column& column);
    bool Reachable(Mover& mover) const;

    Box reach;           // where the ship can be within the horizon
    float shieldLeft = 0.0f;  // frames the current shield still holds
    bool twin = false;
    std::array<Mover, kMaxMovers> movers;
    int moverCount = 0;
    std::array<Column, kMaxColumns> columns;
    int columnCount = 0;
};

}  // namespace sim
