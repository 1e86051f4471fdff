/*
 * Runs one frame of the world, from effects and level clock through shadows and aliens to the test
 * for the level's end, and also spawns, targets and bombs aliens. UpdateWorld checks the ship and
 * playfield once and builds an index of the ship's shots for the frame; UpdateFrame then takes the
 * steps in a fixed order. session.livingAliens is zeroed first, filled by UpdateLayer and read by
 * IsLevelComplete, so that test must follow the layers. New aliens take over dead slots in the
 * level's layers.
 */
#include "world/WorldUpdate.h"

#include <algorithm>

#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "session/Truncate.h"
#include "shell/SoundBank.h"
#include "world/Formation.h"
#include "world/HeavyAliens.h"
#include "world/Playfield.h"
#include "world/Waves.h"
#include "world/WorldCounters.h"

namespace {

constexpr int32_t kVisitorKind = 5;
constexpr int32_t kVisitorPicture = 13;
// Fewer living aliens than this may linger: the level ends after kQuietFramesAllowed tests.
constexpr int32_t kLingeringAliens = 5;
constexpr int32_t kQuietFramesAllowed = 700;

// Clamped so that loops over the layers neither run past kLayersPerLevel nor start on a negative
// count.
int32_t UsedLayerCount()
{
    return std::clamp<int32_t>(levelModel.layerCount, 0, kLayersPerLevel);
}

// The header's layer count, which the slot searches of spawning aliens go by.
int32_t HeaderLayerCount()
{
    return std::clamp<int32_t>(levelModel.levelData.GetLayerCount(), 0, kLayersPerLevel);
}

// The opposite of HasNotBegun in Waves.cpp; the two must change together.
bool LayerHasBegun(const LevelLayer& layer)
{
    return static_cast<float>(layer.startTime) >= levelModel.levelClock;
}

bool IsCountedAlien(const Alien& alien)
{
    return alien.kind > 1 && alien.active != 0;
}

// A new free-flying alien whose kind and animation are already set.
void StartFreeFlight(Alien& alien, float x0, float y0)
{
    alien.frameCounter = 0;
    // The frame must be set before this, since its picture gives the size; without a picture the
    // size is 0 by 0.
    const KGraphic* picture = AlienPicture(alien.frame);
    alien.width = picture != nullptr ? picture->GetWidth() : 0.0f;
    alien.height = picture != nullptr ? picture->GetHeight() : 0.0f;
    alien.freeFlight = 1;
    // A large value, so that the pathPos tests for shadows, targets and smart bombs take the alien
    // as already on the field. With freeFlight at 1, UpdateLayer does not send it to FollowPath.
    alien.pathPos = 99999.0f;
    alien.active = 1;
    alien.spare82 = 0;
    alien.hitInsetLeft = 2.0f;
    alien.hitInsetRight = 2.0f;
    alien.hitInsetTop = 2.0f;
    alien.hitInsetBottom = 2.0f;
    alien.x = x0;
    alien.prevX = x0;
    alien.y = y0;
    alien.prevY = y0;
    alien.targetX = static_cast<float>(Random(720) + 45);
    alien.targetY = static_cast<float>(Random(180) + 20);
    alien.state = 0;
    alien.heading = static_cast<float>(Random(360));
    alien.diveDelay = Random(session.diveDelayRange) + 30;
    alien.phase = 0.0f;
    alien.hitPoints = static_cast<float>(AlienLife(alien.kind));
    alien.pulse = 1.0f;
}

struct HatchlingLook {
    int32_t kind;
    int32_t firstFrame;
    int32_t lastFrame;
    int32_t frameDelay;  // 0: the slot keeps its own
};

// The row number is the number drawn in SpawnHatchling, so the order matters: HatchlingVariety
// opens the rows from the front as levels rise.
constexpr std::array<HatchlingLook, 7> kHatchlings = {{
    {4, 12, 12, 0},
    {14, 18, 18, 0},
    {15, 19, 19, 0},
    {11, 1, 2, 3},
    {13, 20, 21, 3},
    {17, 27, 27, 50},
    {3, 11, 11, 3},  // instead of the last on the lava scene
}};

int32_t HatchlingVariety()
{
    if (session.levelNumber < 12) {
        return 5;
    }
    return session.levelNumber <= 22 ? 6 : 7;
}

// Looks only in layers that have begun, because UpdateLayer does not move the aliens of the
// others. A dead alien of a kind for which HoldsLevelOpen is true keeps its slot.
Alien* FindHatchlingSlot()
{
    for (int32_t i = 0; i < HeaderLayerCount(); ++i) {
        LevelLayer* layer = levelModel.levelData.GetLayer(i);
        if (layer == nullptr || !LayerHasBegun(*layer)) {
            continue;
        }
        for (Alien& alien : layer->aliens) {
            if (!HoldsLevelOpen(alien.kind) && alien.active == 0) {
                return &alien;
            }
        }
    }
    return nullptr;
}

// Drawn before the aliens' pictures, so that the shadows lie beneath them; alien shadows use the
// positions left by the frame before.
void DrawShadows()
{
    Playfield& playfield = *session.playfield;
    playfield.DrawBulletShadows();
    playfield.DrawBonusShadows();
    for (int32_t i = 0; i < UsedLayerCount(); ++i) {
        DrawLayerShadows(i);
    }
    for (const Alien& alien : levelModel.carryLayer.aliens) {
        if (alien.active == 1) {
            DrawAlienShadow(alien);
        }
    }
}

// Carried aliens have no path or start time to wait for. This loop does not add to
// session.livingAliens, and it tests the collision after the flight, the other way round from
// UpdateLayer.
void UpdateCarriedAliens()
{
    for (Alien& alien : levelModel.carryLayer.aliens) {
        if (alien.active == 0) {
            continue;
        }
        AnimateAlien(alien);
        UpdateFreeFlight(alien);
        session.playerShip->CollideWithAlien(&alien);
    }
}

void SetEffectiveFireRate()
{
    // While the ship's brightness is below 1 the rate drops to a third, but not under 100: 900
    // gives 300, while 240 gives 80 and is raised to 100.
    const int32_t rate = session.playerShip->brightness >= 1.0f ? session.enemyFireRate : session.enemyFireRate / 3;
    session.effectiveFireRate = std::max(rate, 100);
}

void AdvanceLevelClock(int32_t titleX)
{
    // The clock, and with it the start of the waves, waits until titleX has come down to 100.
    if (titleX > 100) {
        return;
    }
    levelModel.levelClock -= 1.0f;
    if (levelModel.levelClock <= -1.0f) {
        levelModel.levelClock = -1.0f;
    }
}

// Targets not yet taken by a tentacle, on the screen or on its right and bottom edges.
bool IsFreeTarget(const Alien& alien)
{
    return alien.skipTarget != 1 && alien.x >= 0.0f && alien.x <= 800.0f && alien.y >= 0.0f && alien.y <= 600.0f;
}

bool IsAnyTarget(const Alien& alien)
{
    return alien.x >= 0.0f && alien.x < 800.0f && alien.y >= 0.0f && alien.y < 600.0f;
}

void BombAlien(Alien& alien)
{
    alien.hitPoints -= 20.0f;
    if (alien.hitPoints <= 0.0f) {
        // A captor's ship goes free, as it does whatever else kills the captor. Lost with a captor
        // on its way home, it would leave the ship held: no alien would fire or dive again.
        if (alien.kind == 2 && alien.specialFlag == 1) {
            // FlyFreedShip moves the ship only while both flags are 1, and clears them when the
            // twin is in place.
            session.playerShip->rescueActive = 1;
            session.playerShip->shipHeld = 1;
        }
        alien.active = 0;
        session.playerShip->DestroyAlien(&alien);
    }
}

void UpdateFrame(int32_t titleX)
{
    if (Random(7000) == 1) {
        SpawnRandomVisitor();
    }
    session.livingAliens = 0;
    SetEffectiveFireRate();
    session.playfield->UpdateEffects();
    // Zeroed before the aliens run, so that a laser ray has to raise it again in each frame; the
    // result goes to the looping sound below.
    world.laserHumVolume = 0.0f;
    AdvanceLevelClock(titleX);
    if (levelModel.layerCount < 1) {
        // A level that failed to load holds nothing to play: it ends once its title has gone,
        // so that the route goes on.
        if (static_cast<float>(titleX) <= kTitleGone && !session.routeFinished) {
            AdvanceLevel();
        }
        return;
    }
    session.diversNow = 0;
    KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    DrawShadows();
    UpdateCarriedAliens();
    for (int32_t i = 0; i < UsedLayerCount(); ++i) {
        UpdateLayer(i);
    }
    session.playerShip->FlyFreedShip();
    SetSoundVolume(soundBank.razorlaser, TruncateToInt32(world.laserHumVolume));
    session.playfield->DrawOverlays();
    if (IsLevelComplete()) {
        AdvanceLevel();
    }
}

}  // namespace

