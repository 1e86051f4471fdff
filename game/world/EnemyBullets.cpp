/*
 * Runs the enemy bullets from spawn to end in a pool of records, where life above zero marks a
 * record in use. Each frame UpdateEnemyBullets moves a bullet, frees it once off the screen, tests
 * it against the ship and then the twin, and hands it to its kind's own motion and drawing; eggs
 * and spores can then be shot down. Angle is in radians for eggs and spores but in degrees for the
 * sprites that spin. DrawBulletShadows is a separate pass that reads the angle UpdateEgg keeps.
 */
#include "world/EnemyBullets.h"

#include <cmath>

#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "shell/SoundBank.h"
#include "world/Collisions.h"
#include "world/Playfield.h"
#include "world/WorldUpdate.h"

namespace {

// Where a bullet can hit, relative to its top-left.
struct BulletBox {
    float left;
    float top;
    float width;
    float height;
};

// Null for a kind outside the table and for the two that never hurt. The row is kind -
// bulletRound, so the rows must keep the order of the kind numbers, and the untested kinds need
// their zero rows to hold the place.
const BulletBox* BulletBoxOf(int32_t kind)
{
    static constexpr BulletBox boxes[] = {
        {1, 1, 11, 11},  // round
        {1, 1, 6, 7},    // small
        {1, 1, 22, 22},  // blade
        {1, 1, 15, 14},  // plasma
        {1, 1, 14, 16},  // star
        {1, 1, 9, 20},   // missile
        {1, 1, 6, 7},    // aimed
        {1, 1, 15, 24},  // egg
        {1, 1, 13, 13},  // spore
        {1, 1, 15, 15},  // bomb
        {0, 0, 0, 0},    // smoke ring: never tested
        {5, 5, 35, 37},  // fireball
        {0, 0, 0, 0},    // dim cloud: never tested
        {3, 3, 15, 18},  // boss shot
    };
    if (kind < bulletRound || kind > bulletBossShot || kind == bulletSmokeRing || kind == bulletDimCloud) {
        return nullptr;
    }
    return &boxes[kind - bulletRound];
}

HitBox BoxOf(const EnemyBullet& bullet, const BulletBox& box)
{
    // A fireball at (100, 200) gets the box from (105, 205) to (140, 242).
    const float left = bullet.x + box.left;
    const float top = bullet.y + box.top;
    return {left, top, left + box.width, top + box.height};
}

bool OffScreen(const EnemyBullet& bullet)
{
    // Tested on the top-left corner, with 10 pixels of grace on the left and none at the top: a
    // bullet spawned above the screen is lost unless its first move brings it in.
    return bullet.x < -10.0f || bullet.x > 800.0f || bullet.y < 0.0f || bullet.y > 600.0f;
}

void SpawnHitBurst(Playfield& playfield, const EnemyBullet& bullet)
{
    for (int i = 0; i < 6; ++i) {
        playfield.SpawnParticle(bullet.x + 3.0f, bullet.y + 3.0f, particleSpark);
        playfield.SpawnParticle(bullet.x + 3.0f, bullet.y + 3.0f, particleEmber);
    }
}

void HitShip(Playfield& playfield, PlayerShip& ship, EnemyBullet& bullet)
{
    bullet.life = 0.0f;
    if (ship.shieldTime == 0.0f) {
        ship.power -= bullet.damage;
        PlaySound(soundBank.mante);
        if (ship.power <= 0.0f) {
            ship.power = 0.0f;
        }
        SpawnHitBurst(playfield, bullet);
    } else {
        PlaySound(soundBank.simplealienhit);
        for (int i = 0; i < 6; ++i) {
            playfield.SpawnParticle(bullet.x + 3.0f, bullet.y + 3.0f, particleHitSpark);
        }
    }
}

// One hit costs the whole twin, whatever the bullet's damage and shield time.
void HitTwin(Playfield& playfield, PlayerShip& ship, EnemyBullet& bullet)
{
    bullet.life = 0.0f;
    ship.ExplodeShip(true);
    ship.LoseTwin();
    if (ship.power <= 0.0f) {
        ship.power = 0.0f;
    }
    SpawnHitBurst(playfield, bullet);
}

// Eggs, spores and the dim cloud are drawn with normal blending on the additive sheet.
void BlitNormal(Playfield& playfield, const sheet::Rect& source, float x, float y, float angle, float zoom,
                float alpha)
{
    if (playfield.sheet == nullptr) {
        return;
    }
    playfield.sheet->SetBlendMode(true);
    playfield.BlitSheet(source, x, y, angle, zoom, alpha);
    // Back to additive, which the sheet's other sprites expect to find set.
    playfield.sheet->SetBlendMode(false);
}

void BurstSpore(Playfield& playfield, EnemyBullet& bullet)
{
    PlaySound(soundBank.oeuf);
    for (int i = 0; i < 6; ++i) {
        playfield.SpawnParticle(bullet.x + 8.0f, bullet.y + 10.0f, particleEggFleck);
    }
    bullet.life = 0.0f;
}

void UpdateEgg(Playfield& playfield, EnemyBullet& bullet)
{
    bullet.angle += 0.1f;
    if (bullet.angle >= 6.28f) {
        bullet.angle = 0.0f;
    }
    // Swells between 1.0 and 1.25. DrawBulletShadows repeats this formula and the bob in the blit
    // below, so change them together or the shadow comes loose from its egg.
    const float zoom = (std::cos(bullet.angle) + 1.0f) / 8.0f + 1.0f;
    // At 0.1 a frame against a limit of 50, an egg hatches after about 500 updates.
    bullet.timer += 0.1f;
    if (bullet.timer > 50.0f) {
        SpawnHatchling(bullet.x, bullet.y);
        bullet.life = 0.0f;
        PlaySound(soundBank.oeuf);
        for (int i = 0; i < 6; ++i) {
            playfield.SpawnParticle(bullet.x + 8.0f, bullet.y + 10.0f, particleEggFleck);
        }
    }
    BlitNormal(playfield, sheet::egg, bullet.x, bullet.y + 2.0f * std::sin(bullet.angle), 0.0f, zoom, 1.0f);
}

void UpdateSpore(Playfield& playfield, const PlayerShip* ship, EnemyBullet& bullet)
{
    bullet.angle += 0.12f;
    if (bullet.angle >= 6.28f) {
        bullet.angle = 0.0f;
    }
    // Drifts towards the ship by 0.01 a frame up to 0.4 either way, about 40 updates from rest.
    // Without a ship it keeps the drift it has.
    if (ship != nullptr && ship->shipX > bullet.x) {
        bullet.vx += 0.01f;
        if (bullet.vx >= 0.4f) {
            bullet.vx = 0.4f;
        }
    }
    if (ship != nullptr && ship->shipX < bullet.x) {
        bullet.vx -= 0.01f;
        if (bullet.vx <= -0.4f) {
            bullet.vx = -0.4f;
        }
    }
    bullet.timer += 0.1f;
    if (bullet.timer > 150.0f) {
        BurstSpore(playfield, bullet);
    }
    // Replaces the speed given at spawn, which serves for the first move only. It swings between 0
    // and 0.2, so the spore sinks in pulses.
    bullet.vy = std::cos(bullet.angle) / 10.0f + 0.1f;
    playfield.BlitSheet(sheet::spore, bullet.x, bullet.y, 0.0f, std::cos(bullet.angle) * 0.2f + 1.2f, 1.0f);
}

void UpdateSmokeRing(Playfield& playfield, EnemyBullet& bullet)
{
    // Comes on top of the move in UpdateEnemyBullets, so a ring with vx 2 covers 4 pixels a frame.
    // Stars do the same.
    bullet.x += bullet.vx;
    bullet.y += bullet.vy;
    // Life is the ring's age and its zoom at once: from 1 it grows to 20 in about 190 updates, and
    // then the record is freed.
    bullet.life += 0.1f;
    if (bullet.life > 20.0f) {
        bullet.life = 0.0f;
        return;
    }
    bullet.angle += 7.0f;
    playfield.BlitSheet(sheet::smokeRing, bullet.x, bullet.y, bullet.angle, bullet.life, 0.2f);
}

void Blit(Playfield& playfield, const sheet::Rect& source, const EnemyBullet& bullet)
{
    if (playfield.sheet != nullptr) {
        playfield.sheet->BlitAlpha(static_cast<float>(source.left), static_cast<float>(source.top),
                                   static_cast<float>(source.right), static_cast<float>(source.bottom),
                                   TruncateToInt16(bullet.x), TruncateToInt16(bullet.y));
    }
}

// Each kind's own motion and drawing, after the hit test.
void RunKind(Playfield& playfield, const PlayerShip* ship, EnemyBullet& bullet)
{
    switch (bullet.kind) {
    case bulletRound: Blit(playfield, sheet::roundShot, bullet); break;
    case bulletSmall: Blit(playfield, sheet::smallShot, bullet); break;
    case bulletBlade:
        playfield.BlitSheet(sheet::spinningBlade, bullet.x, bullet.y, bullet.angle, 1.0f, 1.0f);
        bullet.angle += 12.0f;
        if (bullet.angle >= 360.0f) {
            bullet.angle = 0.0f;
        }
        break;
    case bulletPlasma: Blit(playfield, sheet::plasmaShot, bullet); break;
    case bulletStar:
        bullet.x += bullet.vx;
        bullet.y += bullet.vy;
        playfield.BlitSheet(sheet::starShot, bullet.x, bullet.y, bullet.angle, 1.0f, 1.0f);
        // A new star has angle 0, so its first turn gives -8 and resets to 360; from there it
        // counts down by 8.
        bullet.angle -= 8.0f;
        if (bullet.angle <= 0.0f) {
            bullet.angle = 360.0f;
        }
        break;
    case bulletMissile:
        playfield.SpawnSmokePuff(bullet.x + 6.0f, bullet.y + 4.0f);
        playfield.BlitSheet(sheet::enemyMissile, bullet.x, bullet.y, 0.0f, 1.0f, 1.0f, true);
        break;
    case bulletAimed: Blit(playfield, sheet::aimedShot, bullet); break;
    case bulletEgg: UpdateEgg(playfield, bullet); break;
    case bulletSpore: UpdateSpore(playfield, ship, bullet); break;
    case bulletBomb:
        // Falls faster by 0.1 a frame up to 4, about 40 updates from rest.
        bullet.vy += 0.1f;
        if (bullet.vy > 4.0f) {
            bullet.vy = 4.0f;
        }
        bullet.angle += 5.0f;
        if (bullet.angle > 360.0f) {
            bullet.angle = 0.0f;
        }
        playfield.BlitSheet(sheet::bomb, bullet.x, bullet.y, bullet.angle, 1.0f, 1.0f);
        break;
    case bulletSmokeRing: UpdateSmokeRing(playfield, bullet); break;
    case bulletFireball: playfield.DrawChargeOrb(bullet.x, bullet.y, 1.5f); break;
    case bulletDimCloud:
        // Life drives the fade: spawned at 1, the cloud is first drawn at alpha 0.9 / 3 = 0.3 and
        // is gone after about ten updates.
        bullet.life -= 0.1f;
        BlitNormal(playfield, sheet::dimCloud, bullet.x, bullet.y, 180.0f, 1.0f, bullet.life / 3.0f);
        break;
    case bulletBossShot:
        if (playfield.sheet != nullptr) {
            playfield.sheet->SetBlendMode(true);
            Blit(playfield, sheet::bossShot, bullet);
            playfield.sheet->SetBlendMode(false);
        }
        break;
    default: break;
    }
}

}  // namespace

