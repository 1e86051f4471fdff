/*
 * Checks the autopilot's choices one frame at a time on a hand-made scene, without running the
 * game. A case places bullets, aliens or a bonus, asks for the input of a frame and, where several
 * frames matter, writes the returned position back to the ship itself. Nothing else moves between
 * those frames, so aliens stay where they were put.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AlienMotion.h"
#include "Autopilot.h"
#include "GameHost.h"
#include "ThreatMap.h"
#include "platform/headless/HeadlessPlatform.h"
#include "player/PlayerShip.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "world/Playfield.h"

namespace {

// A ship alone on the field at (400, 440), low on the screen as the autopilot keeps it, and a
// level of one layer whose aliens the cases place.
class AutopilotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::ResetGameGlobals();
        session.playfield = std::make_unique<Playfield>();
        session.playerShip = std::make_unique<PlayerShip>();
        ship().shipX = 400.0f;
        ship().shipY = 440.0f;
        levelModel.layerCount = 1;
    }

    void TearDown() override
    {
        // The ship and the field are released before the globals are reset, so the next case
        // starts with neither.
        session.playerShip.reset();
        session.playfield.reset();
        sim::ResetGameGlobals();
    }

    static PlayerShip& ship() { return *session.playerShip; }

    static void Bullet(float x, float y, float vx, float vy, int32_t kind = bulletRound)
    {
        session.playfield->SpawnEnemyBullet(x, y, vx, vy, kind);
    }

    // Fills a slot of the only layer with an active alien 40 pixels wide, so its centre is at x +
    // 20. The returned reference is to the slot itself, which lets a case set the state it needs.
    static Alien& PlaceAlien(int32_t slot, int32_t kind, float x, float y)
    {
        Alien& alien = levelModel.levelData.layers[0].aliens[slot];
        alien.kind = kind;
        alien.active = 1;
        alien.x = x;
        alien.y = y;
        alien.width = 40.0f;
        alien.height = 40.0f;
        alien.pulse = 1.0f;
        alien.hitPoints = 5.0f;
        alien.state = 1;
        alien.freeFlight = 1;
        return alien;
    }

    // Where the autopilot's next frame puts the ship: the mouse, when it moved.
    float NextShipX(sim::Autopilot& pilot, int64_t frame = 1)
    {
        const sim::FrameInput input = pilot.InputFor(frame, sim::Screen::session);
        lastInput = input;
        return static_cast<float>(input.mouseX);
    }

    sim::FrameInput lastInput;
    platform::headless::HeadlessPlatform headless;
};

// A path with the same point for every frame, to ask what standing still at that place would cost.
sim::ShipPath StandingAt(float x, float y)
{
    sim::ShipPath path;
    for (auto& point : path) {
        point = {x, y};
    }
    return path;
}

// In numbers: after one step the bullet's lower edge is at 434 + 4 + 12 = 450, just where the
// ship's box begins at 440 + 10. A firstHarm of 0 means that nothing hits.
TEST_F(AutopilotTest, ThreatMapFindsWhenABulletWouldHit)
{
    // A round bullet (its box 1..12 from its top-left) falling 4 pixels a frame touches the ship's
    // box (from y + 10) in the next frame.
    Bullet(413.0f, 434.0f, 0.0f, 4.0f);
    sim::AlienMotion motion;
    sim::ThreatMap threats;
    threats.Gather(ship(), *session.playfield, motion);
    const sim::PathCost still = threats.Cost(StandingAt(400.0f, 440.0f), 1000.0f);
    EXPECT_NEAR(still.harm, 2.5f, 0.01f) << "a round bullet takes 2.5 power, and it is the next frame's";
    EXPECT_EQ(still.firstHarm, 1);
    const sim::PathCost aside = threats.Cost(StandingAt(460.0f, 440.0f), 1000.0f);
    EXPECT_EQ(aside.harm, 0.0f);
    EXPECT_EQ(aside.firstHarm, 0);
}

TEST_F(AutopilotTest, ThreatMapKnowsRaysAndTheBeam)
{
    Alien& laser = PlaceAlien(0, 16, 400.0f, 100.0f);
    laser.state = 3;
    laser.heading = 180.0f;
    laser.pulse = 1.5f;  // firing
    // The beam's centre is 180 + 20 = 200, and a ship at 177 has its centre there too, 23 pixels
    // from its left edge.
    Alien& captor = PlaceAlien(1, 2, 180.0f, 370.0f);
    captor.state = 2;
    captor.modeFlag = 1;
    captor.heading = 0.0f;  // its beam is down
    sim::AlienMotion motion;
    sim::ThreatMap threats;
    threats.Gather(ship(), *session.playfield, motion);
    EXPECT_GT(threats.Cost(StandingAt(400.0f, 486.0f), 1000.0f).harm, 0.0f) << "under the laser ray";
    EXPECT_TRUE(threats.InDangerousColumn(400.0f));
    EXPECT_TRUE(threats.InDangerousColumn(177.0f)) << "under the beam, whatever the height";
    EXPECT_GT(threats.Cost(StandingAt(177.0f, 100.0f), 1000.0f).harm, 10.0f) << "a capture costs far more";
    EXPECT_FALSE(threats.InDangerousColumn(600.0f));
    EXPECT_EQ(threats.Cost(StandingAt(600.0f, 486.0f), 1000.0f).harm, 0.0f);
}

// The bullet's lower edge at 372 has 78 pixels to fall to the ship's box at 450, about 20 frames
// at 4 a frame, so moving is enough.
TEST_F(AutopilotTest, StepsOutOfABulletsWay)
{
    Bullet(413.0f, 360.0f, 0.0f, 4.0f);
    sim::Autopilot pilot;
    const float next = NextShipX(pilot);
    EXPECT_NE(next, 400.0f) << "the ship moves";
    EXPECT_FALSE(lastInput.Holds(sim::keyX)) << "there is time to dodge: no shield";
}

TEST_F(AutopilotTest, RaisesTheShieldWhenNoDodgeIsLeft)
{
    // A wall of bullets across the whole screen, one frame above the ship at its lowest.
    ship().shipY = PlayerShip::kLowestShipY;
    // The boxes are 11 pixels wide and 9 apart, so they overlap and leave no gap to slip through.
    for (float x = -8.0f; x < 800.0f; x += 9.0f) {
        Bullet(x, PlayerShip::kLowestShipY + 10.0f - 12.0f, 0.0f, 3.0f);
    }
    sim::Autopilot pilot;
    // The first frame's answer is not checked; the shield has to be up by the second.
    pilot.InputFor(1, sim::Screen::session);
    EXPECT_TRUE(pilot.InputFor(2, sim::Screen::session).Holds(sim::keyX));
}

TEST_F(AutopilotTest, KeepsOutOfTheTractorBeam)
{
    Alien& captor = PlaceAlien(0, 2, 380.0f, 370.0f);
    captor.state = 2;
    captor.modeFlag = 1;
    captor.heading = 20.0f;  // turning: the beam shows in 20 frames
    sim::Autopilot pilot;
    float x = ship().shipX;
    for (int frame = 1; frame <= 20; ++frame) {
        x = NextShipX(pilot, frame);
        ship().shipX = x;
    }
    const float beamCentre = captor.x + captor.width / 2.0f;
    // The ship's centre starts 423 - 400 = 23 pixels from the beam's, so the pilot must not drift
    // closer than 15 while the captor turns.
    EXPECT_GT(std::abs(x + 23.0f - beamCentre), 15.0f) << "the ship's centre is out of the beam's reach";
}

TEST_F(AutopilotTest, FiresAtTheAlienAboveAndGoesUnderIt)
{
    PlaceAlien(0, 4, 150.0f, 100.0f);
    sim::Autopilot pilot;
    bool fired = false;
    for (int frame = 1; frame <= 60; ++frame) {
        ship().shipX = NextShipX(pilot, frame);
        // Fire need not be held in each frame, so one frame with it is enough.
        fired |= lastInput.Holds(sim::keyMouseButton);
    }
    EXPECT_TRUE(fired);
    // The alien's centre is 150 + 20 = 170, which puts the ship's x near 147, some 250 pixels from
    // its start.
    EXPECT_NEAR(ship().shipX + 23.0f, 170.0f, 10.0f) << "under the alien's centre";
}

// The nearer alien is a decoy almost overhead. The pilot must still cross to the captor, whose
// centre is 650 + 20 = 670.
TEST_F(AutopilotTest, GoesForTheCaptorThatHoldsItsShip)
{
    PlaceAlien(0, 4, 380.0f, 300.0f);  // right above, and low
    Alien& captor = PlaceAlien(1, 2, 650.0f, 80.0f);
    captor.specialFlag = 1;
    sim::Autopilot pilot;
    for (int frame = 1; frame <= 60; ++frame) {
        ship().shipX = NextShipX(pilot, frame);
    }
    EXPECT_NEAR(ship().shipX + 23.0f, 670.0f, 12.0f) << "under the captor: one hit frees the ship";
}

TEST_F(AutopilotTest, FetchesAFallingBonus)
{
    BonusItem& item = session.playfield->bonusItems[0];
    item.alive = 1.0f;
    item.kind = bonusPowerUp;
    item.x = 250.0f;
    item.y = 100.0f;
    sim::Autopilot pilot;
    // Only the direction of the first step is checked, not that the bonus is caught.
    const float next = NextShipX(pilot);
    EXPECT_LT(next, 400.0f) << "towards the bonus";
}

// Frames 0 to 9 must leave the button up, so that fire still held from play does not count as the
// answer; a press must then follow before frame 60.
TEST_F(AutopilotTest, ContinuesAtTheGameOverScreen)
{
    sim::Autopilot pilot;
    bool pressed = false;
    for (int frame = 0; frame < 60; ++frame) {
        const sim::FrameInput input = pilot.InputFor(frame, sim::Screen::gameOver);
        EXPECT_FALSE(frame < 10 && input.Holds(sim::keyMouseButton)) << "fire is let go first";
        pressed |= input.Holds(sim::keyMouseButton);
    }
    EXPECT_TRUE(pressed);
}

}  // namespace