void UpdateWorld(int32_t titleX)
{
    if (session.playerShip == nullptr || session.playfield == nullptr) {
        return;
    }
    // Shots are used up in the update, but they neither move nor spawn before it ends.
    ShotIndex& shots = session.playerShip->shotIndex;
    shots.Build(*session.playerShip);
    UpdateFrame(titleX);
    // Done here rather than in UpdateFrame, so that the index is dropped after its early return
    // too.
    shots.Forget();
}

bool IsLevelComplete()
{
    // While one of these kinds lives nothing ends the level, not even the N and L keys below.
    if (AnyLivingAlienOfKinds({9, 22, 8})) {
        return false;
    }
    if (session.livingAliens >= kLingeringAliens) {
        world.quietFrames = 0;
    }
    if (KControls::IsKeyDown(KKey::N) && KControls::IsKeyDown(KKey::L)) {
        // Waits for the release, so that one press does not skip the next level as well.
        KControls::WaitKeyReleased(KKey::N);
        return true;
    }
    for (int32_t i = 0; i < UsedLayerCount(); ++i) {
        const LevelLayer* layer = levelModel.levelData.GetLayer(i);
        if (layer != nullptr && static_cast<float>(layer->startTime) < levelModel.levelClock) {
            world.quietFrames = 0;
            return false;
        }
    }
    if (session.livingAliens >= kLingeringAliens) {
        return false;
    }
    if (session.livingAliens <= 0) {
        return true;
    }
    // One to four aliens are left: with 700 such tests allowed, the 701st ends the level with them
    // still alive.
    world.quietFrames += 1;
    return world.quietFrames > kQuietFramesAllowed;
}

