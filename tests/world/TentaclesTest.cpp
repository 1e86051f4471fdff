#include "world/Tentacles.h"

#include <gtest/gtest.h>

#include <functional>

#include "WorldFixture.h"
#include "world/WorldCounters.h"

namespace {

class TentaclesTest : public WorldFixture {
protected:
    TentaclesTest()
    {
        Ship().shipX = 380.0f;
        Ship().shipY = 450.0f;
        Ship().tentaclesOn = 1;
    }

    int Blobs()
    {
        int blobs = 0;
        for (const auto& draw : headless.renderer.Draws()) {
            blobs += draw.texture == Field().sheet->GetTexture() && draw.color.a == 0.3f ? 1 : 0;
        }
        return blobs;
    }

    void Frame(bool fire)
    {
        headless.renderer.ClearDraws();
        Ship().UpdateTentacles(fire);
    }
};

TEST_F(TentaclesTest, FireWithNothingToReachDrawsNothingButTheSoundRises)
{
    LoadSounds();
    for (int i = 0; i < 60; ++i) {
        Frame(true);
        EXPECT_EQ(Blobs(), 0);
    }
    EXPECT_EQ(world.octopusVolume, 50.0f);
    EXPECT_FALSE(IsSilent(soundBank.octopus));
    for (int i = 0; i < 60; ++i) {
        Frame(false);
    }
    EXPECT_EQ(world.octopusVolume, -1.0f);
    EXPECT_TRUE(IsSilent(soundBank.octopus));
}

TEST_F(TentaclesTest, EveryTentacleReachesTheOneAlienAndTheyDrainItTogether)
{
    Slot(0, 0) = LiveAlien(4, 400, 100, 1.5f);
    Frame(false);  // retracted tentacles pick their targets
    for (const Tentacle& tentacle : std::span(Ship().tentacles).first(5)) {
        EXPECT_EQ(tentacle.target, &Slot(0, 0));
    }
    EXPECT_EQ(Slot(0, 0).skipTarget, 1);
    for (int frame = 1; frame < 20; ++frame) {
        Frame(true);
    }
    EXPECT_EQ(Slot(0, 0).hitPoints, 1.5f) << "no drain before the tentacles are full";
    Frame(true);
    EXPECT_EQ(Ship().tentacles[0].intensity, 1.0f);
    EXPECT_FLOAT_EQ(Slot(0, 0).hitPoints, 1.0f);
    EXPECT_EQ(LiveParticlesByKind().at(particleDrainSpark), 5);
    EXPECT_GE(Blobs(), 5 * 67);
    Frame(true);
    Frame(true);
    EXPECT_EQ(Slot(0, 0).active, 0);
    EXPECT_EQ(Ship().score, 10);
}

TEST_F(TentaclesTest, LettingGoFreesTheTargetAtOnceAndRetractsSlowly)
{
    Slot(0, 0) = LiveAlien(4, 400, 100, 100.0f);
    Frame(false);
    for (int i = 0; i < 25; ++i) {
        Frame(true);
    }
    Frame(false);
    EXPECT_EQ(Slot(0, 0).skipTarget, 0);
    EXPECT_NEAR(Ship().tentacles[0].intensity, 0.95, 1e-9);
    EXPECT_EQ(Ship().tentacles[0].target, &Slot(0, 0)) << "it still points at it while retracting";
}

TEST_F(TentaclesTest, TheTwinGrowsFiveMoreFromFurtherRight)
{
    Ship().twinShip = 1;
    Ship().shipCount = 2;
    Slot(0, 0) = LiveAlien(4, 400, 100, 100.0f);
    Frame(false);
    EXPECT_EQ(Ship().tentacles[9].target, &Slot(0, 0));
    Frame(true);
    const auto& draws = headless.renderer.Draws();
    ASSERT_FALSE(draws.empty());
    // The first blob of each tentacle sits at its root: 380 + 14 for the ship, 380 + 55 for the twin.
    const auto rootAt = [&](float x) {
        return std::ranges::count_if(draws, [&](const auto& draw) { return draw.corners[platform::TopLeft].x == x; });
    };
    EXPECT_GE(rootAt(394.0f), 5);
    EXPECT_GE(rootAt(435.0f), 5);
}

TEST_F(TentaclesTest, FireComesFromTheControlsOnlyWhileTheWeaponIsOn)
{
    Slot(0, 0) = LiveAlien(4, 400, 100, 100.0f);
    Frame(false);
    Press(KKey::Space);
    Ship().FireTentacles();
    EXPECT_GT(Ship().tentacles[0].intensity, 0.0);
    Ship().tentaclesOn = 0;
    Ship().FireTentacles();
    EXPECT_DOUBLE_EQ(Ship().tentacles[0].intensity, 0.0) << "the weapon lost: they retract";
}

// Frames of held fire, from retracted tentacles, until the alien dies (at most `limit`).
int FramesToKill(std::function<void(bool)> frame, const Alien& alien, int limit)
{
    int frames = 0;
    while (alien.active != 0 && frames < limit) {
        frame(true);
        ++frames;
    }
    return frames;
}

TEST_F(TentaclesTest, AnAlienWithOneHitPointDiesAfterTenFullFramesUnderOneTentacleAndTwoUnderFive)
{
    const auto frame = [this](bool fire) { Frame(fire); };
    for (int32_t slot = 0; slot < 5; ++slot) {
        Slot(0, slot) = LiveAlien(4, 100.0f + 120.0f * static_cast<float>(slot), 100, 1.0f);
    }
    Frame(false);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Ship().tentacles[static_cast<std::size_t>(i)].target, &Slot(0, i)) << "one alien each";
    }
    const int alone = FramesToKill(frame, Slot(0, 0), 100);
    EXPECT_NEAR(alone, 19 + 10, 1);
    for (int32_t slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(Slot(0, slot).active, 0);
    }
    EXPECT_EQ(Ship().score, 50) << "each paid out once";

    for (Tentacle& tentacle : Ship().tentacles) {
        tentacle.intensity = 0.0;
        tentacle.target = nullptr;
    }
    Slot(0, 0) = LiveAlien(4, 400, 100, 1.0f);
    Frame(false);
    EXPECT_NEAR(FramesToKill(frame, Slot(0, 0), 100), 19 + 2, 1);
}

