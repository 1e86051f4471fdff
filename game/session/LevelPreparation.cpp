/*
 * Turns the contents of a level file into waves ready to play and moves survivors from one level
 * to the next. LoadLevel copies the layer count and sets the clock before it calls PrepareLevel,
 * because the loops over layers run on levelModel.layerCount. Each layer then gets its path
 * sampled and its slots sent in order through one EntryQueue, which decides how far behind the
 * path's start each alien waits. CarryOverSurvivors has to run while the old level is still in
 * levelData, and before the next one is prepared, since preparation looks at the carry layer.
 */
#include "session/LevelPreparation.h"

#include <algorithm>
#include <array>
#include <limits>

#include "session/GameRandom.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "session/Truncate.h"
#include "system/KSystem.h"

namespace {

constexpr int32_t kGapMarker = 1;
constexpr int32_t kFirstKind = 2;
constexpr int32_t kBossKind = 22;
constexpr int32_t kEntryPathState = 4;
constexpr float kOffScreen = 850.0f;
constexpr int32_t kKeep = -1;

// The animation each kind starts with. The first picture is firstFrame plus a random 0..spread-1
// for kinds whose flock should not flap in step.
struct StartAnimation {
    int32_t firstFrame;
    int32_t lastFrame;
    int32_t spread;
    int32_t frameDelay;  // kKeep: the default of 2
    int32_t frameCounter;  // kKeep: the default of 1
};

// Indexed by kind - 2, so a row's position is what ties it to its kind: kind 7 reads row 5, which
// gives a first picture of 3, 4 or 5 and a last picture of 6.
constexpr std::array<StartAnimation, kBossKind - kFirstKind + 1> kStartAnimations = {{
    {10, 10, 0, kKeep, 0},    // 2
    {11, 11, 0, kKeep, kKeep},  // 3
    {12, 12, 0, kKeep, 0},    // 4
    {13, 13, 0, kKeep, 0},    // 5
    {7, 9, 2, 8, kKeep},      // 6
    {3, 6, 3, 10, 0},         // 7
    {15, 15, 0, kKeep, 0},    // 8
    {16, 16, 0, kKeep, 0},    // 9
    {14, 14, 0, kKeep, 0},    // 10
    {1, 2, 0, 3, 0},          // 11
    {17, 17, 0, kKeep, 0},    // 12
    {20, 21, 0, 3, 0},        // 13
    {18, 18, 0, kKeep, 0},    // 14
    {19, 19, 0, kKeep, 0},    // 15
    {22, 24, 0, 35, kKeep},   // 16
    {27, 27, 0, 50, kKeep},   // 17
    {25, 25, 0, 500, kKeep},  // 18
    {25, 25, 0, 500, kKeep},  // 19
    {29, 31, 3, 9, 0},        // 20
    {32, 32, 0, kKeep, 0},    // 21
    {33, 33, 0, kKeep, 0},    // 22
}};

void SetHitInsets(Alien& alien, float left, float right, float top, float bottom)
{
    alien.hitInsetLeft = left;
    alien.hitInsetRight = right;
    alien.hitInsetTop = top;
    alien.hitInsetBottom = bottom;
}

void ApplyKindHitInsets(Alien& alien)
{
    switch (alien.kind) {
    case 2: case 3: case 4: case 5: case 6: case 7:
    case 10: case 11: case 12: case 13: case 14: case 15:
    case 17: case 20: case 21:
        SetHitInsets(alien, 2.0f, 2.0f, 2.0f, 2.0f);
        break;
    case 8: case 9:
        SetHitInsets(alien, 16.0f, 16.0f, 2.0f, 16.0f);
        break;
    default:
        break;  // other kinds keep the insets stored in the file
    }
}

// Runs after the insets and the table row are applied, so what it sets wins over them. The boss
// gets its insets here because ApplyKindHitInsets leaves kind 22 alone.
void ApplyKindExtras(Alien& alien)
{
    switch (alien.kind) {
    case 9:
        alien.vx = -8.0f;
        alien.vy = 0.0f;
        alien.direction = -1;
        alien.actionTimer = 0;
        alien.pulseStep = 1.0f;
        alien.pulse = 1.0f;
        break;
    case 19:
        alien.kind = 18;  // the faded ghost only ever arises from kind 18 during play
        break;
    case kBossKind:
        alien.state = 3;
        alien.freeFlight = 1;
        alien.x = 300.0f;
        alien.y = -300.0f;
        alien.targetX = 300.0f;
        alien.targetY = -300.0f;
        alien.vx = 0.0f;
        alien.vy = 0.5f;
        alien.direction = -1;
        alien.pulseStep = 1.0f;
        alien.heading = 180.0f;
        alien.pulse = 1.0f;
        SetHitInsets(alien, 47.0f, 47.0f, 47.0f, 47.0f);
        break;
    default:
        break;
    }
}

void ApplyKindAnimation(Alien& alien)
{
    alien.frameDelay = 2;
    alien.frameCounter = 1;
    // Gap markers and kinds outside the table keep their stored pictures and take just the two
    // defaults above; the check also keeps the index inside the table.
    if (alien.kind < kFirstKind || alien.kind > kBossKind) {
        return;
    }
    const StartAnimation& start = kStartAnimations[static_cast<std::size_t>(alien.kind - kFirstKind)];
    alien.firstFrame = start.firstFrame;
    alien.lastFrame = start.lastFrame;
    alien.frame = start.firstFrame + (start.spread > 0 ? Random(start.spread) : 0);
    if (start.frameDelay != kKeep) {
        alien.frameDelay = start.frameDelay;
    }
    if (start.frameCounter != kKeep) {
        alien.frameCounter = start.frameCounter;
    }
    ApplyKindExtras(alien);
}

// Subtracts in 64 bits so that the difference cannot overflow, then pins it: the lowest int32
// minus 10 stays the lowest int32.
int32_t SaturatingSubtract(int32_t a, int32_t b)
{
    const int64_t difference = static_cast<int64_t>(a) - b;
    return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The entry queue of one layer: each alien waits its own height plus 8 path points behind the
// one before it, and a gap marker leaves a hole as long as the last spacing.
struct EntryQueue {
    int32_t position = 0;
    // The hole left by a gap marker that comes before the first alien.
    int32_t lastSpacing = 10;

    void LeaveGap() { position = SaturatingSubtract(position, lastSpacing); }

    // Hands out the current place and moves the queue back for the next alien. With heights of 32
    // the first gets 0 and the second -40; a gap marker then moves position from -80 to -120,
    // where the third one waits.
    float Enqueue(float height)
    {
        const float place = static_cast<float>(position);
        const float spacing = height + 8.0f;
        position = TruncateToInt32(place - spacing);
        lastSpacing = TruncateToInt32(spacing);
        return place;
    }
};

void PlaceOnEntryPath(Alien& alien, EntryQueue& queue)
{
    alien.hitPoints = static_cast<float>(AlienLife(alien.kind));
    alien.maxHitPoints = alien.hitPoints;
    // Taking off half the size turns a target given as the picture's centre into its top-left
    // corner: 400 with a width of 50 becomes 375. This overwrites the stored value, so a second
    // preparation of the same loaded level would shift it again.
    alien.targetX -= alien.width / 2.0f;
    alien.targetY -= alien.height / 2.0f;
    alien.skipTarget = 0;
    alien.freeFlight = 0;
    // The boss is enqueued too, so aliens after it still wait for its height; its own pathPos is
    // replaced below.
    alien.pathPos = queue.Enqueue(alien.height);
    if (alien.kind == kBossKind) {
        alien.state = 3;
        alien.freeFlight = 1;
        alien.pathPos = 99999.0f;
        alien.actionTimer = 1000;
    } else {
        alien.state = kEntryPathState;
        alien.x = kOffScreen;
        alien.y = kOffScreen;
        alien.actionTimer = 0;
    }
    alien.spare82 = 0;
}

void PrepareAlien(Alien& alien, EntryQueue& queue)
{
    // Cleared for inactive slots as well, so no slot starts the level pointing at a dive path.
    alien.divePath = nullptr;
    if (alien.active == 0) {
        return;
    }
    // A tractor-beam alien carried over from the last level keeps the field to itself.
    if (alien.kind == 2 && FindCarriedAlien(2) != nullptr) {
        // It leaves before reaching the queue, so the aliens behind it close up.
        alien.active = 0;
        return;
    }
    alien.spare188 = 0;
    alien.pulse = 1.0f;
    alien.diveCount = 0.0f;
    ApplyKindHitInsets(alien);
    ApplyKindAnimation(alien);
    if (alien.kind == kGapMarker) {
        // A marker just shapes the queue. Once switched off it would leave no hole in a second
        // pass.
        alien.active = 0;
        queue.LeaveGap();
        return;
    }
    PlaceOnEntryPath(alien, queue);
}

void PrepareLayer(int32_t layerIndex)
{
    LevelData& level = levelModel.levelData;
    LevelLayer* layer = level.GetLayer(layerIndex);
    if (layer == nullptr) {
        return;
    }
    level.BuildPath(layerIndex);
    if (level.CountActiveAliens(layerIndex) == 0) {
        return;
    }
    // A new queue for each layer, so the spacing never runs on from one wave into the next.
    EntryQueue queue;
    for (Alien& alien : layer->aliens) {
        PrepareAlien(alien, queue);
    }
}

int32_t UsedLayerCount()
{
    // Keeps loops inside the layers array whatever count the model holds: -3 gives 0 and 40 gives
    // 32.
    return std::clamp<int32_t>(levelModel.layerCount, 0, kLayersPerLevel);
}

Alien* FindFreeCarrySlot()
{
    for (Alien& slot : levelModel.carryLayer.aliens) {
        if (slot.active != 1) {
            return &slot;
        }
    }
    return nullptr;
}

// An alien still on its entry path has no path in the next level: send it to its formation place.
void TurnIntoFreeFlyer(Alien& alien, int32_t diveDelayRange)
{
    alien.state = 0;
    alien.phase = 0.0f;
    alien.pathPos = 2.0f;
    alien.modeCounter = 0;
    // A range of 20 gives 30 to 49 frames.
    alien.diveDelay = Random(diveDelayRange) + 30;
    alien.prevX = alien.x;
    alien.prevY = alien.y;
}

}  // namespace

bool LoadLevel(const char* path)
{
    LevelData& level = levelModel.levelData;
    if (!level.LoadFile(path)) {
        KSystem::ShowError(path, "error opening level");
        ReportDamagedFile(path, "cannot be read or is shorter than a level file (238120 bytes)");
        level.Clear();
        // With a count of 0, later loops over the used layers do nothing.
        levelModel.layerCount = 0;
        return false;
    }
    levelModel.layerCount = level.GetLayerCount();
    // Added in 64 bits because a start near the int32 limit would overflow; the default 480 gives
    // 560.
    levelModel.levelClock = static_cast<float>(static_cast<int64_t>(level.GetTimelineStart()) + 80);
    if (levelModel.layerCount < 1) {
        KSystem::ShowError("no layers in this level", "");
        ReportDamagedFile(path, "has no layers");
        return false;
    }
    PrepareLevel();
    return true;
}

void PrepareLevel()
{
    ResetLayers(false);
    for (int32_t i = 0; i < UsedLayerCount(); ++i) {
        PrepareLayer(i);
    }
}

// Layers past layerCount are not touched and keep what they hold.
void ResetLayers(bool clearAliens)
{
    for (int32_t i = 0; i < UsedLayerCount(); ++i) {
        LevelLayer& layer = levelModel.levelData.layers[static_cast<std::size_t>(i)];
        layer.pathPoints = {};
        if (clearAliens) {
            layer.layerWord0 = 0;
            layer.aliens = {};
        }
    }
}

void ResetCarryLayer()
{
    levelModel.carryLayer = LevelLayer{};
}

void CarryOverSurvivors(int32_t diveDelayRange)
{
    // Slots form the outer loop, so the waves share the space when it runs short. With three full
    // layers and an empty carry layer, slots 0 to 9 of all three fit, plus slot 10 of the first
    // two: 32 aliens.
    for (int32_t j = 0; j < kAliensPerLayer; ++j) {
        for (int32_t i = 0; i < UsedLayerCount(); ++i) {
            Alien& alien = levelModel.levelData.layers[static_cast<std::size_t>(i)].aliens[static_cast<std::size_t>(j)];
            if (alien.active == 0 || alien.kind <= 1) {
                continue;
            }
            Alien* slot = FindFreeCarrySlot();
            if (slot == nullptr) {
                return;
            }
            *slot = alien;
            // Works on the copy, so the alien in the level being left stays as it was.
            if (slot->state == kEntryPathState) {
                TurnIntoFreeFlyer(*slot, diveDelayRange);
            }
        }
    }
}

Alien* FindCarriedAlien(int32_t kind)
{
    for (Alien& slot : levelModel.carryLayer.aliens) {
        if (slot.active != 0 && slot.kind == kind) {
            return &slot;
        }
    }
    return nullptr;
}
