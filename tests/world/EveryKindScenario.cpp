/*
 * Plays a generated level with one alien per kind through the session loop and records what each
 * is seen to do. The run has three stages that depend on each other: watch the formation, let the
 * captor take the ship and win it back, then shoot an egg and catch a bonus. The script steers by
 * writing the ship's position and placing shots before each frame. Frame saves the state from
 * before the step and compares it with what the step left. The stages report through member flags,
 * so one that ends early leaves its flag false for the checks at the end.
 */
#include "EveryKindScenario.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "input/KControls.h"
#include "player/PlayerShip.h"
#include "player/PlayerShots.h"
#include "session/LevelFile.h"
#include "session/LevelModel.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "world/KamikazePaths.h"

namespace {

// The gauge is put back to this before each frame, so the ship outlives the run and a loss can be
// measured frame by frame.
constexpr float kKeptPower = 80.0f;
constexpr float kLowestBulletDamage = 2.5f;
constexpr float kShipLow = 530.0f;  // below every diver: they dive 300 pixels from y 60 or 160
constexpr float kShipHalfWidth = 23.0f;
constexpr int32_t kKeeperLayer = static_cast<int32_t>(EveryKindScenario::kKinds.size());

// Where a kind's bullets start, from the alien's top-left, and which bullets they are. Eggs fired
// by an alien drift down; those laid on the path or by a lightning bolt lie still.
bool FiredFrom(int32_t kind, const EnemyBullet& bullet, float x, float y, float width, float height)
{
    // The bullet's place is compared with its muzzle to within 0.01, so it must be seen in the
    // frame it appears, before it has moved.
    const auto at = [&](float dx, float dy) {
        return std::fabs(bullet.x - (x + dx)) < 0.01f && std::fabs(bullet.y - (y + dy)) < 0.01f;
    };
    switch (kind) {
    case 3: case 17: return bullet.kind == bulletAimed && at(6, 6);
    case 4: case 11: case 13: case 14: case 15: return bullet.kind == bulletSmall && at(6, 6);
    case 6: return bullet.kind == bulletSpore && at(10, 30);
    // The downward speed of 0.5 is what tells a fired egg from one laid lying still, which must
    // not count as a shot.
    case 7: return bullet.kind == bulletEgg && bullet.vy == 0.5f && at(20, 40);
    case 10: return bullet.kind == bulletPlasma && at(width / 2.0f - 5.0f, height / 2.0f - 5.0f);
    case 12: case 21:
        return (bullet.kind == bulletMissile && (at(5, 36) || at(40, 36))) || (bullet.kind == bulletStar && at(15, 30));
    case 16: return bullet.kind == bulletAimed && at(30, 30);
    case 20: return (bullet.kind == bulletBomb || (bullet.kind == bulletEgg && bullet.vy == 0.5f)) && at(20, 40);
    // Kind 18 also ends here: it is credited in Observe when it turns into kind 19, not through a
    // bullet.
    default: return false;
    }
}

bool NeverFires(int32_t kind)
{
    // The watch does not wait for a shot from these two, and the final check expects none from
    // them.
    return kind == 2 || kind == 5;
}

void WriteDivePath(GameFolder& folder, int n, PathSegment segment)
{
    LevelLayer block;
    block.segmentCount = 1;
    block.segments[0] = segment;
    // The span has a fixed extent, so the buffer must hold exactly kLayerRecordSize bytes. A dive
    // path is stored as a layer record with a single segment.
    std::vector<std::byte> record(kLayerRecordSize);
    WriteLayerRecord(block, std::span<std::byte, kLayerRecordSize>(record.data(), kLayerRecordSize));
    folder.WriteBytes("data\\kamikaze\\kami" + std::to_string(n) + ".spl", record);
}

int LiveParticlesOf(std::initializer_list<int32_t> kinds)
{
    return static_cast<int>(std::ranges::count_if(session.playfield->particles, [&](const Particle& p) {
        return p.life > 0.0f && std::ranges::find(kinds, p.kind) != kinds.end();
    }));
}

// What a bonus can change: the ship's fields, and the bursts of the smart bomb and the electro.
struct ShipLook {
    // Equality compares these six values exactly. A bonus that changes something else on the ship
    // would not be noticed until its field is added here.
    int32_t score;
    float power;
    float shieldTime;
    float maxSpeedX;
    int32_t autoFire;
    int bursts;

    static ShipLook Of(const PlayerShip& ship)
    {
        // The values are matched to the members by position, so this list must keep the order of
        // the declarations.
        return {ship.score, ship.power,   ship.shieldTime, ship.maxSpeedX,
                ship.autoFire, LiveParticlesOf({particleTeleportFlash, particleBigFireCloud})};
    }
    bool operator==(const ShipLook&) const = default;
};

}  // namespace

