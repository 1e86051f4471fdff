#include "world/Tentacles.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "graphics/KGraphic.h"
#include "player/ControlBindings.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "world/Playfield.h"
#include "world/WorldCounters.h"
#include "world/WorldUpdate.h"

namespace {

constexpr double kGrowthPerFrame = 0.05;
constexpr double kDrainPerFrame = 0.1;
constexpr double kBlobStep = 0.015;
constexpr float kLoudest = 50.0f;

void SetVolumeOf(const Sound& sound, float volume)
{
    SetSoundVolume(sound, TruncateToInt32(volume));
}

// Lowers a volume by one point; it never sinks below -1, so it comes back quickly.
void FadeDown(float& volume, const Sound& sound)
{
    volume -= 1.0f;
    if (volume >= 0.0f) {
        SetVolumeOf(sound, volume);
    } else {
        volume = -1.0f;
    }
}

void TakeTarget(Tentacle& tentacle)
{
    tentacle.target = FindTargetAlien();
    if (tentacle.target != nullptr) {
        tentacle.target->skipTarget = 1;
    }
}

bool IsOffScreen(const Alien& alien)
{
    return alien.x < 0.0f || alien.y < 0.0f || alien.x > 800.0f || alien.y > 600.0f;
}

// Where the tentacle ends this frame; lets go of a target that has left the screen or died.
KVector2 EndPoint(Tentacle& tentacle)
{
    Alien* target = tentacle.target;
    if (target == nullptr) {
        return {tentacle.endX, tentacle.endY};
    }
    if (IsOffScreen(*target)) {
        tentacle.endX = target->x;
        tentacle.endY = target->y;
        target->skipTarget = 0;
        tentacle.target = nullptr;
        return {tentacle.endX, tentacle.endY};
    }
    const KVector2 end{target->x + (target->width - 20.0f) / 2.0f, target->y + (target->height - 20.0f) / 2.0f};
    if (target->active == 0) {
        tentacle.target = nullptr;
    }
    return end;
}

void DrawTentacle(Tentacle& tentacle, const KVector2& root, const Playfield& playfield)
{
    tentacle.phase += tentacle.phaseSpeed;
    if (tentacle.phase > 6.28) {
        tentacle.phase = 0.0;
    }
    const KVector2 wander{tentacle.wanderX + 32.0 * std::sin(tentacle.phase),
                          tentacle.wanderY + 32.0 * std::cos(tentacle.phase)};
    const KVector2 end = EndPoint(tentacle);
    for (double t = 0.0; t <= tentacle.intensity; t += kBlobStep) {
        KVector2 point;
        KSystem::CubicBezier(&point, root, end, root, wander, t);
        playfield.BlitSheet(sheet::tentacleBlob, static_cast<float>(point.x), static_cast<float>(point.y), 0.0f,
                            1.0f, 0.3f);
    }
}

// The pump falls silent, two points a frame, once at most one tentacle is busy.
void FadePumpWhenIdle(std::span<const Tentacle> used)
{
    const auto idle =
        std::ranges::count_if(used, [](const Tentacle& t) { return t.target == nullptr || t.intensity == 0.0; });
    if (idle >= static_cast<std::ptrdiff_t>(used.size()) - 1) {
        FadeDown(world.pumpVolume, soundBank.pump);
        FadeDown(world.pumpVolume, soundBank.pump);
    }
}

// Fire released: every tentacle lets go at once and shrinks; a retracted one picks its next
// target and wander point.
void RetractAll(const PlayerShip& ship, std::span<Tentacle> used)
{
    FadeDown(world.octopusVolume, soundBank.octopus);
    for (Tentacle& tentacle : used) {
        tentacle.intensity -= kGrowthPerFrame;
        if (tentacle.target != nullptr) {
            tentacle.target->skipTarget = 0;
        }
        if (tentacle.intensity <= 0.0) {
            tentacle.intensity = 0.0;
            tentacle.wanderX = static_cast<double>(Random(625) + 5);
            tentacle.wanderY = static_cast<double>(Random(455) + 5);
            tentacle.endX = ship.shipX + 10.0f;
            tentacle.endY = ship.shipY + 10.0f;
            TakeTarget(tentacle);
        }
    }
}

// A full tentacle drains its target, 0.1 hit point a frame. An alien that has already died this
// frame (under another tentacle, a shot or a bomb) is left alone, so its death pays out once.
void Drain(PlayerShip& ship, Alien& target)
{
    if (target.active == 0) {
        return;
    }
    if (world.pumpVolume < kLoudest) {
        world.pumpVolume += 1.0f;
        SetVolumeOf(soundBank.pump, world.pumpVolume);
    }
    session.playfield->SpawnParticle(target.x + target.width / 2.0f, target.y + target.height / 2.0f,
                                     particleDrainSpark);
    target.hitPoints -= static_cast<float>(kDrainPerFrame);
    if (target.hitPoints <= 0.0f) {
        if (target.kind == 2 && target.specialFlag == 1) {
            ship.rescueActive = 1;
            ship.shipHeld = 1;
        }
        target.active = 0;
        ship.DestroyAlien(&target);
    }
}

// Fire held: tentacles with a target grow toward it and drain it once full; the others shrink
// and look for one.
void ReachAndDrain(PlayerShip& ship, std::span<Tentacle> used)
{
    world.octopusVolume += 1.0f;
    if (world.octopusVolume < kLoudest) {
        SetVolumeOf(soundBank.octopus, world.octopusVolume);
    } else {
        world.octopusVolume = kLoudest;
    }
    for (Tentacle& tentacle : used) {
        if (tentacle.target == nullptr) {
            tentacle.intensity -= kGrowthPerFrame;
            if (tentacle.intensity <= 0.0) {
                tentacle.intensity = 0.0;
                tentacle.wanderX = static_cast<double>(Random(620) + 5);
                tentacle.wanderY = static_cast<double>(Random(450) + 5);
                TakeTarget(tentacle);
            }
            continue;
        }
        tentacle.intensity += kGrowthPerFrame;
        if (tentacle.intensity >= 1.0) {
            tentacle.intensity = 1.0;
            Drain(ship, *tentacle.target);
        }
    }
}

}  // namespace

Tentacle ResetTentacle()
{
    Tentacle tentacle;
    tentacle.phaseSpeed = static_cast<double>(Random(150) + 2) / 1000.0;
    tentacle.wanderX = static_cast<double>(Random(620) + 5);
    tentacle.wanderY = static_cast<double>(Random(450) + 5);
    return tentacle;
}

void PlayerShip::FireTentacles()
{
    bool fire = false;
    if (tentaclesOn != 0) {
        fire = IsActionDown(Action::Fire);
    }
    UpdateTentacles(fire);
}

void PlayerShip::UpdateTentacles(bool fire)
{
    if (session.playfield == nullptr) {
        return;
    }
    const int32_t n = std::clamp(kTentaclesPerShip * shipCount, 0, kTentacleSlots);
    const std::span<Tentacle> used = std::span(tentacles).first(static_cast<std::size_t>(n));
    FadePumpWhenIdle(used);
    if (fire) {
        ReachAndDrain(*this, used);
    } else {
        RetractAll(*this, used);
    }
    for (int32_t i = 0; i < n; ++i) {
        Tentacle& tentacle = tentacles[static_cast<std::size_t>(i)];
        if (tentacle.intensity > 0.0) {
            const KVector2 root{shipX + (i < kTentaclesPerShip ? 14.0f : 55.0f), shipY + 16.0f};
            DrawTentacle(tentacle, root, *session.playfield);
        }
    }
}
