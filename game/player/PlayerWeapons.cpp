/*
 * Turns a press of fire into shots in the four pools, then moves, retires and draws them each
 * frame. FireWeapon picks the routine for the current weapon, and the firing routines ask
 * AllowsShot or count free slots before they spawn. UpdateShots recounts liveShots after moving,
 * and that count governs the firing that follows until the next update.
 */
#include <algorithm>

#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/Truncate.h"
#include "shell/SoundBank.h"

// Firing the current weapon into the shot pools, and the shots' flight and drawing.

namespace {

constexpr float kFlameAcceleration = 0.2f;
constexpr float kCentreFlameSpeed = -8.5f;
constexpr float kSideFlameSpeed = -7.0f;
constexpr float kBeamSpeed = -6.0f;

template <typename Pool>
int32_t CountLive(const Pool& pool)
{
    return static_cast<int32_t>(std::ranges::count_if(pool, [](const Shot& shot) { return shot.live != 0; }));
}

void MoveShot(Shot& shot)
{
    shot.x += shot.vx;
    shot.y += shot.vy;
    if (ShotOffScreen(shot)) {
        shot.live = 0;
    }
}

// The ship, and the twin 41 pixels to its right when there is one.
template <typename Fire>
void ForEachShip(const PlayerShip& ship, Fire fire)
{
    fire(ship.shipX);
    if (ship.twinShip != 0) {
        fire(ship.shipX + PlayerShip::kTwinOffset);
    }
}

// A press that the allowance or a full pool refuses is silent.
void SoundIfFired(bool fired, const Sound& sound)
{
    if (fired) {
        PlaySound(sound);
    }
}

void DrawPool(KGraphic& picture, std::span<const Shot> pool)
{
    for (const Shot& shot : pool) {
        if (shot.live != 0) {
            picture.BlitAlpha(shot.srcX1, shot.srcY1, shot.srcX2, shot.srcY2, TruncateToInt16(shot.x),
                              TruncateToInt16(shot.y));
        }
    }
}

}  // namespace

// The allowance: the small shots alive (counted from 1) may reach the weapon's limit for each
// ship, and one more.
bool PlayerShip::AllowsShot() const
{
    // With a limit of 4 and one ship, three live small shots give 4 <= 4 and pass, while four give
    // 5 and are refused. liveShots does not change during a press, so a volley is allowed or
    // refused as a whole.
    return liveShots <= maxShots * shipCount;
}

void PlayerShip::FireWeapon()
{
    // A weapon number outside 0 to 4 fires nothing.
    switch (weapon) {
    case 0: FireNeedlesOrBolts(ShotKind::needle); break;
    case 1: FireNeedlesOrBolts(ShotKind::bolt); break;
    case 2: FireFlames(); break;
    case 3: FireMissile(); break;
    case 4: FireRaysAndBeams(); break;
    default: break;
    }
}

void PlayerShip::FireNeedlesOrBolts(ShotKind kind)
{
    struct Gun {
        float dx, dy, vx;
        int32_t sideGunsNeeded;
    };
    // The last column is the sideGuns level a gun needs: level 0 fires two shots, level 1 four and
    // level 2 six. The side pairs start at the same points and differ only in how fast they
    // spread.
    static constexpr Gun guns[] = {
        {13, 5, 0, 0}, {27, 5, 0, 0}, {2, 26, -1, 1}, {38, 26, 1, 1}, {2, 26, -2, 2}, {38, 26, 2, 2},
    };
    bool fired = false;
    ForEachShip(*this, [&](float shipLeft) {
        for (const Gun& gun : guns) {
            if (sideGuns >= gun.sideGunsNeeded && AllowsShot()) {
                // One success among the spawns is enough for the sound, and |= still evaluates
                // each spawn after it.
                fired |= SpawnShot(smallShots, kind, shipLeft + gun.dx, shipY + gun.dy, gun.vx, -6.0f) != nullptr;
            }
        }
    });
    SoundIfFired(fired, kind == ShotKind::needle ? soundBank.shot : soundBank.tir2);
}

void PlayerShip::FireMissile()
{
    bool fired = false;
    ForEachShip(*this, [&](float shipLeft) {
        if (AllowsShot()) {
            fired |= SpawnShot(smallShots, ShotKind::missile, shipLeft + 10.0f, shipY - 5.0f, 0.0f, -8.0f) != nullptr;
        }
    });
    SoundIfFired(fired, soundBank.worm);
}