EveryKindScenario::EveryKindScenario(bool realWindow)
    : GeneratedDataFixture("Quorvex every kind test", realWindow ? Backend::RealWindow : Backend::Headless)
{
}

// Two rows of nine places; each wave comes straight down to its place. A last layer never
// begins, so the level stays open whatever dies.
void EveryKindScenario::BeginEveryKindLevel()
{
    LevelData level;
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        // Integer division pairs the kinds into columns: 0 and 1 share x 20, and 16 stands at 20 +
        // 85 * 8 = 700. Even ones go to y 60 and odd ones to y 160. The captor has index 9, so it
        // rests at (360, 160).
        const float x = 20.0f + 85.0f * static_cast<float>(i / 2);
        const float y = i % 2 == 0 ? 60.0f : 160.0f;
        level.layers[i] = OneLayerLevel({AuthoredAlien(kKinds[i], x, y)}, StraightSegment(x + 20, -60, x + 20, y + 20), 560)
                              .layers[0];
    }
    level.layers[kKeeperLayer] = level.layers[0];
    level.layers[kKeeperLayer].startTime = -1000;
    level.layerCount = kKeeperLayer + 1;
    folder.WriteBytes("data\\levels\\eagle\\kinds.lev", WriteLevelImage(level));
    folder.WriteText("data\\levels\\eagle\\levels.ini",
                     "[DATA]\r\nL1=data\\levels\\eagle\\kinds.lev\r\nD1=100\r\nK1=20\r\n");
    // The paths start at 0, 0, so they are offsets: straight down, or drifting 120 right or left
    // over 300 pixels. They must be on disk before LoadKamikazePaths, and the level files before
    // BeginSession.
    WriteDivePath(folder, 0, StraightSegment(0.0, 0.0, 0.0, 300.0));
    WriteDivePath(folder, 1, StraightSegment(0.0, 0.0, 120.0, 300.0));
    WriteDivePath(folder, 2, StraightSegment(0.0, 0.0, -120.0, 300.0));
    LoadKamikazePaths();
    ASSERT_EQ(kamikaze.kamikazePathCount, 3);
    session.currentRoute = 1;
    BeginSession(1);
    ASSERT_EQ(levelModel.layerCount, kKeeperLayer + 1);
    session.playerShip->shipX = 60.0f;
}

Alien& EveryKindScenario::WaveOf(int32_t kind)
{
    // The kind must be one of kKinds, since a failed search would give the index of the layer that
    // never begins. The result refers to the slot, and another alien may take it once this one is
    // dead.
    const auto i = static_cast<std::size_t>(std::ranges::find(kKinds, kind) - kKinds.begin());
    return levelModel.levelData.layers[i].aliens[0];
}

bool EveryKindScenario::Frame()
{
    PlayerShip& ship = *session.playerShip;
    ship.power = kKeptPower;
    // With the last mouse position equal to the present one, the frame sees no mouse movement and
    // the scripted ship position stands.
    ship.lastMouseX = KControls::GetMouseX();
    ship.lastMouseY = KControls::GetMouseY();
    // Lives and places are saved before the step, because afterwards the slots already hold the
    // new bullets and the moved aliens.
    for (std::size_t i = 0; i < lastLife.size(); ++i) {
        lastLife[i] = session.playfield->enemyBullets[i].life;
    }
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        const Alien& alien = levelModel.levelData.layers[i].aliens[0];
        lastPlaces[i] = {alien.x, alien.y};
    }
    const bool running = RunSessionFrame();
    // The threshold is 80 - 2.5 + 0.1 = 77.6, so a loss of about 2.4 or more counts as a hit and
    // smaller drains do not. Several bullets in one frame count once. The ship is tested for null
    // since the step may have ended the session.
    if (session.playerShip != nullptr && session.playerShip->power <= kKeptPower - kLowestBulletDamage + 0.1f) {
        ++bulletHits;
    }
    ++frames;
    if (running) {
        Observe();
    }
    return running;
}