void SpawnRandomVisitor()
{
    // The slot number is the outer loop, so slot 0 of each layer is tried before slot 1. With no
    // dead slot, no visitor comes.
    for (int32_t j = 0; j < kAliensPerLayer; ++j) {
        for (int32_t i = 0; i < HeaderLayerCount(); ++i) {
            Alien* alien = levelModel.levelData.GetAlien(i, j);
            if (alien == nullptr || alien->active != 0) {
                continue;
            }
            alien->kind = kVisitorKind;
            alien->firstFrame = kVisitorPicture;
            alien->lastFrame = kVisitorPicture;
            alien->frame = kVisitorPicture;
            StartFreeFlight(*alien, 400.0f, -50.0f);
            return;
        }
    }
}

bool SpawnHatchling(float x, float y)
{
    const int32_t variety = HatchlingVariety();
    Alien* alien = FindHatchlingSlot();
    // No free slot means no hatchling and no sound, yet the caller still gets true.
    if (alien == nullptr) {
        return true;
    }
    int32_t r = Random(variety);
    // Scene 2 swaps kind 17 for kind 3, even on levels 12 to 22, whose variety of 6 does not reach
    // row 6.
    if (r == 5 && session.backgroundScene == 2) {
        r = 6;
    }
    const HatchlingLook& look = kHatchlings[static_cast<std::size_t>(r)];
    alien->kind = look.kind;
    alien->firstFrame = look.firstFrame;
    alien->lastFrame = look.lastFrame;
    alien->frame = look.firstFrame;
    if (look.frameDelay != 0) {
        alien->frameDelay = look.frameDelay;
    }
    StartFreeFlight(*alien, x, y);
    PlaySoundIfSilent(soundBank.birth);
    return true;
}

// The first free target, or failing one the first of any: both looked for in one pass.
Alien* FindTargetAlien()
{
    Alien* firstOfAny = nullptr;
    for (int32_t i = 0; i < UsedLayerCount(); ++i) {
        LevelLayer* layer = levelModel.levelData.GetLayer(i);
        if (layer == nullptr) {
            continue;
        }
        for (Alien& alien : layer->aliens) {
            if (!(alien.kind > 1 && alien.active != 0 && alien.pathPos > 0.0f)) {
                continue;
            }
            if (IsFreeTarget(alien)) {
                return &alien;
            }
            if (firstOfAny == nullptr && IsAnyTarget(alien)) {
                firstOfAny = &alien;
            }
        }
    }
    return firstOfAny;
}

void SmartBombDamage()
{
    if (session.playerShip == nullptr) {
        return;
    }
    for (int32_t i = 0; i < UsedLayerCount(); ++i) {
        LevelLayer* layer = levelModel.levelData.GetLayer(i);
        if (layer == nullptr) {
            continue;
        }
        for (Alien& alien : layer->aliens) {
            // Spares aliens still waiting at the path's start; carried aliens have no such wait,
            // so the loop below leaves the test out.
            if (IsCountedAlien(alien) && alien.pathPos > 1.0f) {
                BombAlien(alien);
            }
        }
    }
    for (Alien& alien : levelModel.carryLayer.aliens) {
        if (IsCountedAlien(alien)) {
            BombAlien(alien);
        }
    }
}
