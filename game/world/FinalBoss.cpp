#include "world/FinalBoss.h"

#include "player/PlayerShip.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "shell/SoundBank.h"
#include "world/Waves.h"
#include "world/WorldCounters.h"

namespace {

constexpr int32_t kEntryPhase = 1000;
constexpr float kSweepHeight = 20.0f;

// The boss trumpets and sinks into view, untouchable, while the screen turns red.
void Enter(Alien& boss, PlayerShip& ship)
{
    boss.hitPoints = boss.maxHitPoints;
    world.bossBounceCount = 0.0f;
    world.bossShotCounter = 0;
    if (!IsSoundPlaying(soundBank.elephant) && ship.brightness == 1.0f) {
        PlaySound(soundBank.elephant);
        ship.brightnessStep = -0.01f;
    }
    boss.y += boss.vy;
    if (ship.brightness <= 0.5f) {
        ship.brightnessStep = 0.02f;
    }
    if (boss.y >= kSweepHeight) {
        boss.y = kSweepHeight;
        boss.vx = 4.0f;
        boss.vy = 0.0f;
        ship.brightnessStep = 0.02f;
    }
}

}  // namespace

void UpdateFinalBoss(Alien& boss)
{
    if (boss.actionTimer == kEntryPhase && boss.y < kSweepHeight) {
        Enter(boss, *session.playerShip);
    }
}

void DrawFinalBoss(Alien& boss)
{
    session.livingAliens += 50;
    DrawAlien(boss, boss.drawAngle, boss.pulse);
}