void EveryKindScenario::Observe()
{
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        const Alien& alien = levelModel.levelData.layers[i].aliens[0];
        KindRecord& record = seen[i];
        if (alien.active == 0) {
            continue;
        }
        // Still on its path, past position 8 and inside the screen: the paths start at y -60, so a
        // wave waiting above the top does not count as entered.
        if (alien.freeFlight == 0 && alien.pathPos > 8.0f && alien.x >= 0.0f && alien.x <= 800.0f && alien.y >= 0.0f) {
            record.entered = true;
        }
        if (alien.freeFlight == 1 && alien.state == 1) {
            record.settled = true;
            // Swaying: six pixels from where it arrived, and on its way round.
            const float reach = std::hypot(alien.x - alien.prevX, alien.y - alien.prevY);
            // The measured span belongs to one resting place. When the anchor moves, as it may
            // after a dive, the span starts again at the present x; otherwise two resting places
            // would look like one wide sway.
            if (alien.prevX != record.restAnchorX) {
                record.restAnchorX = alien.prevX;
                record.restLeft = record.restRight = alien.x;
            }
            // Samples count when they lie on the circle of radius 6 round the anchor. Its full
            // width is 12, so a span over 6 takes real movement round it, not just arriving at one
            // point.
            if (std::fabs(reach - 6.0f) < 0.01f) {
                record.restLeft = std::min(record.restLeft, alien.x);
                record.restRight = std::max(record.restRight, alien.x);
                record.swayed = record.swayed || record.restRight - record.restLeft > 6.0f;
            }
        }
        record.dived = record.dived || alien.state == 2;
        record.fired = record.fired || (kKinds[i] == 18 && alien.kind == 19);
    }
    AttributeNewBullets();
}

// A bullet new this frame is put down to the alien it starts from: an alien in free flight fires
// where it is at the frame's end, one on its path from where it was at the frame's start.
void EveryKindScenario::AttributeNewBullets()
{
    for (std::size_t b = 0; b < lastLife.size(); ++b) {
        const EnemyBullet& bullet = session.playfield->enemyBullets[b];
        // New means dead before the step and live after it. A slot that was emptied and filled
        // again within one frame is passed over, and a later shot has to earn the credit.
        if (lastLife[b] > 0.0f || bullet.life <= 0.0f) {
            continue;
        }
        for (std::size_t i = 0; i < kKinds.size(); ++i) {
            const Alien& alien = levelModel.levelData.layers[i].aliens[0];
            const int32_t kind = kKinds[i];
            if (FiredFrom(kind, bullet, alien.x, alien.y, alien.width, alien.height) ||
                FiredFrom(kind, bullet, lastPlaces[i].x, lastPlaces[i].y, alien.width, alien.height)) {
                seen[i].fired = true;
            }
        }
    }
}

void EveryKindScenario::SweepTheShip()
{
    PlayerShip& ship = *session.playerShip;
    if (ship.shipHeld != 0) {
        return;
    }
    // The step is reversed before it would cross a limit, so x stays within 60 to 700: at 700 the
    // next x would be 702, the step becomes -2 and the ship goes to 698.
    if (ship.shipX + sweepStep < 60.0f || ship.shipX + sweepStep > 700.0f) {
        sweepStep = -sweepStep;
    }
    ship.shipX += sweepStep;
    ship.shipY = kShipLow;
}

// Until the capture is wanted the ship keeps 40 pixels or more from any beam.
void EveryKindScenario::KeepClearOfBeams()
{
    PlayerShip& ship = *session.playerShip;
    const Alien& captor = WaveOf(2);
    if (captor.active == 0 || captor.modeFlag != 1 || ship.shipHeld != 0) {
        return;
    }
    const float beam = captor.x + captor.width / 2.0f;
    // Distances are taken from the ship's centre. A beam at 400 sends the ship to x 460, centre
    // 483, and one at 500 to x 400, centre 423. Jumping towards the middle keeps it on the screen.
    // This must run after SweepTheShip, which moves x as well.
    if (std::fabs(ship.shipX + kShipHalfWidth - beam) < 40.0f) {
        ship.shipX = beam > 400.0f ? beam - 100.0f : beam + 60.0f;
    }
}

void EveryKindScenario::AimNeedleAt(const Alien& alien)
{
    PlayerShip& ship = *session.playerShip;
    // One needle at a time: it has no speed and waits in the alien's middle, so placing another
    // each frame would only fill the pool.
    if (std::ranges::none_of(ship.smallShots, [](const Shot& shot) { return shot.live != 0; })) {
        SpawnShot(ship.smallShots, ShotKind::needle, alien.x + alien.width / 2.0f - 2.0f, alien.y + alien.height / 2.0f,
                  0.0f, 0.0f);
    }
}

void EveryKindScenario::WatchTheAliens(int frameLimit)
{
    const auto allSeen = [&] {
        for (std::size_t i = 0; i < kKinds.size(); ++i) {
            const KindRecord& r = seen[i];
            if (!r.entered || !r.settled || !r.swayed || !r.dived || !(r.fired || NeverFires(kKinds[i]))) {
                return false;
            }
        }
        return bulletHits >= 3;
    };
    // The limit is compared with the running total of frames, which is why later stages are given
    // the present count plus their allowance.
    while (frames < frameLimit && !allSeen()) {
        SweepTheShip();
        KeepClearOfBeams();
        if (!Frame()) {
            return;
        }
    }
}

