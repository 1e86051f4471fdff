/*
 * Moves, animates and draws the aliens of one layer for one frame, and draws their shadows in a
 * separate pass. UpdateLayer tests a living alien for a collision first, then sends it along the
 * layer's path (FollowPath) or to UpdateFreeFlight, depending on its freeFlight flag. FollowPath
 * sets that flag at the path's end, so the switch takes effect on the next frame. UpdateLayer
 * needs session.playerShip to be set, and adds to session.livingAliens and session.diversNow,
 * which the caller must zero before the first layer.
 */
#include "world/Waves.h"

#include <algorithm>
#include <span>

#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/Heading.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "session/Truncate.h"
#include "shell/SoundBank.h"
#include "world/AlienFire.h"
#include "world/EnemyBullets.h"
#include "world/Formation.h"
#include "world/Playfield.h"
#include "world/WorldCounters.h"

namespace {

constexpr float kPathStepPerFrame = 4.0f;
constexpr int32_t kEntryPathState = 4;
constexpr int32_t kDivingState = 2;
constexpr int32_t kRestingState = 1;
constexpr int32_t kEggInterval = 10;
constexpr int32_t kTrailInterval = 3;

bool IsTurret(int32_t kind)
{
    return kind == 3 || kind == 17;
}

bool IsEggLayer(int32_t kind)
{
    return kind == 7 || kind == 20;
}

// The level clock runs downward: with startTime 500 the layer still waits at clock 501 and begins
// at 500.
bool HasNotBegun(const LevelLayer& layer)
{
    return static_cast<float>(layer.startTime) < levelModel.levelClock;
}

// Path points mark the picture's centre, while x and y hold its top-left corner: a point at 400
// and a width of 60 give x 370.
void PlaceOnPath(Alien& alien, const PathPoint& point)
{
    alien.x = static_cast<float>(point.x) - alien.width / 2.0f;
    alien.y = static_cast<float>(point.y) - alien.height / 2.0f;
}

bool IsOffScreen(float x, float y)
{
    return x > 800.0f || x < 0.0f || y > 600.0f || y < 0.0f;
}

// Eggs come while the layer is inside the screen's middle band, one every 11 frames shared by
// every egg layer on its path.
void LayEggs(Alien& alien)
{
    // Counts calls, so two egg layers on the path add 2 a frame. An egg that comes due outside the
    // band leaves the counter as it is, and the next egg layer inside the band lays at once.
    world.eggCounter += 1;
    if (world.eggCounter <= kEggInterval) {
        return;
    }
    PlaySoundIfSilent(soundBank.oeuf);
    if (alien.x > 10.0f && alien.x < 760.0f) {
        session.playfield->SpawnEnemyBullet(alien.x + 20.0f, alien.y + 40.0f, 0.0f, 0.0f, bulletEgg);
        world.eggCounter = 0;
    }
}

void DrawOnPath(Alien& alien)
{
    if (IsTurret(alien.kind)) {
        // Stored as well as drawn, because DrawAlienShadow turns the shadow by drawAngle.
        alien.drawAngle = AngleTowardShip(alien);
        DrawAlien(alien, alien.drawAngle);
        return;
    }
    if (IsEggLayer(alien.kind)) {
        LayEggs(alien);
    } else {
        EmitPathEffects(alien, alien.heading);
    }
    DrawAlien(alien, alien.heading);
}

// The path step of one alien that follows its layer's path.
void FollowPath(Alien& alien, std::span<const PathPoint> path)
{
    const auto n = static_cast<int32_t>(path.size());
    int32_t i = TruncateToInt32(alien.pathPos);
    alien.pathPos += kPathStepPerFrame;
    if (i < 0) {
        return;  // still queued behind the path's start
    }
    if (i <= 1) {
        // On a path of one or two points the start is also the end: the end test below takes
        // the alien on the next frame.
        PlaceOnPath(alien, path[static_cast<std::size_t>(std::min(i, n - 1))]);
        alien.heading = static_cast<float>(path.back().heading);
        return;
    }
    // With 100 points the end is taken once pathPos reaches 96, when i is 92, and the alien goes
    // straight to point 99. The margin also keeps i inside the path in the other branch, where it
    // stays below n - 8.
    if (alien.pathPos >= static_cast<float>(n - 4)) {
        // An alien whose path ends off screen, or whose formation place is off screen, is gone.
        if (IsOffScreen(alien.x, alien.y) || IsOffScreen(alien.targetX, alien.targetY)) {
            alien.active = 0;
        }
        alien.freeFlight = 1;
        alien.phase = 0.0f;
        alien.state = 0;
        alien.heading = static_cast<float>(path.back().heading);
        i = n - 1;
    } else {
        alien.heading = static_cast<float>(path[static_cast<std::size_t>(i)].heading);
    }
    alien.drawAngle = alien.heading;
    FireAlienWeapons(&alien);
    PlaceOnPath(alien, path[static_cast<std::size_t>(i)]);
    alien.prevX = alien.x;
    alien.prevY = alien.y;
    DrawOnPath(alien);
}

}  // namespace