void PlayerShip::FireFlames()
{
    if (liveShots <= maxShots) {
        PlaySoundIfSilent(soundBank.laser);
    }
    // Flames are not counted in liveShots, which covers only the small pool, so the flame pool's
    // 11 slots are what limits them. With a twin and side guns one press asks for six.
    ForEachShip(*this, [&](float shipLeft) {
        const auto flame = [&](float dx, float dy, float terminal) {
            if (!AllowsShot()) {
                return;
            }
            if (Shot* shot = SpawnShot(flameShots, ShotKind::flame, shipLeft + dx, shipY + dy, 0.0f, 0.0f)) {
                // The flame is spawned at rest and this target sets it moving. Left at 0, it would
                // hang where it was fired, as UpdateShotPools speeds up a flame only while vy is
                // above terminalVy.
                shot->terminalVy = terminal;
            }
        };
        flame(15.0f, -5.0f, kCentreFlameSpeed);
        if (sideGuns >= 2) {
            flame(0.0f, 20.0f, kSideFlameSpeed);
            flame(30.0f, 20.0f, kSideFlameSpeed);
        }
    });
}

void PlayerShip::FireRaysAndBeams()
{
    const float x = shipX;
    const float y = shipY;
    const auto ray = [&](float rx, float ry, float vy) {
        if (AllowsShot()) {
            SpawnShot(rayShots, ShotKind::ray, rx, ry, 0.0f, vy);
        }
    };
    if (twinShip != 0) {
        // The two ships take turns with their pair of rays.
        twinRaysLeft = !twinRaysLeft;
        if (twinRaysLeft) {
            ray(x + 11.0f + kTwinOffset, y - 5.0f, -6.0f);
            ray(x + 24.0f + kTwinOffset, y - 5.0f, -6.0f);
        } else {
            ray(x + 11.0f, y - 5.0f, -4.0f);
            ray(x + 24.0f, y - 5.0f, -4.0f);
        }
    } else {
        const int32_t free = kBeamShotSlots - CountLive(beamShots);
        const auto following = std::ranges::count_if(beamShots, [](const Shot& s) { return s.live != 0 && s.followShip != 0; });
        // Two free slots keep a pair whole, and fewer than two following beams keeps repeated fire
        // from stacking a second pair on the first.
        if (free >= 2 && following < 2) {
            for (float dx : {11.0f, 24.0f}) {
                if (Shot* beam = SpawnShot(beamShots, ShotKind::beam, x + dx, y - 5.0f, 0.0f, kBeamSpeed)) {
                    beam->followShip = 1;
                    beam->terminalVy = kBeamSpeed;
                }
            }
        }
    }
    // These come on top of the pair above, so a press with a twin asks for six rays; those that
    // find no free slot among the eight are dropped.
    if (sideGuns >= 2) {
        ForEachShip(*this, [&](float shipLeft) {
            ray(shipLeft + 5.0f, y, -5.0f);
            ray(shipLeft + 33.0f, y, -5.0f);
        });
    }
}

void PlayerShip::UpdateShots()
{
    UpdateShotPools();
    DrawShots();
}

void PlayerShip::UpdateShotPools()
{
    for (Shot& shot : smallShots) {
        if (shot.live != 0) {
            MoveShot(shot);
        }
    }
    for (Shot& shot : flameShots) {
        if (shot.live == 0) {
            continue;
        }
        if (shot.vy > shot.terminalVy) {
            // Up is negative, so speeding up means lowering vy. The max stops it at the target:
            // from -8.4 a step gives -8.6, which is held at -8.5.
            shot.vy = std::max(shot.vy - kFlameAcceleration, shot.terminalVy);
        }
        MoveShot(shot);
    }
    for (Shot& shot : rayShots) {
        if (shot.live != 0) {
            MoveShot(shot);
        }
    }
    int32_t following = 0;
    for (Shot& shot : beamShots) {
        if (shot.live == 0) {
            continue;
        }
        if (shot.followShip != 0) {
            // Beams take their offset by their order in the pool, so a beam left alone moves to
            // the 11 pixel place. As vx is 0, MoveShot then changes only its height.
            shot.x = shipX + (following == 0 ? 11.0f : 24.0f);
            ++following;
        }
        MoveShot(shot);
    }
    // Counted after the moves, so shots that just left the screen already make room for new ones.
    liveShots = 1 + CountLive(smallShots);
    // The beam weapon's hum lasts while its rays or beams are out.
    const bool beaming = CountLive(rayShots) + CountLive(beamShots) > 0;
    SetSoundVolume(soundBank.tchoo, beaming ? 70 : 0);
}

void PlayerShip::DrawShots()
{
    if (shotsPicture == nullptr) {
        return;
    }
    // Pools drawn later lie over earlier ones, which puts the beams on top.
    DrawPool(*shotsPicture, smallShots);
    DrawPool(*shotsPicture, flameShots);
    DrawPool(*shotsPicture, rayShots);
    DrawPool(*shotsPicture, beamShots);
}
