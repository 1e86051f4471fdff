#include "world/AlienFire.h"

#include <cmath>

#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/Heading.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "shell/SoundBank.h"
#include "world/EnemyBullets.h"
#include "world/Playfield.h"

namespace {

constexpr int32_t kRestingState = 1;
constexpr int32_t kDivingState = 2;
constexpr int32_t kSpecialState = 3;

// The sideways spread of a shot. It is drawn on every call, whether or not the alien fires, so
// the random sequence does not depend on which kinds are on the field.
float DrawSpread()
{
    return static_cast<float>(Random(100) - 50) / 22.0f;
}

// Fire rarity: a shot comes when a draw below rate / divisor hits one value.
bool RandomHits(int32_t divisor, int32_t value)
{
    return Random(session.effectiveFireRate / divisor) == value;
}

void Spawn(float x, float y, float vx, float vy, int32_t kind)
{
    session.playfield->SpawnEnemyBullet(x, y, vx, vy, kind);
}

// Turrets aim only at a ship well below them, so the aim never divides by a small number.
void FireTurret(const Alien& alien, const PlayerShip& ship)
{
    if (alien.y > 450.0f || !RandomHits(4, 1)) {
        return;
    }
    const float dy = ship.shipY - alien.y;
    if (dy <= 80.0f) {
        return;
    }
    PlaySound(soundBank.flyshot);
    Spawn(alien.x + 6.0f, alien.y + 6.0f, 2.0f * (ship.shipX - alien.x) / dy, 2.0f, bulletAimed);
}

void FireStraight(const Alien& alien, float spread, float speed)
{
    if (Random(session.effectiveFireRate) != 10) {
        return;
    }
    PlaySound(soundBank.laserguntiny2);
    Spawn(alien.x + 6.0f, alien.y + 6.0f, spread, speed, bulletSmall);
}

void ReleaseSpore(const Alien& alien)
{
    if (!RandomHits(6, 1)) {
        return;
    }
    PlaySoundIfSilent(soundBank.eyegloup);
    Spawn(alien.x + 10.0f, alien.y + 30.0f, 0.0f, 0.0f, bulletSpore);
}

// Eggs come one at a time: callers lay one only while the last one's sound is over.
void LayEgg(const Alien& alien, float spread)
{
    PlaySound(soundBank.oeuf);
    Spawn(alien.x + 20.0f, alien.y + 40.0f, spread / 2.0f, 0.5f, bulletEgg);
}

// At rest the two launchers fire straight down, one of them at random; on the move the alien
// throws aimed shots, which fall at least 1.8 pixels a frame.
void FireMissileVolley(const Alien& alien, const PlayerShip& ship)
{
    if (alien.state == kRestingState) {
        PlaySound(soundBank.missile);
        const bool left = Random(2) == 1;
        const float missileX = alien.x + (left ? 5.0f : 40.0f);
        const float flameX = alien.x + (left ? -20.0f : 15.0f);
        Spawn(missileX, alien.y + 36.0f, 0.0f, 2.9f, bulletMissile);
        session.playfield->SpawnExhaustFlame(flameX, alien.y + 5.0f, 0.0f, flameLong);
        return;
    }
    PlaySound(soundBank.firewolf);
    float vy = (alien.y - ship.shipY) / 150.0f;
    if (static_cast<double>(vy) < 1.8) {
        vy = 1.8f;
    }
    Spawn(alien.x + 15.0f, alien.y + 30.0f, (ship.shipX - alien.x) / 150.0f, vy, bulletStar);
}

void FireFan(const Alien& alien)
{
    if (Random(session.effectiveFireRate) / 5 != 1 || alien.state == kSpecialState) {
        return;
    }
    PlaySound(soundBank.laserguntiny2);
    const float x = alien.x + 30.0f;
    const float y = alien.y + 30.0f;
    Spawn(x, y, 0.0f, 2.2f, bulletAimed);
    Spawn(x, y, -1.0f, 1.8f, bulletAimed);
    Spawn(x, y, 1.0f, 1.8f, bulletAimed);
}

// The ghost kind: it fades into a faint pulsing alien and tints the screen red, which makes
// every alien fire three times as often until it is shot.
void FadeIntoGhost(Alien& alien, PlayerShip& ship)
{
    if (alien.freeFlight != 1 || Random(session.effectiveFireRate) / 2 != 10) {
        return;
    }
    ship.brightnessStep = -0.01f;
    PlaySound(soundBank.teleport);
    session.playfield->SpawnParticle(alien.x - 15.0f, alien.y - 15.0f, particleTeleportFlash);
    alien.kind = 19;
    alien.firstFrame = alien.lastFrame = alien.frame = 26;
    alien.frameDelay = 500;
    alien.pulse = 0.15f;
    alien.pulseStep = 0.002f;
}

// A bomb thrown upwards, then, independently, now and then an egg.
void FireBombAndEgg(const Alien& alien, float spread)
{
    if (alien.y > 410.0f) {
        return;
    }
    if (RandomHits(9, 1)) {
        PlaySoundIfSilent(soundBank.laserguntiny2);
        Spawn(alien.x + 20.0f, alien.y + 40.0f, spread / 2.0f, -4.0f, bulletBomb);
    }
    if (RandomHits(4, 5) && !IsSoundPlaying(soundBank.oeuf)) {
        LayEgg(alien, spread);
    }
}

// The sight is a broad translucent line along the alien's heading, green when it points within
// 6 degrees of the ship.
void DrawLaserSight(const Alien& alien, bool onTarget)
{
    const float g = alien.heading / 57.295776f + 3.141592f;
    const float originX = alien.x + 28.0f;
    const float originY = alien.y + 30.0f;
    const float c = onTarget ? 0.2f : 0.7f;
    KGraphic::SetLineWidth(16.0f);
    KGraphic::DrawLine(originX + 20.0f * std::sin(g), originY + 20.0f * std::cos(g), originX + 800.0f * std::sin(g),
                       originY + 800.0f * std::cos(g), c, 1.0f, c, 0.15f);
    KGraphic::SetLineWidth(1.0f);
}

// Diving, the laser alien sights the ship and calls down one lightning strike per dive (its
// charge stays up until it is back in the formation); otherwise it fires plain shots.
void FireLaserAlien(Alien& alien, const PlayerShip& ship)
{
    if (alien.state == kDivingState && alien.pathPos > 10.0f) {
        const auto toShip = static_cast<float>(HeadingFromDirection(alien.x - ship.shipX, alien.y - ship.shipY));
        const bool onTarget = std::fabs(toShip - alien.heading) <= 6.0f;
        if (onTarget) {
            if (alien.pulse <= 0.0f) {
                PlaySound(soundBank.firesnake);
                session.playfield->SpawnLightning();
            }
            alien.pulse += 0.1f;
        }
        DrawLaserSight(alien, onTarget);
        return;
    }
    if (RandomHits(10, 1)) {
        PlaySound(soundBank.laserguntiny2);
        Spawn(alien.x + alien.width / 2.0f - 5.0f, alien.y + alien.height / 2.0f - 5.0f, 0.0f, 3.0f, bulletPlasma);
    }
}

}  // namespace