// Each picture lasts frameDelay + 1 calls: with frames 1 to 2 and a delay of 3, each shows for 4
// calls. Where firstFrame equals lastFrame, the wrap keeps the same picture.
void AnimateAlien(Alien& alien)
{
    alien.frameCounter += 1;
    if (alien.frameCounter > alien.frameDelay) {
        alien.frameCounter = 0;
        alien.frame += 1;
        if (alien.frame > alien.lastFrame) {
            alien.frame = alien.firstFrame;
        }
    }
}

void UpdateLayer(int32_t layerIndex)
{
    LevelData& level = levelModel.levelData;
    LevelLayer* layer = level.GetLayer(layerIndex);
    if (layer == nullptr || level.CountActiveAliens(layerIndex) < 1) {
        return;
    }
    const std::span<const PathPoint> path = level.GetPath(layerIndex);
    if (path.empty() || HasNotBegun(*layer)) {
        return;
    }
    // Comes 50 clock steps after the layer's start, at clock 450 for startTime 500. The exact
    // comparison needs a clock that moves in whole steps.
    if (static_cast<float>(layer->startTime - 50) == levelModel.levelClock) {
        PlaySound(soundBank.wavestart);
    }
    for (Alien& alien : layer->aliens) {
        if (alien.kind <= 1 || alien.active == 0) {
            continue;
        }
        session.livingAliens += 1;
        if (alien.state == kDivingState) {
            session.diversNow += 1;
        }
        session.playerShip->CollideWithAlien(&alien);
        if (alien.active == 0) {
            // A death in free flight earns no praise here. The alien's active is already 0, so
            // CheckWaveCleared does not take the dead alien for a survivor.
            if (alien.freeFlight == 0) {
                CheckWaveCleared(layerIndex, alien);
            }
            continue;
        }
        AnimateAlien(alien);
        if (alien.freeFlight == 1) {
            UpdateFreeFlight(alien);
            continue;
        }
        FollowPath(alien, path);
    }
}

void CheckWaveCleared(int32_t layerIndex, const Alien& alien)
{
    LevelLayer* layer = levelModel.levelData.GetLayer(layerIndex);
    if (layer == nullptr || layer->wavePraise < 0) {
        return;
    }
    // One survivor anywhere in the layer stops the praise, even one already in free flight.
    if (std::ranges::any_of(layer->aliens, [](const Alien& a) { return a.active == 1; })) {
        return;
    }
    session.playfield->SpawnPraiseText(alien.x, alien.y);
    // The negative value bars a second praise, even if the layer's slots are filled again later.
    layer->wavePraise = -1;
}

void EmitPathEffects(Alien& alien, float angle)
{
    switch (alien.kind) {
    case 4: case 14: case 15:
        if (alien.state != kEntryPathState) {
            return;
        }
        // One counter serves all trailing aliens, so a puff comes at every third call, not every
        // third frame of one alien.
        world.trailCounter += 1;
        if (world.trailCounter >= kTrailInterval) {
            world.trailCounter = 0;
            session.playfield->SpawnSmokePuff(alien.x + alien.width / 2.0f, alien.y + alien.height / 2.0f);
        }
        return;
    case 10:
        if (alien.state != kRestingState) {
            session.playfield->SpawnExhaustFlame(alien.x, alien.y, angle, flameLong);
        }
        return;
    case 12: case 21:
        if (alien.state != kRestingState) {
            session.playfield->SpawnExhaustFlame(alien.x, alien.y, angle, flameShort);
        }
        return;
    case 16:
        if (alien.state != kRestingState) {
            session.playfield->SpawnExhaustFlame(alien.x, alien.y, angle, flameWide);
        }
        return;
    default:
        return;
    }
}

void DrawLayerShadows(int32_t layerIndex)
{
    LevelData& level = levelModel.levelData;
    const LevelLayer* layer = level.GetLayer(layerIndex);
    if (layer == nullptr || level.CountActiveAliens(layerIndex) < 1 || HasNotBegun(*layer)) {
        return;
    }
    for (const Alien& alien : layer->aliens) {
        // FollowPath draws no picture at the path's first two points, so an alien waiting there or
        // queued behind them casts no shadow.
        if (alien.kind > 1 && alien.active != 0 && alien.pathPos > 1.0f) {
            DrawAlienShadow(alien);
        }
    }
}

void DrawAlienShadow(const Alien& alien)
{
    // Drawn before the tint below is set, since the captured ship's shadow sets the colour itself
    // and leaves it white.
    if (alien.kind == 2 && alien.specialFlag == 1 && session.playerShip != nullptr) {
        session.playerShip->DrawCapturedShipShadow(alien.x, alien.y, alien.drawAngle, &alien);
    }
    if (alien.kind == 19) {
        return;  // the faint ghost casts none
    }
    KGraphic::SetColor(0.0f, 0.0f, 0.0f, 0.2f);
    DrawAlienPicture(alien.frame, alien.x - 25.0f, alien.y + 12.0f, alien.drawAngle);
    KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

float AngleTowardShip(const Alien& alien)
{
    const PlayerShip* ship = session.playerShip.get();
    const float shipX = ship != nullptr ? ship->shipX : 0.0f;
    const float shipY = ship != nullptr ? ship->shipY : 0.0f;
    return static_cast<float>(HeadingFromDirection(alien.x - shipX, alien.y - shipY));
}

void DrawAlien(const Alien& alien, float angle, float alpha)
{
    DrawAlienPicture(alien.frame, alien.x, alien.y, angle, 1.0f, alpha);
}
