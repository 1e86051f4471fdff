#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "graphics/KGraphic.h"
#include "world/WorldCounters.h"

namespace {

class OverlayTest : public WorldFixture {};

TEST_F(OverlayTest, PraiseTextFloats79FramesAndPays395Points)
{
    Field().SpawnPraiseText(300, 200);
    int frames = 0;
    int opaqueFrames = 0;
    while (Field().praiseTexts[0].alpha > 0.0f && frames < 200) {
        headless.renderer.ClearDraws();
        Field().DrawOverlays();
        ++frames;
        const auto& draws = headless.renderer.Draws();
        ASSERT_FALSE(draws.empty()) << "drawn in every frame of its life";
        opaqueFrames += draws.front().color.a == 1.0f ? 1 : 0;
        EXPECT_EQ(Field().liveEffectCount, 1);
    }
    EXPECT_EQ(frames, 79);
    EXPECT_EQ(Ship().score, 395);
    EXPECT_NEAR(Ship().power, 20.0f + 79 * 0.025f, 1e-3);
    EXPECT_EQ(opaqueFrames, 33);
}

TEST_F(OverlayTest, PraiseWordComesFromTheTextIndex)
{
    SeedRandom(5);
    Field().SpawnPraiseText(0, 0);
    EXPECT_GE(Field().praiseTexts[0].textIndex, 0);
    EXPECT_LT(Field().praiseTexts[0].textIndex, 12);
}

class BonusPickUpTest : public OverlayTest {
protected:
    BonusPickUpTest()
    {
        Ship().shipX = 300.0f;
        Ship().shipY = 400.0f;  // pick-up box (310, 410)-(336, 460)
    }
    void Drop(int32_t kind, float x, float y, int slot = 0) { Field().bonusItems[static_cast<std::size_t>(slot)] = {1.0f, kind, x, y}; }
};

TEST_F(BonusPickUpTest, ItemFallsTwoPixelsAFrameAndLeavesBelowTheScreen)
{
    Drop(bonusPoints, 100, 595);
    Field().DrawOverlays();
    EXPECT_EQ(Field().bonusItems[0].y, 597.0f);
    EXPECT_EQ(Field().bonusItems[0].alive, 1.0f);
    Field().DrawOverlays();
    Field().DrawOverlays();
    EXPECT_EQ(Field().bonusItems[0].alive, 0.0f);
    EXPECT_EQ(Ship().score, 0);
    EXPECT_EQ(Field().liveEffectCount, 0) << "bonus items are not counted";
}

TEST_F(BonusPickUpTest, ItemPassingY600InTheFrameItTouchesTheShipStillCounts)
{
    Ship().shipY = 540.0f;  // box bottom at 600
    Drop(bonusPoints, 300, 599);
    Field().DrawOverlays();
    EXPECT_EQ(Field().bonusItems[0].alive, 0.0f);
    EXPECT_EQ(Ship().score, 1000);
}

TEST_F(BonusPickUpTest, BoxIsTakenBeforeTheFallAndEdgesTouching)
{
    Drop(bonusPoints, 336, 380);  // box (336, 380)-(366, 410): touches the ship's corner only before falling
    Field().DrawOverlays();
    EXPECT_EQ(Ship().score, 1000);
}

TEST_F(BonusPickUpTest, TwoItemsInOneFrameBothTakeEffectEachWithItsSound)
{
    LoadSounds();
    Drop(bonusPowerUp, 310, 420, 0);
    Drop(bonusAutoFire, 310, 420, 3);
    Field().DrawOverlays();
    EXPECT_EQ(Ship().power, 40.0f);
    EXPECT_EQ(Ship().autoFire, 1);
    EXPECT_EQ(TimesPlayed(soundBank.gotbonus), 2);
}

struct BonusEffectCase {
    int32_t kind;
    float shield;
    float speed;
    float power;
    int32_t score;
};

class BonusEffectTest : public BonusPickUpTest, public ::testing::WithParamInterface<BonusEffectCase> {};

TEST_P(BonusEffectTest, EachKindChangesTheShip)
{
    const BonusEffectCase& c = GetParam();
    Drop(c.kind, 310, 420);
    Field().DrawOverlays();
    EXPECT_EQ(Ship().shieldTime, c.shield);
    EXPECT_EQ(Ship().maxSpeedX, c.speed);
    EXPECT_EQ(Ship().maxSpeedY, c.speed);
    EXPECT_EQ(Ship().power, c.power);
    EXPECT_EQ(Ship().score, c.score);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BonusEffectTest,
                         ::testing::Values(BonusEffectCase{bonusShield, 150, 3, 20, 0},
                                           BonusEffectCase{bonusSpeedUp, 0, 3.5f, 20, 0},
                                           BonusEffectCase{bonusPowerUp, 0, 3, 40, 0},
                                           BonusEffectCase{bonusPoints, 0, 3, 20, 1000},
                                           BonusEffectCase{bonusMaxPower, 0, 3, 120, 0}));

TEST_F(BonusPickUpTest, SmartBombHurtsEveryAlienAndClearsEveryBullet)
{
    Slot(0, 0) = LiveAlien(4, 100, 100, 5.0f);
    Slot(1, 4) = LiveAlien(4, 500, 100, 30.0f);
    Field().SpawnEnemyBullet(100, 100, 0, 0, bulletEgg);
    Field().SpawnEnemyBullet(100, 100, 0, 0, bulletSpore);
    Drop(bonusSmartBomb, 310, 420);
    Field().UpdateBonusItems();
    EXPECT_EQ(Slot(0, 0).active, 0);
    EXPECT_EQ(Slot(1, 4).hitPoints, 10.0f);
    EXPECT_EQ(LiveBullets(), 0);
    const auto particles = LiveParticlesByKind();
    EXPECT_EQ(particles.at(particleBigFireCloud), 51);
    EXPECT_EQ(particles.at(particleBigPuff), 51);
}

TEST_F(BonusPickUpTest, ElectroFlashesAroundTheShipAndClearsEveryBullet)
{
    Field().SpawnEnemyBullet(100, 100, 0, 1, bulletRound);
    Drop(bonusElectro, 310, 420);
    Field().UpdateBonusItems();
    EXPECT_EQ(LiveBullets(), 0);
    EXPECT_EQ(LiveParticlesByKind(), (std::map<int32_t, int>{{particleTeleportFlash, 1}, {particleSwellingGlow, 11}}));
    EXPECT_EQ(Field().particles[0].x, 310.0f);
    EXPECT_EQ(Field().particles[1].x, 320.0f);
}

struct LifetimeCase {
    int32_t kind;
    int frames;
};

// The counts are those of single-precision lives lowered by single- or double-precision steps: a
// life lowered 50 times by 0.02f is still just above 0, so it lives a 51st frame.
class ParticleLifetimeTest : public OverlayTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(ParticleLifetimeTest, ParticleLivesItsKindsNumberOfFrames)
{
    Field().SpawnParticle(400, 300, GetParam().kind);
    Particle& particle = Field().particles[0];
    particle.fadeRate = 0.02f;
    int frames = 0;
    while (particle.life > 0.0f && frames < 500) {
        Field().DrawOverlays();
        ++frames;
    }
    EXPECT_EQ(frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ParticleLifetimeTest,
                         ::testing::Values(LifetimeCase{particleEmber, 51}, LifetimeCase{particleShockRing, 12},
                                           LifetimeCase{particleSpark, 51}, LifetimeCase{particleHitSpark, 25},
                                           LifetimeCase{particleSwellingGlow, 48}, LifetimeCase{particlePuff, 39},
                                           LifetimeCase{particleFlameTongue, 22}, LifetimeCase{particleDrainSpark, 17},
                                           LifetimeCase{particleBurstFlash, 20}, LifetimeCase{particleBlastWave, 22},
                                           LifetimeCase{particleEggFleck, 25}, LifetimeCase{particleTeleportFlash, 20},
                                           LifetimeCase{particleRisingSmoke, 28}, LifetimeCase{particleSlowPuff, 101},
                                           LifetimeCase{particleBigFireCloud, 125}, LifetimeCase{particleBigPuff, 101},
                                           LifetimeCase{16, 1}));

TEST_F(OverlayTest, SmokeAndFlamesRiseWhicheverWayTheyWereThrown)
{
    Field().SpawnParticle(400, 300, particleRisingSmoke);
    Field().SpawnParticle(400, 300, particleRisingFlame);
    for (Particle& p : Field().particles) {
        p.vy = 2.0f;
    }
    Field().DrawOverlays();
    EXPECT_EQ(Field().particles[0].y, 298.0f);
    EXPECT_EQ(Field().particles[1].y, 298.0f);
}

TEST_F(OverlayTest, LightningBoltIsOverInIts238thFrame)
{
    Ship().shipX = 400.0f;
    Field().SpawnLightning();
    int frames = 0;
    int drawnFrames = 0;
    while (Field().lightningBolts[0].active == 1 && frames < 400) {
        headless.renderer.ClearDraws();
        Field().DrawOverlays();
        ++frames;
        drawnFrames += headless.renderer.Draws().empty() ? 0 : 1;
    }
    EXPECT_EQ(frames, 238);
    EXPECT_EQ(drawnFrames, 237);
    EXPECT_EQ(KGraphic::GetColor(), (platform::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(OverlayTest, YoungBoltShowsTenToThirteenPointsAndLaysEggsHighUp)
{
    LoadSounds();
    Field().SpawnLightning();
    Field().DrawOverlays();
    const LightningBolt& bolt = Field().lightningBolts[0];
    EXPECT_GE(bolt.pointCount, 9.0f);
    EXPECT_LE(bolt.pointCount, 12.0f);
    EXPECT_EQ(LiveBullets(), 5) << "a clutch of eggs";
    EXPECT_EQ(TimesPlayed(soundBank.oeuf), 1);
}

TEST_F(OverlayTest, UnderTheSeaTheBoltsAreLeftToTheWater)
{
    Ship().background.underwater = 1;
    Field().SpawnLightning();
    Field().DrawOverlays();
    EXPECT_EQ(Field().liveEffectCount, 0);
    EXPECT_EQ(Field().lightningBolts[0].reach, 0.0f);
}

}  // namespace
