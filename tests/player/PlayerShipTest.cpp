/*
 * Checks the ship's own state from frame to frame: what a reset restores, how the power gauge
 * picks the weapon, how the shield spends power, and how a destroyed ship bursts. CheckPower
 * handles the gauge and the destruction, while DrawAndFire handles the shield and the picture. A
 * drop in power made by one is therefore acted on only when the other runs. Results are read from
 * the ship's fields, from the particles in the playfield and from the renderer's record of draws.
 */
#include "player/PlayerShip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "input/KControls.h"
#include "session/SessionGlobals.h"
#include "world/Playfield.h"

namespace {

using platform::headless::DrawRecord;

class PlayerShipTest : public GameFixture {
protected:
    PlayerShipTest() { CreateSessionObjects(); }

    int LiveParticles() const
    {
        return static_cast<int>(std::ranges::count_if(session.playfield->particles,
                                                      [](const Particle& p) { return p.life > 0.0f; }));
    }

    // Finds the draws of one picture by its texture and keeps the order they were made in, which
    // the shadow and gauge checks rely on.
    std::vector<DrawRecord> DrawsOf(const KGraphic& picture) const
    {
        std::vector<DrawRecord> found;
        for (const DrawRecord& draw : headless.renderer.Draws()) {
            if (draw.texture == picture.GetTexture()) {
                found.push_back(draw);
            }
        }
        return found;
    }
};

TEST_F(PlayerShipTest, ResetGivesAFreshShipForTheRouteAndDifficulty)
{
    // These fields are spoiled on purpose, so a value that the reset fails to restore shows up
    // below.
    Ship().score = 777;
    Ship().twinShip = 1;
    Ship().shipCount = 2;
    Ship().smallShots[3].live = 1;
    Ship().autoFire = 1;
    Ship().maxSpeedX = 5.0f;
    // Must be set before Reset, which reads the difficulty to choose the starting power.
    session.difficulty = 1;
    Ship().Reset(1);
    EXPECT_EQ(Ship().score, 0);
    EXPECT_EQ(Ship().power, 30.0f) << "easy starts stronger";
    EXPECT_EQ(Ship().shipX, 400.0f);
    EXPECT_EQ(Ship().shipY, 430.0f);
    EXPECT_EQ(Ship().twinShip, 0);
    EXPECT_EQ(Ship().shipCount, 1);
    EXPECT_EQ(Ship().smallShots[3].live, 0);
    EXPECT_EQ(Ship().autoFire, 0);
    EXPECT_EQ(Ship().maxSpeedX, 3.0f);
    EXPECT_EQ(Ship().maxShots, 4);
    EXPECT_EQ(Ship().background.fadeState, Background::fadingIn);
    EXPECT_EQ(KControls::GetMouseX(), 400);
    EXPECT_EQ(KControls::GetMouseY(), 300);
    session.difficulty = 3;
    Ship().Reset(2);
    EXPECT_EQ(Ship().power, 20.0f);
    EXPECT_EQ(Ship().shipY, 486.0f);
}

TEST_F(PlayerShipTest, GaugeCapsPowerAndChoosesTheWeapon)
{
    Ship().power = 140.0f;
    Ship().CheckPower();
    // 140 is cut to 100, a gauge of 800, which lies in the tentacle weapon's range. The 0.01 is
    // one frame of their drain.
    EXPECT_EQ(Ship().power, 100.0f - 0.01f) << "capped, then drained by the tentacles it chose";
    EXPECT_EQ(Ship().weapon, 5);
    EXPECT_EQ(Ship().tentaclesOn, 1);
    Ship().power = 90.0f;  // g 720: still above 663
    Ship().CheckPower();
    EXPECT_EQ(Ship().weapon, 2);
    EXPECT_EQ(Ship().tentaclesOn, 1) << "the tentacles stay until the gauge falls to 663";
    // Gives a gauge of exactly 663. The division by 8 is exact in a float, so the bound itself is
    // tested.
    Ship().power = 663.0f / 8.0f;
    Ship().CheckPower();
    EXPECT_EQ(Ship().tentaclesOn, 0);
    EXPECT_EQ(Ship().maxShots, 6);
}

TEST_F(PlayerShipTest, GaugeBarShowsThePowerAsItsWidth)
{
    Ship().power = 50.0f;
    headless.renderer.ClearDraws();
    Ship().CheckPower();
    const auto bars = DrawsOf(*Ship().gaugePicture);
    ASSERT_EQ(bars.size(), 2u);
    // The recorded corners measure y upward from the bottom of a screen 600 high, so 540 becomes
    // 60.
    EXPECT_EQ(bars[0].corners[platform::TopLeft].y, 60.0f) << "empty bar at y 540";
    EXPECT_EQ(bars[1].corners[platform::TopLeft].x, 4.0f);
    EXPECT_EQ(bars[1].corners[platform::TopRight].x, 400.0f) << "filled from 4 to power x 8";
}

TEST_F(PlayerShipTest, LowPowerSoundsTheAlertEvery131Frames)
{
    LoadSounds();
    Ship().power = 10.0f;  // g 80
    for (int i = 0; i < 131 * 3; ++i) {
        Ship().CheckPower();
        headless.clock.Advance(2000);  // the alert has always played out by the next test
    }
    EXPECT_EQ(TimesPlayed(soundBank.alert), 3);
}

TEST_F(PlayerShipTest, HoldingTheShieldDrainsPowerUntilTheShipIsDestroyed)
{
    // Less than the 0.005 that one frame of shield costs, so a single frame takes the power below
    // zero.
    Ship().power = 0.004f;
    Press(KKey::X);
    Ship().DrawAndFire();
    EXPECT_LT(Ship().power, 0.0f);
    EXPECT_FLOAT_EQ(Ship().shieldTime, 0.05f);
    Ship().CheckPower();
    EXPECT_GT(LiveParticles(), 0) << "the ship bursts at once";
    EXPECT_EQ(Ship().deathCounter, 1);
}

TEST_F(PlayerShipTest, ShieldChargesWhileHeldAndRunsDownWhenLetGo)
{
    Press(KKey::B);
    for (int i = 0; i < 30; ++i) {
        Ship().DrawAndFire();
    }
    // 30 frames at 0.05 would make 1.5, so this also shows that the charge stops at 1.
    EXPECT_EQ(Ship().shieldTime, 1.0f);
    EXPECT_NEAR(Ship().power, 20.0f - 30 * 0.005f, 1e-4);
    Press(KKey::B, false);
    Ship().DrawAndFire();
    EXPECT_FLOAT_EQ(Ship().shieldTime, 0.9f);
    // Far above what holding the key can charge. It must run down by 0.1 a frame like any other
    // value and not be cut to 1.
    Ship().shieldTime = 150.0f;  // the shield bonus
    Ship().DrawAndFire();
    EXPECT_FLOAT_EQ(Ship().shieldTime, 149.9f);
}

TEST_F(PlayerShipTest, DestroyedShipBurstsSixTimesThenOffersTheGameOverScreen)
{
    Ship().power = 0.0f;
    int bursts = 0;
    for (int frame = 0; frame < 100; ++frame) {
        // Clears the particles of earlier frames, so any that are alive after CheckPower belong to
        // a burst in this very frame.
        session.playfield->Reset();
        Ship().CheckPower();
        bursts += LiveParticles() > 0 ? 1 : 0;
    }
    EXPECT_EQ(bursts, 6);
    EXPECT_EQ(Ship().deathCounter, 100);
}

TEST_F(PlayerShipTest, ShipFrameFollowsItsSidewaysSpeedWithAShadowFirst)
{
    // Draws the ship at a given speed and returns the pixel row where its frame starts in the
    // picture, found from the texture coordinate of the last draw, the ship itself. The frames are
    // 70 pixels high: 0 for straight flight, 70 for right and 140 for left.
    const auto frameTop = [&](float velX) {
        Ship().velX = velX;
        headless.renderer.ClearDraws();
        Ship().DrawAndFire();
        const auto draws = DrawsOf(*Ship().shipPicture);
        EXPECT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws.front().color.a, 0.2f) << "shadow first";
        return draws.back().corners[platform::TopLeft].v * Ship().shipPicture->GetTextureHeight();
    };
    EXPECT_FLOAT_EQ(frameTop(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(frameTop(2.0f), 70.0f);
    EXPECT_FLOAT_EQ(frameTop(-1.0f), 140.0f);
    Ship().twinShip = 1;
    Ship().velX = 0.0f;
    headless.renderer.ClearDraws();
    Ship().DrawAndFire();
    EXPECT_EQ(DrawsOf(*Ship().shipPicture).size(), 4u) << "the twin and its shadow too";
}

TEST_F(PlayerShipTest, ExplosionBurstAtTheShipOrItsTwin)
{
    Ship().shipX = 100.0f;
    Ship().shipY = 200.0f;
    Ship().ExplodeShip(true);
    const auto& particles = session.playfield->particles;
    // 27 particles in all. The pool starts empty and fills from slot 0, so the blast wave checked
    // below in slot 26 is the last one.
    EXPECT_EQ(LiveParticles(), 2 * 11 + 4 + 1);
    // The argument true puts the burst at the twin, which flies 41 to the right of the ship.
    EXPECT_EQ(particles[0].x, 100.0f + 41.0f + 15.0f);
    EXPECT_EQ(particles[0].y, 225.0f);
    EXPECT_EQ(particles[0].kind, particleFlameTongue);
    EXPECT_EQ(particles[1].kind, particlePuff);
    EXPECT_EQ(particles[26].kind, particleBlastWave);
}

}  // namespace