float BulletDamage(int32_t kind)
{
    switch (kind) {
    case bulletStar: return 5.0f;
    case bulletMissile: return 6.0f;
    case bulletSpore:
    case bulletBomb: return 7.5f;
    case bulletFireball: return 15.0f;
    case bulletBossShot: return 10.0f;
    default: return 2.5f;
    }
}

// Takes the first free record; when all are in use, the bullet is silently not fired. The whole
// record is overwritten, so no timer carries over from its last use to make an egg hatch early.
void Playfield::SpawnEnemyBullet(float x, float y, float vx, float vy, int32_t kind)
{
    for (EnemyBullet& bullet : enemyBullets) {
        if (bullet.life > 0.0f) {
            continue;
        }
        bullet = EnemyBullet{x, y, vx, vy, 1.0f, 0.0f, kind, 0.0f, BulletDamage(kind)};
        return;
    }
}

void Playfield::UpdateEnemyBullets()
{
    PlayerShip* ship = session.playerShip.get();
    for (EnemyBullet& bullet : enemyBullets) {
        if (bullet.life <= 0.0f) {
            continue;
        }
        bullet.x += bullet.vx;
        bullet.y += bullet.vy;
        if (OffScreen(bullet)) {
            bullet.life = 0.0f;
            continue;
        }
        const bool harmless = bullet.kind == bulletSmokeRing || bullet.kind == bulletDimCloud;
        const BulletBox* box = BulletBoxOf(bullet.kind);
        // A kind with no row moves but is neither tested nor drawn. The harmless flag keeps rings
        // and clouds, whose box is null too, from being skipped here.
        if (!harmless && box == nullptr) {
            continue;
        }
        if (!harmless && ship != nullptr) {
            const HitBox hit = BoxOf(bullet, *box);
            // The ship is tested first: a bullet over both boxes hits the ship and leaves the twin
            // alone.
            if (BoxesOverlap(hit, ShipBox(ship->shipX, ship->shipY))) {
                HitShip(*this, *ship, bullet);
            } else if (ship->twinShip != 0 && BoxesOverlap(hit, TwinBox(ship->shipX, ship->shipY))) {
                HitTwin(*this, *ship, bullet);
            }
        }
        // A bullet that has just hit still comes through here with life 0 and is drawn one last
        // time.
        RunKind(*this, ship, bullet);
        // Follows the kind's own step, so an egg that hatched or hit the ship this frame has life
        // 0 and uses up no shot.
        if ((bullet.kind == bulletEgg || bullet.kind == bulletSpore) && ship != nullptr) {
            ship->ShootDownBullet(&bullet);
        }
    }
}