void EveryKindScenario::LetTheCaptorTakeTheShipAndWinItBack(int frameLimit)
{
    PlayerShip& ship = *session.playerShip;
    Alien& captor = WaveOf(2);
    while (frames < frameLimit && ship.twinShip == 0) {
        // While the ship is free it sweeps, then stands centred under the beam once that is on.
        // While it is held but not yet captured the script does nothing and lets the beam work.
        if (ship.shipCaptured == 0 && ship.shipHeld == 0) {
            SweepTheShip();
            if (captor.modeFlag == 1) {
                ship.shipX = captor.x + captor.width / 2.0f - kShipHalfWidth;
                ship.shipY = 430.0f;
            }
        } else if (ship.shipCaptured != 0 && captor.active != 0 && captor.state == 1) {
            AimNeedleAt(captor);
        }
        const bool carrying = captor.active != 0 && captor.specialFlag == 1;
        if (!Frame()) {
            return;
        }
        // Its slot may soon be taken by a newcomer: the shot is seen in the frame it strikes.
        captorShot = captorShot || (carrying && captor.active == 0);
    }
    twinWon = ship.twinShip == 1 && captorShot;
}

void EveryKindScenario::ShootDownAnEggAndCatchABonus(int frameLimit)
{
    PlayerShip& ship = *session.playerShip;
    while (frames < frameLimit && !eggShotDown) {
        SweepTheShip();
        // The limits keep the target well on the screen. A timer under 45 leaves an egg short of
        // the 50 at which it hatches, since hatching throws the same flecks as a shot and would
        // pass for one.
        const auto target = std::ranges::find_if(session.playfield->enemyBullets, [](const EnemyBullet& b) {
            return b.life > 0.0f && (b.kind == bulletEgg || b.kind == bulletSpore) && b.y > 20.0f && b.y < 500.0f &&
                   b.timer < 45.0f;
        });
        if (target == session.playfield->enemyBullets.end()) {
            if (!Frame()) {
                return;
            }
            continue;
        }
        // Where the bullet will be when the pass tests it, after its move.
        Shot* needle = SpawnShot(ship.smallShots, ShotKind::needle, target->x + target->vx + 4.0f,
                                 target->y + target->vy + 4.0f, 0.0f, 0.0f);
        const int32_t kind = target->kind;
        const int flecks = LiveParticlesOf({particleEggFleck});
        if (!Frame()) {
            return;
        }
        // The slot may be taken again in the same frame, by a bullet of another kind.
        const bool gone = target->life <= 0.0f || target->kind != kind;
        // Three signs must agree in the same frame: the needle is spent, the bullet is gone and
        // there are more flecks than before. If not, the loop tries another target.
        eggShotDown = needle != nullptr && needle->live == 0 && gone && LiveParticlesOf({particleEggFleck}) > flecks;
    }
    Alien& bonusAlien = WaveOf(5);
    while (frames < frameLimit && bonusAlien.active != 0) {
        SweepTheShip();
        AimNeedleAt(bonusAlien);
        if (!Frame()) {
            return;
        }
    }
    const auto item = std::ranges::find_if(session.playfield->bonusItems, [](const BonusItem& b) { return b.alive > 0.0f; });
    if (item == session.playfield->bonusItems.end()) {
        return;
    }
    while (frames < frameLimit && item->alive > 0.0f) {
        ship.shipX = item->x + 15.0f - kShipHalfWidth;
        ship.shipY = 480.0f;
        // Frame refills the gauge too, but it has to be full before the snapshot, or the refill
        // itself would show up as a change made by the bonus.
        ship.power = kKeptPower;
        const ShipLook before = ShipLook::Of(ship);
        if (!Frame()) {
            return;
        }
        // A bonus also dies by falling out at the bottom, so the catch needs its last y at 602 or
        // less and a visible change in the ship.
        bonusCaught = item->alive <= 0.0f && item->y <= 602.0f && !(ShipLook::Of(ship) == before);
    }
}

void EveryKindScenario::PlayEveryKindLevel()
{
    ASSERT_TRUE(opened) << "no window (is DISPLAY set?)";
    BeginEveryKindLevel();
    WatchTheAliens(3000);
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "kind " << kKinds[i]);
        EXPECT_TRUE(seen[i].entered);
        EXPECT_TRUE(seen[i].settled);
        EXPECT_TRUE(seen[i].swayed);
        EXPECT_TRUE(seen[i].dived);
        EXPECT_EQ(seen[i].fired, !NeverFires(kKinds[i])) << "fires, or for the ghost kind fades";
    }
    EXPECT_GE(bulletHits, 3) << "bullets hit the ship";
    LetTheCaptorTakeTheShipAndWinItBack(frames + 3000);
    EXPECT_TRUE(twinWon);
    EXPECT_EQ(session.playerShip->shipCount, 2);
    ShootDownAnEggAndCatchABonus(frames + 2000);
    EXPECT_TRUE(eggShotDown);
    EXPECT_TRUE(bonusCaught);
}
