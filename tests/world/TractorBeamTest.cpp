#include "world/TractorBeam.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DiveFixture.h"
#include "audio/VolumeLaw.h"
#include "platform/headless/VirtualAudioSample.h"
#include "world/WorldCounters.h"
#include "world/WorldUpdate.h"

namespace {

using platform::headless::DrawRecord;

// A captor resting at (377, 200), 40 pixels wide, so its beam's centre is x 397; it dives
// straight down and stops at y 370, 85 frames into its dive.
class TractorBeamTest : public DiveFixture {
protected:
    TractorBeamTest()
    {
        LoadSounds();
        UseDivePaths({Drop(400)});
        Ship().shipY = 430.0f;
    }

    Alien& Captor() { return Slot(0, 0); }

    // The ship's centre this far from the beam's.
    void StandBesideTheBeam(float offset) { Ship().shipX = 397.0f - 23.0f + offset; }

    int BeamVolume() const
    {
        const int attenuation = Voice(soundBank.beaming).Attenuation();
        for (int percent = 0; percent <= 100; ++percent) {
            if (VolumeAttenuationFor(100, percent) == attenuation) {
                return percent;
            }
        }
        return -1;
    }
};

TEST_F(TractorBeamTest, CaptureFromBeamToCarriedShipAndBackAsTheTwin)
{
    PlayerShip& ship = Ship();
    StandBesideTheBeam(0.0f);
    Alien& captor = Rest(0, 0, 2, 377, 200);

    EXPECT_EQ(FramesUntil([&] { return captor.modeFlag == 1; }), 85);
    EXPECT_EQ(captor.y, 370.0f);
    EXPECT_EQ(captor.heading, 179.0f) << "it turns nose up before the beam shows";

    EXPECT_EQ(FramesUntil([&] { return ship.shipHeld == 1; }), 179);
    EXPECT_EQ(captor.heading, 0.0f);
    EXPECT_EQ(captor.x, 377.0f);
    EXPECT_EQ(captor.y, 370.0f) << "hanging still";
    EXPECT_EQ(ship.shipY, 429.5f);
    EXPECT_EQ(ship.shipAngle, 2.0f);
    EXPECT_GT(BeamVolume(), 0);

    EXPECT_EQ(FramesUntil([&] { return captor.specialFlagNext == 1; }), 77) << "half a pixel a frame up to y 391";
    EXPECT_EQ(ship.shipY, 391.0f);
    EXPECT_EQ(ship.shipX, 374.0f);
    EXPECT_EQ(TimesPlayed(soundBank.worm), 1);

    const int pulledBack = FramesUntil([&] { return ship.shipCaptured == 1; });
    EXPECT_GT(pulledBack, 0);
    EXPECT_LE(pulledBack, 35) << "the beam is pulled back a ring every two frames";
    EXPECT_EQ(ship.shipAngle, 0.0f) << "a fresh ship";
    EXPECT_EQ(ship.shipX, 400.0f);
    EXPECT_EQ(ship.shipY, 486.0f);
    EXPECT_EQ(ship.shipHeld, 1) << "nobody fires until the captor is home";
    EXPECT_EQ(captor.specialFlag, 1);
    EXPECT_EQ(captor.modeFlag, 0);
    EXPECT_EQ(captor.modeCounter, 1001);
    EXPECT_EQ(captor.state, 0);
    EXPECT_EQ(BeamVolume(), 0);
    EXPECT_EQ(world.beamLength, 3.0f);

    EXPECT_EQ(FramesUntil([&] { return captor.state == 1; }), 101);
    EXPECT_EQ(ship.shipHeld, 0);
    EXPECT_NEAR(ship.capturedX, captor.x + 10.0f, 1e-3) << "carried 30 pixels beyond its nose";
    EXPECT_NEAR(ship.capturedY, captor.y - 40.0f, 1e-3);

    captor.hitPoints = 100.0f;
    SpawnShot(ship.smallShots, ShotKind::needle, captor.x + 10.0f, captor.y + 10.0f, 0.0f, 0.0f);
    Frame();
    EXPECT_EQ(captor.active, 0) << "one shot frees the captured ship";
    EXPECT_EQ(ship.score, 50);
    EXPECT_EQ(ship.rescueActive, 1);
    EXPECT_EQ(ship.shipHeld, 1);

    const int flight = FramesUntil([&] { return ship.twinShip == 1; });
    EXPECT_GT(flight, 50);
    EXPECT_LT(flight, 100);
    EXPECT_EQ(ship.shipCount, 2);
    EXPECT_EQ(ship.shipCaptured, 0);
    EXPECT_EQ(ship.rescueActive, 0);
    EXPECT_EQ(ship.shipHeld, 0);
    EXPECT_EQ(ship.capturedX, ship.shipX + PlayerShip::kTwinOffset);
    EXPECT_EQ(ship.capturedY, ship.shipY);
}

TEST_F(TractorBeamTest, ShipSixteenPixelsAsideEscapesAndTheBeamIsPulledBackAfter600Frames)
{
    StandBesideTheBeam(16.0f);
    Alien& captor = Rest(0, 0, 2, 377, 200);
    EXPECT_EQ(FramesUntil([&] { return captor.state == 0; }), 264 + 599 + 33);
    EXPECT_EQ(captor.modeFlag, 0);
    EXPECT_EQ(captor.specialFlag, 0);
    EXPECT_EQ(Ship().shipCaptured, 0);
    EXPECT_EQ(Ship().shipHeld, 0);
    EXPECT_EQ(Ship().shipY, 430.0f);
    EXPECT_EQ(BeamVolume(), 0);
    EXPECT_EQ(FramesUntil([&] { return captor.state == 1; }), 101);
    EXPECT_EQ(FramesUntil([&] { return captor.state == 2; }, 200), 60);
    EXPECT_EQ(captor.modeCounter, 0) << "the next dive may beam again";
}

// Pulled from y 391 or above, the ship would be held at the top for good without ever being
// caught: such a ship is above the beam and stays free. The beam, pulled back before it grew,
// still ends when its time is up, and the alien flies home.
TEST_F(TractorBeamTest, ShipAlreadyUpAtTheBeamsTopIsNotPulled)
{
    StandBesideTheBeam(0.0f);
    Ship().shipY = 380.0f;
    Alien& captor = Rest(0, 0, 2, 377, 200);
    EXPECT_EQ(FramesUntil([&] { return captor.state == 0; }), 264 + 400);
    EXPECT_EQ(Ship().shipHeld, 0);
    EXPECT_EQ(Ship().shipAngle, 0.0f);
    EXPECT_EQ(Ship().shipY, 380.0f);
    EXPECT_EQ(captor.specialFlag, 0);
    EXPECT_EQ(captor.modeFlag, 0);
}

struct PullCase {
    float offset;  // of the ship's centre from the beam's
    float shipX;   // after one pull
    bool pulled;
};

class PullIntoBeamTest : public TractorBeamTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PullIntoBeamTest, ShipDriftsAQuarterPixelTowardTheCentreWithoutPassingIt)
{
    const PullCase& c = GetParam();
    StandBesideTheBeam(c.offset);
    Alien alien = LiveAlien(2, 377, 370);
    alien.modeFlag = 1;
    const float angle = Ship().PullIntoBeam(&alien);
    EXPECT_EQ(angle > 0.0f, c.pulled);
    EXPECT_FLOAT_EQ(Ship().shipX, c.shipX);
    EXPECT_EQ(Ship().shipY, c.pulled ? 429.5f : 430.0f);
    EXPECT_EQ(Ship().shipHeld, c.pulled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, PullIntoBeamTest,
                         ::testing::Values(PullCase{-15.0f, 359.25f, true}, PullCase{15.0f, 388.75f, true},
                                           PullCase{-0.125f, 374.0f, true}, PullCase{0.0f, 374.0f, true},
                                           PullCase{15.5f, 389.5f, false}, PullCase{-16.0f, 358.0f, false}));

TEST_F(TractorBeamTest, PullWithoutTheBeamOutDoesNothing)
{
    StandBesideTheBeam(0.0f);
    Alien alien = LiveAlien(2, 377, 370);
    EXPECT_EQ(Ship().PullIntoBeam(&alien), 0.0f);
    EXPECT_EQ(Ship().PullIntoBeam(nullptr), 0.0f);
    EXPECT_EQ(Ship().shipY, 430.0f);
}

TEST_F(TractorBeamTest, BeamRingsGrowDownwardsWiderAndWiderWithItsSound)
{
    Alien alien = LiveAlien(2, 200, 370);
    alien.modeFlag = 1;
    alien.modeCounter = 1;
    world.beamLength = 6.5f;
    headless.renderer.ClearDraws();
    Field().DrawTractorBeam(alien);
    EXPECT_EQ(world.beamLength, 7.0f);
    EXPECT_EQ(BeamVolume(), 28);
    const auto& draws = headless.renderer.Draws();
    ASSERT_EQ(draws.size(), 5u) << "rings 3 to 7";
    for (std::size_t k = 0; k < draws.size(); ++k) {
        SCOPED_TRACE(k);
        const DrawRecord& ring = draws[k];
        const float width = std::fabs(ring.corners[platform::TopRight].x - ring.corners[platform::TopLeft].x);
        EXPECT_NEAR(width, 44.0f * (1.1f + 0.1f * static_cast<float>(k)), 0.05f);
        if (k > 0) {
            const auto centreY = [](const DrawRecord& d) {
                return (d.corners[platform::TopLeft].y + d.corners[platform::BottomRight].y) / 2.0f;
            };
            EXPECT_NEAR(centreY(draws[k - 1]) - centreY(ring), 10.0f, 0.1f) << "10 pixels lower each";
        }
    }
    // The wave has moved on by 0.05 this frame, and by 0.07 more at the first ring.
    EXPECT_NEAR(draws[0].color.a, 0.3f + (0.7f * std::cos(0.12f) + 0.7f) / 2.0f, 1e-4);
}

TEST_F(TractorBeamTest, BeamStillOutWhenAnotherAlienCapturesIsGivenUp)
{
    Alien& late = Rest(0, 0, 2, 200, 370);
    late.state = 2;
    late.modeFlag = 1;
    late.heading = 90.0f;
    late.divePath = &kamikaze.kamikazePaths[0];
    late.targetY = 100.0f;
    Ship().shipCaptured = 1;
    Frame();
    EXPECT_EQ(late.modeFlag, 0);
    EXPECT_EQ(late.state, 0);
    EXPECT_EQ(late.modeCounter, 1001);
    Frame();
    EXPECT_NE(late.y, 370.0f) << "it flies home";
}

TEST_F(TractorBeamTest, SmartBombOnTheCaptorFreesTheCapturedShipToo)
{
    Alien& captor = Rest(0, 0, 2, 377, 200);
    captor.state = 0;  // on its way home: the ship is still held
    captor.specialFlag = 1;
    Ship().shipCaptured = 1;
    Ship().shipHeld = 1;
    Frame();
    SmartBombDamage();
    EXPECT_EQ(captor.active, 0);
    EXPECT_EQ(Ship().rescueActive, 1);
    EXPECT_GT(FramesUntil([&] { return Ship().twinShip == 1; }, 200), 0);
    EXPECT_EQ(Ship().shipHeld, 0) << "the aliens fire and dive again";
}

TEST_F(TractorBeamTest, WorldUpdateFliesTheFreedShipHome)
{
    levelModel.levelData.layers[1].startTime = -1000;  // keeps the level open
    PlayerShip& ship = Ship();
    ship.shipX = 300.0f;
    ship.shipY = 486.0f;
    ship.shipCaptured = 1;
    ship.rescueActive = 1;
    ship.shipHeld = 1;
    ship.capturedX = 341.0f;
    ship.capturedY = 286.0f;
    ship.capturedAngle = 90.0f;  // lying on its side
    UpdateWorld(0);
    EXPECT_EQ(ship.capturedX, 341.0f);
    EXPECT_EQ(ship.capturedY, 290.0f) << "four pixels a frame";
    EXPECT_EQ(ship.capturedAngle + 180.0f, -86.0f) << "drawn at 274 degrees, turning upright";
    for (int i = 0; i < 60; ++i) {
        UpdateWorld(0);
    }
    EXPECT_EQ(ship.twinShip, 1);
}

}  // namespace
