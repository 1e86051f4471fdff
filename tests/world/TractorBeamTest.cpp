#include "world/TractorBeam.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include "DiveFixture.h"
#include "audio/VolumeLaw.h"
#include "platform/headless/VirtualAudioSample.h"
#include "world/EnemyBullets.h"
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

    // The ship as the player has it back: upright, free, and steering with the keys.
    bool PlayerSteers()
    {
        PlayerShip& ship = Ship();
        if (ship.shipAngle != 0.0f || ship.shipHeld != 0 || ship.rescueActive != 0) {
            return false;
        }
        ship.Control();  // takes the pointer where it stands
        const float before = ship.shipX;
        Press(KKey::Left);
        for (int i = 0; i < 3; ++i) {
            ship.Control();
        }
        Press(KKey::Left, false);
        return ship.shipX < before;
    }

    // Nothing holds the ship any more: it is upright and free, whether or not an alien carries
    // the captured one.
    bool ShipIsFree()
    {
        const PlayerShip& ship = Ship();
        return ship.shipAngle == 0.0f && ship.shipHeld == 0 && ship.rescueActive == 0;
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

// The capture, the loss of the twin and the captor's death, in every order. An event that comes
// before the capture comes while the beam pulls the ship: the captor shrugs the shot off then.
// A captor still carrying the ship at the end is shot last, so that every sequence ends with
// the captured ship freed.
enum class Event { capture, twinLost, captorShot };
enum class TwinLoss { bullet, contact };

struct SequenceCase {
    const char* name;
    std::array<Event, 3> order;
    TwinLoss loss;
    bool twinAtTheEnd;
};

class CaptureSequenceTest : public TractorBeamTest, public ::testing::WithParamInterface<SequenceCase> {
protected:
    void LoseTheTwin(TwinLoss loss)
    {
        PlayerShip& ship = Ship();
        ASSERT_EQ(ship.twinShip, 1);
        if (loss == TwinLoss::bullet) {
            Field().SpawnEnemyBullet(ship.shipX + 60.0f, ship.shipY + 30.0f, 0.0f, 0.0f, bulletRound);
            Field().UpdateEffects();
        } else {
            // An insect resting on the twin, clear of the ship.
            Alien& rammer = Rest(1, 0, 5, ship.shipX + 45.0f, ship.shipY + 10.0f, 100000);
            Frame();
            rammer.active = 0;
        }
        ASSERT_EQ(ship.twinShip, 0);
    }

    void ShootTheCaptor()
    {
        Alien& captor = Captor();
        SpawnShot(Ship().smallShots, ShotKind::needle, captor.x + 10.0f, captor.y + 10.0f, 0.0f, 0.0f);
        Frame();
    }

    bool Carried() { return Captor().active != 0 && Captor().specialFlag == 1; }

    void Run(Event event, TwinLoss loss)
    {
        switch (event) {
        case Event::capture:
            ASSERT_GT(FramesUntil([&] { return Carried(); }), 0);
            Frames(20);  // the captor flies home with it
            break;
        case Event::twinLost: LoseTheTwin(loss); break;
        case Event::captorShot: ShootTheCaptor(); break;
        }
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
};

TEST_P(CaptureSequenceTest, ShipEndsFreeAndSteeredWhateverTheOrder)
{
    const SequenceCase& c = GetParam();
    PlayerShip& ship = Ship();
    ship.twinShip = 1;
    ship.shipCount = 2;
    StandBesideTheBeam(0.0f);
    Alien& captor = Rest(0, 0, 2, 377, 200);
    captor.hitPoints = 1.0f;  // one needle would kill it, were its beam not out
    ASSERT_GT(FramesUntil([&] { return ship.shipHeld == 1; }), 0);
    Frames(20);  // half way up the beam

    for (Event event : c.order) {
        Run(event, c.loss);
        if (Carried()) {
            EXPECT_EQ(ship.shipCaptured, 1) << "an alien still carries the captured ship";
        }
        if (event == Event::captorShot && ship.rescueActive == 1) {
            Frames(10);  // the freed ship is on its way
        }
    }
    if (Carried()) {
        ASSERT_GT(FramesUntil([&] { return captor.state == 1; }), 0);
        ShootTheCaptor();
    }
    EXPECT_EQ(captor.active, 0);
    EXPECT_GT(FramesUntil([&] { return ShipIsFree(); }), 0) << "nothing holds the ship within 2000 frames";
    EXPECT_EQ(ship.shipCaptured, 0);
    EXPECT_EQ(ship.twinShip, c.twinAtTheEnd ? 1 : 0);
    EXPECT_TRUE(PlayerSteers());
}

constexpr Event C = Event::capture;
constexpr Event T = Event::twinLost;
constexpr Event S = Event::captorShot;

// Lost while the freed ship flies home, the twin takes the rescue with it.
INSTANTIATE_TEST_SUITE_P(
    Orders, CaptureSequenceTest,
    ::testing::Values(SequenceCase{"CaptureTwinShot_bullet", {C, T, S}, TwinLoss::bullet, true},
                      SequenceCase{"CaptureTwinShot_contact", {C, T, S}, TwinLoss::contact, true},
                      SequenceCase{"CaptureShotTwin_bullet", {C, S, T}, TwinLoss::bullet, false},
                      SequenceCase{"CaptureShotTwin_contact", {C, S, T}, TwinLoss::contact, false},
                      SequenceCase{"TwinCaptureShot_bullet", {T, C, S}, TwinLoss::bullet, true},
                      SequenceCase{"TwinCaptureShot_contact", {T, C, S}, TwinLoss::contact, true},
                      SequenceCase{"ShotCaptureTwin_bullet", {S, C, T}, TwinLoss::bullet, true},
                      SequenceCase{"ShotCaptureTwin_contact", {S, C, T}, TwinLoss::contact, true},
                      SequenceCase{"TwinShotCapture_bullet", {T, S, C}, TwinLoss::bullet, true},
                      SequenceCase{"TwinShotCapture_contact", {T, S, C}, TwinLoss::contact, true},
                      SequenceCase{"ShotTwinCapture_bullet", {S, T, C}, TwinLoss::bullet, true},
                      SequenceCase{"ShotTwinCapture_contact", {S, T, C}, TwinLoss::contact, true}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

// Two captors and one shared beam: captor B, far from the ship, lowers its beam `delay` frames
// into the pull-back of captor A's, which has caught the ship; B is visited before A in the
// frame, or after it.
class TwoCaptorsTest : public TractorBeamTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(TwoCaptorsTest, ShipEndsCapturedOrFreeWithin2000Frames)
{
    const auto [delay, bFirst] = GetParam();
    PlayerShip& ship = Ship();
    StandBesideTheBeam(0.0f);
    // A dives at once and catches the ship 341 frames later; a beam shows 263 frames after its
    // dive starts from y 200.
    Alien& a = Rest(0, bFirst ? 1 : 0, 2, 377, 200);
    Alien& b = Rest(0, bFirst ? 0 : 1, 2, 177, 200, 79 + delay);
    // B's sway is held at its start, so that it dives from y 200 too.
    const auto holdSway = [&] {
        if (b.state == 1) {
            b.phase = -0.06f;
        }
    };
    holdSway();
    int frame = 0;
    int pullBackStart = -1;
    int bBeamStart = -1;
    int captured = -1;
    const int settled = FramesUntil([&] {
        holdSway();
        ++frame;
        if (pullBackStart < 0 && a.specialFlagNext == 1) {
            pullBackStart = frame + 1;  // the ship is up: from the next frame on the beam is pulled back
        }
        if (bBeamStart < 0 && b.heading == 0.0f && b.modeCounter > 0) {  // nose up, beam drawn
            bBeamStart = frame;
        }
        if (captured < 0 && ship.shipCaptured == 1) {
            captured = frame;
        }
        return captured > 0 && ShipIsFree() && a.modeFlag == 0 && b.modeFlag == 0;
    });
    ASSERT_GT(pullBackStart, 0);
    EXPECT_GT(settled, 0) << "the ship is still held after 2000 frames";
    if (bBeamStart > 0) {
        EXPECT_EQ(bBeamStart - pullBackStart, delay) << "B's beam shows this far into A's pull-back";
    } else {
        EXPECT_GE(pullBackStart + delay, captured) << "B's beam, due after the capture, is given up";
    }
    EXPECT_EQ(ship.shipCaptured, 1);
    EXPECT_EQ(a.specialFlag, 1) << "A caught it";
    EXPECT_EQ(b.specialFlag, 0);
    EXPECT_TRUE(PlayerSteers());
}

INSTANTIATE_TEST_SUITE_P(BeamStarts, TwoCaptorsTest, ::testing::Combine(::testing::Range(0, 36), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return std::string(std::get<1>(info.param) ? "BFirst_" : "AFirst_") +
                                    std::to_string(std::get<0>(info.param));
                         });

// Captor Y beams while the ship is up above its beam: pulled back at once, that beam never
// grows and holds the shared length at 3 for 400 frames. The ship comes down meanwhile under
// captor X, whose beam catches it; X's beam, which could not grow either, still ends.
TEST_F(TractorBeamTest, BeamThatCaughtTheShipEndsBesideABeamThatNeverGrew)
{
    PlayerShip& ship = Ship();
    StandBesideTheBeam(0.0f);
    ship.shipY = 380.0f;
    Alien& y = Rest(0, 0, 2, 177, 200);
    Alien& x = Rest(0, 1, 2, 377, 200, 40);
    ASSERT_GT(FramesUntil([&] { return y.heading == 0.0f && y.modeCounter > 600; }), 0);
    ship.shipY = 430.0f;
    ASSERT_GT(FramesUntil([&] { return x.specialFlagNext == 1; }), 0);
    EXPECT_EQ(y.modeFlag, 1) << "Y's beam is still being pulled back";
    EXPECT_LT(world.beamLength, 4.0f);
    EXPECT_GT(FramesUntil([&] { return ship.shipCaptured == 1 && ShipIsFree(); }), 0);
    EXPECT_EQ(x.specialFlag, 1);
    EXPECT_TRUE(PlayerSteers());
}

}  // namespace
