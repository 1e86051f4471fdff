/*
 * Drives the ship's tentacles frame by frame against hand-placed aliens and checks targeting,
 * growth, draining, sound and drawing. Most tests run one frame without fire first, because
 * targets are picked while the tentacles are retracted, and then hold fire to extend them. The
 * last test goes through the keyboard instead of passing the fire flag directly.
 */
#include "world/Tentacles.h"

#include <gtest/gtest.h>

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
            // Sheet and alpha together pick out the blobs; the alpha must be exactly 0.3, so a
            // change to it in the drawing code makes this count zero.
            blobs += draw.texture == Field().sheet->GetTexture() && draw.color.a == 0.3f ? 1 : 0;
        }
        return blobs;
    }

    void Frame(bool fire)
    {
        // Without this, Blobs() would add up the draws of earlier frames too.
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
    // The twentieth frame of fire brings intensity to 1 at 0.05 a frame, and draining starts in
    // that same frame: five tentacles take 0.1 each, so 1.5 falls to 1.0. Two more frames use up
    // the rest.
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
    // Twenty frames extend them fully; the extra five show that intensity stops at 1, since one
    // frame of release then leaves 0.95.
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
    // Entries 5 to 9 belong to the twin, so the last one having a target shows that its whole set
    // is in use.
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
    // Space is still down here, so only the lost weapon can cause the retraction; one frame undoes
    // the single frame of growth.
    Ship().FireTentacles();
    EXPECT_DOUBLE_EQ(Ship().tentacles[0].intensity, 0.0) << "the weapon lost: they retract";
}

}  // namespace