void FireAlienWeapons(Alien* alien)
{
    PlayerShip* ship = session.playerShip.get();
    // Nobody fires while the ship is held.
    if (alien == nullptr || ship == nullptr || session.playfield == nullptr || ship->shipHeld != 0) {
        return;
    }
    const float spread = DrawSpread();
    switch (alien->kind) {
    case 3: case 17: FireTurret(*alien, *ship); break;
    case 4: case 14: case 15: FireStraight(*alien, spread, 2.0f); break;
    case 6: ReleaseSpore(*alien); break;
    case 7:
        if (!IsSoundPlaying(soundBank.oeuf) && Random(20) == 1) {
            LayEgg(*alien, spread);
        }
        break;
    case 9: RandomValue(); break;
    case 10: FireLaserAlien(*alien, *ship); break;
    case 11: case 13: FireStraight(*alien, spread, 2.5f); break;
    case 12:
        if (RandomHits(4, 1)) {
            FireMissileVolley(*alien, *ship);
        }
        break;
    case 16: FireFan(*alien); break;
    case 18: FadeIntoGhost(*alien, *ship); break;
    case 20: FireBombAndEgg(*alien, spread); break;
    case 21:
        if (RandomHits(6, 1)) {
            FireMissileVolley(*alien, *ship);
        }
        break;
    default: break;
    }
}
