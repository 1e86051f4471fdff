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

void SpawnAt(float x, float y, int count, int32_t kind)
{
    for (int i = 0; i < count; ++i) {
        session.playfield->SpawnParticle(x, y, kind);
    }
}

void SpawnAtCentre(const Alien& alien, int count, int32_t kind)
{
    SpawnAt(alien.x + alien.width / 2.0f, alien.y + alien.height / 2.0f, count, kind);
}

// One alien against the ship and its shots: the hit points it loses, and its death.
class AlienHits {
public:
    AlienHits(PlayerShip& ship, Alien& alien)
        : ship(ship), alien(alien), box(AlienBox(alien)), reach(ShotIndex::ReachOf(box))
    {
    }

    void BodyContact();
    // Each pool has its own way with a hit; the visit ends once the alien is dead.
    void Rays();
    void Beams();
    void Flames();
    void SmallShots();

private:
    // The shots of the pool that may touch the alien, in index order.
    ShotsOf Near(std::span<Shot> shots, ShotIndex::Pool pool) const
    {
        return {shots, ship.shotIndex.MayTouch(pool, reach)};
    }
    bool Touches(const Shot& shot, bool flame) const
    {
        return shot.live != 0 && BoxesOverlap(ShotBox(shot, flame), box);
    }

    // True when the alien died of it (it may still come back, while the ship is destroyed).
    bool Hurt(float damage)
    {
        alien.hitPoints -= damage;
        if (alien.hitPoints > 0.0f) {
            return false;
        }
        alien.active = 0;
        ship.DestroyAlien(&alien);
        return true;
    }

    PlayerShip& ship;
    Alien& alien;
    HitBox box;
    ShotIndex::Reach reach;
};

void AlienHits::BodyContact()
{
    if (BoxesOverlap(ShipBox(ship.shipX, ship.shipY), box)) {
        Hurt(1.0f);
        ship.power -= ship.shieldTime != 0.0f ? 0.04f : 0.6f;
        if (ship.power <= 0.0f) {
            ship.power = 0.0f;
        }
    } else if (ship.twinShip != 0 && BoxesOverlap(TwinBox(ship.shipX, ship.shipY), box)) {
        Hurt(1.0f);
        ship.LoseTwin();
        ship.ExplodeShip(true);
    }
}

// Rays go on flying after a hit.
void AlienHits::Rays()
{
    for (Shot& shot : Near(ship.rayShots, ShotIndex::rays)) {
        if (alien.active == 0) {
            return;
        }
        if (Touches(shot, false)) {
            alien.hitPoints -= shot.damage;
            SpawnAtCentre(alien, 2, particleHitSpark);
            ApplyCaptorRule(ship, alien, shot);
            Hurt(0.0f);
        }
    }
}

// Beams go on flying too, except through the beam alien.
void AlienHits::Beams()
{
    for (Shot& shot : Near(ship.beamShots, ShotIndex::beams)) {
        if (alien.active == 0) {
            return;
        }
        if (Touches(shot, false)) {
            if (alien.kind == 2) {
                shot.live = 0;
            }
            alien.hitPoints -= shot.damage;
            SpawnAtCentre(alien, 2, particleHitSpark);
            ApplyCaptorRule(ship, alien, shot);
            Hurt(0.0f);
        }
    }
}

void AlienHits::Flames()
{
    for (Shot& shot : Near(ship.flameShots, ShotIndex::flames)) {
        if (alien.active == 0) {
            return;
        }
        if (Touches(shot, true)) {
            ApplyCaptorRule(ship, alien, shot);
            shot.live = 0;
            PlaySound(soundBank.fireballhit);
            SpawnAt(shot.x + 6.0f, shot.y - 2.0f, 11, particleFlameTongue);
            Hurt(shot.damage);
        }
    }
}

// A small shot is used up by as many hits as its strength.
void AlienHits::SmallShots()
{
    for (Shot& shot : Near(ship.smallShots, ShotIndex::smallShots)) {
        if (alien.active == 0) {
            return;
        }
        if (!Touches(shot, false)) {
            continue;
        }
        shot.strength -= 1.0f;
        if (shot.strength <= 0.0f) {
            shot.live = 0;
        }
        ApplyCaptorRule(ship, alien, shot);
        if (Hurt(shot.damage)) {
            continue;
        }
        if (shot.srcX1 == static_cast<float>(sheet::missileShot.left)) {
            SpawnAt(shot.x + 8.0f, shot.y + 8.0f, 4, particleHitSpark);
        } else {
            SpawnAt(shot.x, shot.y, 3, particleSpark);
        }
        PlaySound(soundBank.simplealienhit);
    }
}

}  // namespace

void PlayerShip::CollideWithAlien(Alien* alien)
{
    if (alien == nullptr || alien->active == 0 || session.playfield == nullptr) {
        return;
    }
    // The boss cannot be touched while it fades in.
    if (alien->kind == 22 && alien->pulse < 1.0f) {
        return;
    }
    AlienHits hits(*this, *alien);
    // A dying ship, a faded alien and the beam alien pass through the ship.
    if (power > 0.0f && alien->pulse >= 0.6f && alien->kind != 2) {
        hits.BodyContact();
    }
    hits.Rays();
    hits.Beams();
    hits.Flames();
    hits.SmallShots();
}