TEST_F(TentaclesTest, AnAlienDeadAlreadyInThisFramePaysOutOnce)
{
    Slot(0, 0) = LiveAlien(4, 400, 100, 0.1f);
    Frame(false);
    for (int i = 0; i < 19; ++i) {
        Frame(true);
    }
    Frame(true);  // the first tentacle kills it; the four others find it dead
    EXPECT_EQ(Slot(0, 0).active, 0);
    EXPECT_EQ(Ship().score, 10);

    // Shot down by the world update just before the tentacles drain it.
    Slot(0, 1) = LiveAlien(4, 400, 100, 100.0f);
    for (Tentacle& tentacle : std::span(Ship().tentacles).first(5)) {
        tentacle.target = &Slot(0, 1);
        tentacle.intensity = 1.0;
    }
    Slot(0, 1).hitPoints = 0.0f;
    Slot(0, 1).active = 0;
    Frame(true);
    EXPECT_EQ(Ship().score, 10);
    EXPECT_EQ(Slot(0, 1).hitPoints, 0.0f);
    EXPECT_EQ(Ship().tentacles[0].target, nullptr) << "the drawing drops the dead target";
}

TEST_F(TentaclesTest, DrainingTheCaptorFreesTheCapturedShip)
{
    Slot(0, 0) = LiveAlien(2, 400, 100, 0.1f);
    Slot(0, 0).specialFlag = 1;
    Frame(false);
    for (int i = 0; i < 20; ++i) {
        Frame(true);
    }
    EXPECT_EQ(Slot(0, 0).active, 0);
    EXPECT_EQ(Ship().rescueActive, 1);
    EXPECT_EQ(Ship().shipHeld, 1);
}

TEST_F(TentaclesTest, ATargetLeavingTheScreenIsLetGoWhereItLeft)
{
    Slot(0, 0) = LiveAlien(4, 400, 100, 100.0f);
    Frame(false);
    for (int i = 0; i < 5; ++i) {
        Frame(true);
    }
    Slot(0, 0).x = 801.0f;
    Frame(true);
    const Tentacle& tentacle = Ship().tentacles[0];
    EXPECT_EQ(tentacle.target, nullptr);
    EXPECT_EQ(tentacle.endX, 801.0);
    EXPECT_EQ(tentacle.endY, 100.0);
    EXPECT_EQ(Slot(0, 0).skipTarget, 0);
    EXPECT_GT(tentacle.intensity, 0.0) << "it fades out where the alien left";
}

TEST_F(TentaclesTest, ThePumpRisesWhileTwoDrainAndFallsTwoAFrameOnceOneOrNoneIsBusy)
{
    LoadSounds();
    Slot(0, 0) = LiveAlien(4, 200, 100, 1000.0f);
    Slot(0, 1) = LiveAlien(4, 500, 100, 1000.0f);
    Frame(false);
    for (int i = 0; i < 19; ++i) {
        Frame(true);
    }
    EXPECT_EQ(world.pumpVolume, -1.0f) << "faded while the tentacles grew";
    Frame(true);
    EXPECT_EQ(world.pumpVolume, 4.0f) << "each full tentacle adds a point";
    for (int i = 0; i < 60; ++i) {
        Frame(true);
    }
    EXPECT_EQ(world.pumpVolume, 50.0f);
    EXPECT_FALSE(IsSilent(soundBank.pump));
    for (int i = 0; i < 20; ++i) {
        Frame(false);
    }
    EXPECT_EQ(world.pumpVolume, 50.0f) << "still busy while they retract";
    for (int i = 0; i < 26; ++i) {
        Frame(false);
    }
    EXPECT_EQ(world.pumpVolume, -1.0f);
    EXPECT_TRUE(IsSilent(soundBank.pump));
}

TEST_F(TentaclesTest, AfterTheTwinIsLostItsTentaclesAreNeitherUpdatedNorDrawn)
{
    Ship().twinShip = 1;
    Ship().shipCount = 2;
    Slot(0, 0) = LiveAlien(4, 400, 100, 100.0f);
    Frame(false);
    for (int i = 0; i < 5; ++i) {
        Frame(true);
    }
    const double twinIntensity = Ship().tentacles[5].intensity;
    EXPECT_GT(twinIntensity, 0.0);
    Ship().LoseTwin();
    Frame(true);
    EXPECT_EQ(Ship().tentacles[5].intensity, twinIntensity);
    int blobsEach = 0;
    for (double t = 0.0; t <= Ship().tentacles[0].intensity; t += 0.015) {
        ++blobsEach;
    }
    EXPECT_EQ(Blobs(), 5 * blobsEach) << "only the ship's five are drawn";
}

}  // namespace
