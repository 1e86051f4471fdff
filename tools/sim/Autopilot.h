#pragma once

#include <cstdint>

#include "AlienMotion.h"
#include "AutopilotHandicap.h"
#include "Player.h"
#include "ThreatMap.h"

class PlayerShip;
struct Alien;

namespace sim {

// Plays like a competent player from the game's own state: keeps out of the bullets' tracks, the
// rays and the tractor beam, stands under the alien it can hit best and fires all the time,
// raises the shield when a hit cannot be dodged, fetches falling bonuses, and continues at the
// game-over screen. It moves the mouse, at most 8 pixels a frame, as a quick hand would.
class Autopilot : public Player {
public:
    explicit Autopilot(AutopilotHandicap weakness = {}) : handicap(weakness) {}
    FrameInput InputFor(int64_t frame, Screen screen) override;

private:
    struct Goal {
        float x = 0.0f;  // the ship's top-left
        float y = 0.0f;
    };
    struct Move {
        float dx = 0.0f;
        float dy = 0.0f;
        int frames = 0;  // then it stands still
        float cost = 0.0f;
        PathCost harm;
    };

    FrameInput Play(int64_t frame);
    FrameInput AtGameOver();
    Goal ChooseGoal(const PlayerShip& ship);
    float SafeColumnNear(float x, float rightmost) const;
    bool ChooseBonus(const PlayerShip& ship, Goal& goal) const;
    const Alien* ChooseTarget(const PlayerShip& ship);
    Move ChooseMove(const PlayerShip& ship, const Goal& goal) const;
    void Evaluate(const PlayerShip& ship, const Goal& goal, Move& move, float budget) const;
    Move Decide(const PlayerShip& ship, int64_t frame);
    FrameInput Steer(const PlayerShip& ship, const Move& move) const;

    AutopilotHandicap handicap;
    Move decision;  // the last one, followed until the next
    int64_t decidedAt = 0;

    ThreatMap threats;
    AlienMotion motion;
    FrameInput last;
    Screen lastScreen = Screen::menu;
    int64_t framesOnScreen = 0;
    const Alien* target = nullptr;
};

}  // namespace sim
