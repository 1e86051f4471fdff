#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "world/Collisions.h"
#include "world/Playfield.h"

namespace sim {

namespace {

constexpr float kShipWidth = 46.0f;
constexpr float kShipCentre = 23.0f;      // from the ship's left edge to its guns' middle
constexpr float kPreferredY = 440.0f;      // low on the screen: the most time to see bullets come
constexpr float kShotSpeed = 6.5f;         // pixels a frame, about, for the aim's lead
constexpr float kGoalWeight = 0.012f;      // power the autopilot would give for a pixel nearer its goal
constexpr float kEdgeMargin = 40.0f;       // closer to a side leaves less room to dodge
constexpr float kEdgeWeight = 0.004f;
// Above the formation nothing can be hit, and a pilot that hides up there while the eggs hatch
// never ends the level: dodging upwards is fine, staying there costs.
constexpr float kHighestStay = 300.0f;
constexpr float kHeightWeight = 0.03f;
constexpr int64_t kGameOverPause = 40;     // frames at the game-over screen before continuing
constexpr float kCaptorPreference = 400.0f;  // in pixels of aiming

constexpr std::array<float, 5> kStepsX = {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f};
constexpr std::array<float, 3> kStepsY = {-6.0f, 0.0f, 6.0f};
constexpr std::array<int, 3> kDurations = {3, 10, kHorizon};

float RightmostX(const PlayerShip& ship)
{
    return 800.0f - kShipWidth - (ship.twinShip != 0 ? PlayerShip::kTwinOffset : 0.0f);
}

bool FixedHeight(const PlayerShip& ship)
{
    return ship.route == 2;
}

// Aliens the ship's shots can hurt, on screen and above it.
bool Shootable(const Alien& alien, const PlayerShip& ship)
{
    if (alien.active == 0 || alien.kind <= 1 || (alien.kind == 22 && alien.pulse < 1.0f)) {
        return false;
    }
    if (alien.kind == 2 && alien.modeFlag == 1) {
        return false;  // it cannot die while its beam is out
    }
    const float centreX = alien.x + alien.width / 2.0f;
    return centreX > 0.0f && centreX < 800.0f && alien.y + alien.height > 0.0f && alien.y < ship.shipY - 30.0f;
}

template <typename Visit>
void ForEachAlien(Visit visit)
{
    for (const Alien& alien : levelModel.carryLayer.aliens) {
        visit(alien);
    }
    const int layers = std::clamp<int>(levelModel.layerCount, 0, kLayersPerLevel);
    for (int i = 0; i < layers; ++i) {
        for (const Alien& alien : levelModel.levelData.layers[i].aliens) {
            visit(alien);
        }
    }
}

bool IsNoMove(float dx, float dy)
{
    return dx == 0.0f && dy == 0.0f;
}

}  // namespace

FrameInput Autopilot::InputFor(int64_t frame, Screen screen)
{
    framesOnScreen = screen == lastScreen ? framesOnScreen + 1 : 0;
    lastScreen = screen;
    FrameInput input = last;
    input.keys = 0;
    switch (screen) {
    case Screen::session: input = Play(frame); break;
    case Screen::gameOver: input = AtGameOver(); break;
    case Screen::pause: input.keys = framesOnScreen == 0 ? keyP : 0; break;  // it never pauses itself
    case Screen::congratulations:
    case Screen::menu: break;
    }
    last = input;
    return input;
}

FrameInput Autopilot::AtGameOver()
{
    FrameInput input = last;
    input.keys = framesOnScreen >= kGameOverPause ? keyMouseButton : 0;
    target = nullptr;
    return input;
}

FrameInput Autopilot::Play(int64_t frame)
{
    motion.Observe();
    const PlayerShip* ship = session.playerShip.get();
    FrameInput input = last;
    input.keys = 0;
    // A ship that blows up, hangs in a beam or flies back freed takes no input.
    if (ship == nullptr || ship->power <= 0.0f || ship->shipAngle != 0.0f ||
        (ship->rescueActive != 0 && ship->shipHeld != 0)) {
        return input;
    }
    const Move move = Decide(*ship, frame);
    input = Steer(*ship, move);
    // Fire is counted on the press, so tapping every other frame shoots as fast as the shot
    // allowance lets; the tentacles reach out only while fire is held.
    const bool fire = ship->tentaclesOn != 0 || frame % 2 == 0;
    input.keys = fire ? keyMouseButton : 0;
    if (move.harm.harm > 0.0f && move.harm.firstHarm <= 2) {
        input.keys |= keyX;
    }
    return input;
}

// A slow player follows its last decision until it looks again, then stands still once that move
// has run its course.
Autopilot::Move Autopilot::Decide(const PlayerShip& ship, int64_t frame)
{
    const int64_t since = frame - decidedAt;
    if (since > 0 && since < handicap.reactionFrames) {
        Move followed = decision;
        if (since >= followed.frames) {
            followed.dx = 0.0f;
            followed.dy = 0.0f;
        }
        return followed;
    }
    threats.Gather(ship, *session.playfield, motion);
    decision = ChooseMove(ship, ChooseGoal(ship));
    decidedAt = frame;
    return decision;
}

Autopilot::Goal Autopilot::ChooseGoal(const PlayerShip& ship)
{
    Goal goal{ship.shipX, FixedHeight(ship) ? ship.shipY : kPreferredY};
    if (!ChooseBonus(ship, goal)) {
        const Alien* aim = ChooseTarget(ship);
        if (aim != nullptr) {
            const AlienMotion::Velocity velocity = motion.Of(*aim);
            const float flight = std::max(0.0f, ship.shipY - aim->y) / kShotSpeed;
            goal.x = aim->x + aim->width / 2.0f + velocity.x * std::min(flight, 40.0f) - kShipCentre;
        } else {
            goal.x = 400.0f - kShipCentre;
        }
    }
    goal.x = SafeColumnNear(std::clamp(goal.x, 0.0f, RightmostX(ship)), RightmostX(ship));
    return goal;
}

// Never wait under a ray or a beam: the nearest column out of their reach.
float Autopilot::SafeColumnNear(float x, float rightmost) const
{
    for (float offset = 0.0f; offset < 800.0f; offset += 12.0f) {
        for (const float candidate : {x - offset, x + offset}) {
            if (candidate >= 0.0f && candidate <= rightmost && !threats.InDangerousColumn(candidate)) {
                return candidate;
            }
        }
    }
    return x;
}

bool Autopilot::ChooseBonus(const PlayerShip& ship, Goal& goal) const
{
    const Playfield& playfield = *session.playfield;
    float nearest = std::numeric_limits<float>::max();
    for (const BonusItem& item : playfield.bonusItems) {
        if (item.alive <= 0.0f || item.kind < 0 || item.kind >= kBonusPictureSlots) {
            continue;
        }
        const KGraphic* picture = playfield.bonusPictures[item.kind].get();
        const float width = picture != nullptr ? picture->GetWidth() : 20.0f;
        const float centre = item.x + width / 2.0f;
        // It falls 2 pixels a frame: can the ship be under it before it passes?
        const float framesLeft = (ship.shipY + 60.0f - item.y) / 2.0f;
        const float distance = std::fabs(centre - (ship.shipX + kShipCentre));
        if (framesLeft > 0.0f && distance / 8.0f < framesLeft && distance < nearest) {
            nearest = distance;
            goal.x = centre - kShipCentre;
        }
    }
    return nearest < std::numeric_limits<float>::max();
}

const Alien* Autopilot::ChooseTarget(const PlayerShip& ship)
{
    const float shipCentre = ship.shipX + kShipCentre;
    const auto score = [&](const Alien& alien) {
        // Near in x is quick to aim at; low on the screen is both closer and more dangerous. The
        // captor that carries a captured ship dies at the first hit and gives it back as a twin.
        const float centre = alien.x + alien.width / 2.0f;
        const float captor = alien.kind == 2 && alien.specialFlag == 1 ? kCaptorPreference : 0.0f;
        return std::fabs(centre - shipCentre) - 0.4f * alien.y + 0.05f * alien.hitPoints - captor;
    };
    const Alien* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    bool keepOld = false;
    ForEachAlien([&](const Alien& alien) {
        if (!Shootable(alien, ship)) {
            return;
        }
        const float value = score(alien);
        if (value < bestScore) {
            bestScore = value;
            best = &alien;
        }
        keepOld |= &alien == target;
    });
    // Switching targets costs the shots already on their way: keep the old one unless another is
    // clearly better.
    if (keepOld && best != target && score(*target) < bestScore + 80.0f) {
        best = target;
    }
    target = best;
    return target;
}

void Autopilot::Evaluate(const PlayerShip& ship, const Goal& goal, Move& move, float budget) const
{
    ShipPath path;
    const float right = RightmostX(ship);
    for (int t = 0; t <= kHorizon; ++t) {
        const float moving = static_cast<float>(std::min(t, move.frames));
        path[t][0] = std::clamp(ship.shipX + move.dx * moving, 0.0f, right);
        path[t][1] = FixedHeight(ship) ? ship.shipY : std::clamp(ship.shipY + move.dy * moving, 0.0f, PlayerShip::kLowestShipY);
    }
    const auto away = [&](int t) {
        return std::fabs(path[t][0] - goal.x) + 0.5f * std::fabs(path[t][1] - goal.y);
    };
    const float end = path[kHorizon][0];
    const float edge = std::max(0.0f, kEdgeMargin - end) + std::max(0.0f, end - (right - kEdgeMargin));
    const float high = std::max(0.0f, kHighestStay - path[kHorizon][1]);
    const float place = kGoalWeight * (away(kHorizon) + 0.5f * away(8)) + kEdgeWeight * edge + kHeightWeight * high;
    move.harm = threats.Cost(path, budget - place);
    move.cost = move.harm.harm + place;
}

Autopilot::Move Autopilot::ChooseMove(const PlayerShip& ship, const Goal& goal) const
{
    Move best;
    best.cost = std::numeric_limits<float>::max();
    const auto consider = [&](Move move) {
        Evaluate(ship, goal, move, best.cost);
        if (move.cost < best.cost) {
            best = move;
        }
    };
    // Straight for the goal first: it sets the budget that the other moves must beat.
    const float hand = handicap.handSpeed;
    const float fastestX = 8.0f * hand;
    const float fastestY = 6.0f * hand;
    const float toX = std::clamp(goal.x - ship.shipX, -fastestX, fastestX);
    const float toY = FixedHeight(ship) ? 0.0f : std::clamp(goal.y - ship.shipY, -fastestY, fastestY);
    const float span = std::max(std::fabs(goal.x - ship.shipX) / fastestX, std::fabs(goal.y - ship.shipY) / fastestY);
    consider({toX, toY, std::max(1, static_cast<int>(std::ceil(span))), 0.0f, {}});
    if (threats.Calm()) {
        return best;
    }
    for (const float stepX : kStepsX) {
        for (const float stepY : kStepsY) {
            const float dx = stepX * hand;
            const float dy = stepY * hand;
            if (FixedHeight(ship) && dy != 0.0f) {
                continue;
            }
            for (const int frames : kDurations) {
                if (!IsNoMove(dx, dy) || frames == kHorizon) {
                    consider({dx, dy, frames, 0.0f, {}});
                }
            }
        }
    }
    return best;
}

FrameInput Autopilot::Steer(const PlayerShip& ship, const Move& move) const
{
    FrameInput input = last;
    if (IsNoMove(move.dx, move.dy)) {
        return input;  // the ship stays where it is while the mouse stays
    }
    input.mouseX = static_cast<int32_t>(std::lround(ship.shipX + move.dx));
    input.mouseY = static_cast<int32_t>(std::lround(FixedHeight(ship) ? ship.shipY : ship.shipY + move.dy));
    if (input.mouseX == last.mouseX && input.mouseY == last.mouseY) {
        input.mouseX += move.dx > 0.0f ? 1 : -1;  // the game moves the ship only when the mouse moves
    }
    return input;
}

}  // namespace sim