void Playfield::DrawBulletShadows()
{
    if (sheet == nullptr) {
        return;
    }
    for (const EnemyBullet& bullet : enemyBullets) {
        if (bullet.life <= 0.0f || bullet.kind != bulletEgg) {
            continue;
        }
        const float c = std::cos(bullet.angle);
        const float s = std::sin(bullet.angle);
        KGraphic::SetColor(0.0f, 0.0f, 0.0f, 0.2f);
        sheet->SetBlendMode(true);
        BlitSheet(sheet::eggShadow, bullet.x - 25.0f, 2.0f * s + bullet.y + 12.0f, 0.0f, (c + 1.0f) / 8.0f + 1.0f,
                  1.0f);
        sheet->SetBlendMode(false);
        // The colour belongs to KGraphic as a whole, not to this sheet, so white is put back
        // before anything else is drawn.
        KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void PlayerShip::ShootDownBullet(EnemyBullet* bullet)
{
    if (bullet == nullptr || bullet->life <= 0.0f || session.playfield == nullptr) {
        return;
    }
    // One box for eggs and spores alike, apart from the table above: at (100, 50) it runs from
    // (102, 52) to (112, 66).
    const HitBox target{bullet->x + 2.0f, bullet->y + 2.0f, bullet->x + 12.0f, bullet->y + 16.0f};
    const ShotIndex::Reach reach = ShotIndex::ReachOf(target);
    // MayTouch narrows the pool and the box test decides. The first hit ends the search, so one
    // bullet uses up one shot.
    const auto takeDown = [&](std::span<Shot> pool, ShotIndex::Pool which) {
        const bool flames = which == ShotIndex::flames;
        for (Shot& shot : ShotsOf(pool, shotIndex.MayTouch(which, reach))) {
            if (shot.live != 0 && BoxesOverlap(ShotBox(shot, flames), target)) {
                for (int i = 0; i < 6; ++i) {
                    session.playfield->SpawnParticle(bullet->x + 8.0f, bullet->y + 10.0f, particleEggFleck);
                }
                bullet->life = 0.0f;
                // The shot is spent whatever its pool, even a ray, which flies on after hitting an
                // alien, or a small shot with strength left.
                shot.live = 0;
                PlaySound(soundBank.oeuf);
                return true;
            }
        }
        return false;
    };
    // The && stops at the first pool that took the bullet down, so shots in the later pools stay
    // live.
    if (!takeDown(rayShots, ShotIndex::rays) && !takeDown(beamShots, ShotIndex::beams) &&
        !takeDown(flameShots, ShotIndex::flames)) {
        takeDown(smallShots, ShotIndex::smallShots);
    }
}
