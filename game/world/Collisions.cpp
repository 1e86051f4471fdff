#include "world/Collisions.h"

#include "player/PlayerShip.h"
#include "player/PlayerShots.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "shell/SoundBank.h"
#include "world/Playfield.h"

bool RectsOverlap(float left1, float top1, float right1, float bottom1, float left2, float top2,
                  float right2, float bottom2)
{
    return !(top1 > bottom2 || bottom1 < top2 || left1 > right2 || right1 < left2);
}

bool BoxesOverlap(const HitBox& a, const HitBox& b)
{
    return RectsOverlap(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

HitBox AlienBox(const Alien& alien)
{
    return {alien.x + alien.hitInsetLeft, alien.y + alien.hitInsetTop,
            alien.x + alien.width - alien.hitInsetRight, alien.y + alien.height - alien.hitInsetBottom};
}

HitBox ShipBox(float shipX, float shipY)
{
    return {shipX + 10.0f, shipY + 10.0f, shipX + 36.0f, shipY + 60.0f};
}

HitBox TwinBox(float shipX, float shipY)
{
    return {shipX + 53.0f, shipY + 10.0f, shipX + 78.0f, shipY + 60.0f};
}

HitBox ShotBox(const Shot& shot, bool flame)
{
    const float inset = flame ? 2.0f : 0.0f;
    return {shot.x + inset, shot.y + inset, shot.x + shot.width - 2.0f, shot.y + shot.height - 2.0f};
}

namespace {

// The captured ship's carrier dies at the first touch of any shot, and the captured ship flies
// back to the player.
void ApplyCaptorRule(PlayerShip& ship, Alien& alien, Shot& shot)
{
    if (alien.kind == 2 && alien.specialFlag == 1) {
        ship.rescueActive = 1;
        ship.shipHeld = 1;
        alien.hitPoints = 0.0f;
        shot.live = 0;
    }
}

void SpawnAtCentre(Playfield& playfield, const Alien& alien, int count, int32_t kind)
{
    for (int i = 0; i < count; ++i) {
        playfield.SpawnParticle(alien.x + alien.width / 2.0f, alien.y + alien.height / 2.0f, kind);
    }
}

void SpawnAt(Playfield& playfield, float x, float y, int count, int32_t kind)
{
    for (int i = 0; i < count; ++i) {
        playfield.SpawnParticle(x, y, kind);
    }
}

}  // namespace

void PlayerShip::CollideWithAlien(Alien* alien)
{
    if (alien == nullptr || alien->active == 0 || session.playfield == nullptr) {
        return;
    }
    if (alien->kind == 22 && alien->pulse < 1.0f) {
        return;
    }
    Playfield& playfield = *session.playfield;
    const HitBox alienBox = AlienBox(*alien);
    // True when the alien died of it (it may still come back, while the ship is destroyed).
    const auto hurt = [&](float damage) {
        alien->hitPoints -= damage;
        if (alien->hitPoints > 0.0f) {
            return false;
        }
        alien->active = 0;
        DestroyAlien(alien);
        return true;
    };

    if (power > 0.0f && alien->pulse >= 0.6f && alien->kind != 2) {
        if (BoxesOverlap(ShipBox(shipX, shipY), alienBox)) {
            hurt(1.0f);
            power -= shieldTime != 0.0f ? 0.04f : 0.6f;
            if (power <= 0.0f) {
                power = 0.0f;
            }
        } else if (twinShip != 0 && BoxesOverlap(TwinBox(shipX, shipY), alienBox)) {
            hurt(1.0f);
            LoseTwin();
            ExplodeShip(true);
        }
    }

    for (Shot& shot : rayShots) {
        if (alien->active == 0) {
            return;
        }
        if (shot.live != 0 && BoxesOverlap(ShotBox(shot, false), alienBox)) {
            alien->hitPoints -= shot.damage;
            SpawnAtCentre(playfield, *alien, 2, particleHitSpark);
            ApplyCaptorRule(*this, *alien, shot);
            hurt(0.0f);
        }
    }
    for (Shot& shot : beamShots) {
        if (alien->active == 0) {
            return;
        }
        if (shot.live != 0 && BoxesOverlap(ShotBox(shot, false), alienBox)) {
            if (alien->kind == 2) {
                shot.live = 0;
            }
            alien->hitPoints -= shot.damage;
            SpawnAtCentre(playfield, *alien, 2, particleHitSpark);
            ApplyCaptorRule(*this, *alien, shot);
            hurt(0.0f);
        }
    }
    for (Shot& shot : flameShots) {
        if (alien->active == 0) {
            return;
        }
        if (shot.live != 0 && BoxesOverlap(ShotBox(shot, true), alienBox)) {
            ApplyCaptorRule(*this, *alien, shot);
            shot.live = 0;
            PlaySound(soundBank.fireballhit);
            SpawnAt(playfield, shot.x + 6.0f, shot.y - 2.0f, 11, particleFlameTongue);
            hurt(shot.damage);
        }
    }
    for (Shot& shot : smallShots) {
        if (alien->active == 0) {
            return;
        }
        if (shot.live == 0 || !BoxesOverlap(ShotBox(shot, false), alienBox)) {
            continue;
        }
        shot.strength -= 1.0f;
        if (shot.strength <= 0.0f) {
            shot.live = 0;
        }
        ApplyCaptorRule(*this, *alien, shot);
        if (hurt(shot.damage)) {
            continue;
        }
        if (shot.srcX1 == static_cast<float>(sheet::missileShot.left)) {
            SpawnAt(playfield, shot.x + 8.0f, shot.y + 8.0f, 4, particleHitSpark);
        } else {
            SpawnAt(playfield, shot.x, shot.y, 3, particleSpark);
        }
        PlaySound(soundBank.simplealienhit);
    }
}
