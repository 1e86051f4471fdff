/*
 * Steps aliens through the formation cycle frame by frame: resting and swaying (state 1), diving
 * along a path (2), flying back to their place (0) and, for the heavy kinds, their own behaviour
 * (3). A test puts aliens into slots, overwrites the fields that matter, runs frames and compares
 * the result with numbers worked out by hand. The outcome depends on shared state in session,
 * levelModel and kamikaze, so dive paths, maxDivers and the random seed have to be set before the
 * frame that uses them. The order of layers and slots matters too, because diversNow grows while
 * the aliens are flown.
 */
#include "world/Formation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DiveFixture.h"
#include "RandomDraws.h"
#include "world/WorldUpdate.h"

namespace {

class FormationTest : public DiveFixture {};

// The flight takes 100 frames: from (100, 400) to (306, 100) that is 2.06 pixels right and 3 up in
// each. Arrival is handled only in the frame after the last step, so the state is still 0 after
// frame 100. The point of arrival becomes prevX and prevY, the centre of the sway, which is why
// the first resting frame puts x almost 6 pixels further right.
TEST_F(FormationTest, AlienFlyingBackFromHeading200RestsInItsPlaceFromThe101stFrame)
{
    Alien& alien = Rest(0, 0, 5, 100, 400);
    alien.state = 0;
    alien.heading = 200.0f;
    alien.targetX = 300.0f;
    alien.targetY = 100.0f;
    for (int frame = 1; frame <= 10; ++frame) {
        Frame();
    }
    EXPECT_EQ(alien.heading, 180.0f) << "two degrees a frame";
    for (int frame = 11; frame <= 100; ++frame) {
        Frame();
    }
    EXPECT_EQ(alien.state, 0);
    EXPECT_NEAR(alien.x, 306.0f, 1e-3) << "in a straight line to 6 pixels right of its place";
    EXPECT_NEAR(alien.y, 100.0f, 1e-3);
    Frame();
    EXPECT_EQ(alien.state, 1);
    EXPECT_EQ(alien.diveDelay, 60);
    Frame();
    EXPECT_NEAR(alien.x, alien.prevX + 6.0f * std::cos(0.06f), 1e-3) << "swaying about where it arrived";
    EXPECT_NEAR(alien.y, alien.prevY + 6.0f * std::sin(0.06f), 1e-3);
}

// Whatever whole heading it leaves its path with, an alien faces down by the end of its 100
// frames of flight and rests from the 101st.
class FlightBackHeadingTest : public FormationTest, public ::testing::WithParamInterface<float> {};

// At two degrees a frame half a circle takes 90 frames, so even headings 0 and 360 are done within
// the flight. From 179 or 181 a full step would pass 180, and the exact comparison checks that the
// turn ends on 180 itself.
TEST_P(FlightBackHeadingTest, AnyWholeHeadingRestsFromThe101stFrame)
{
    Alien& alien = Rest(0, 0, 5, 600, 500);
    alien.state = 0;
    alien.heading = GetParam();
    alien.targetX = 200.0f;
    alien.targetY = 80.0f;
    EXPECT_EQ(FramesUntil([&] { return alien.state == 1; }, 300), 101);
    EXPECT_EQ(alien.heading, 180.0f);
    EXPECT_NEAR(alien.prevX, 206.0f, 1e-3);
    EXPECT_NEAR(alien.prevY, 80.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Headings, FlightBackHeadingTest,
                         ::testing::Values(0.0f, 1.0f, 90.0f, 179.0f, 180.0f, 181.0f, 270.0f, 359.0f, 360.0f));

struct ArrivalCase {
    int32_t kind;
    float pulse;
    int32_t state;  // once arrived
    int32_t livingAdded;
};

// On arrival the heavy kinds take up their own behaviour where they are, and count fifty living
// aliens more in that frame; the boss only once it has gathered its strength.
class ArrivalTest : public FormationTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, HeavyKindsTakeUpTheirOwnBehaviourOnArrival)
{
    const ArrivalCase& c = GetParam();
    Alien& alien = Rest(0, 0, c.kind, 300, 200);
    alien.state = 0;
    alien.phase = 100.0f;  // flown home
    alien.pulse = c.pulse;
    Frame();
    EXPECT_EQ(alien.state, c.state);
    EXPECT_EQ(alien.diveDelay, 60);
    // Drawn, a heavy kind counts fifty every frame; arriving, fifty more in that one frame.
    const int32_t arriving = session.livingAliens;
    Frame();
    // The next frame's count holds just the regular weight, so subtracting it leaves what arriving
    // added.
    EXPECT_EQ(arriving - session.livingAliens, c.livingAdded);
}

// The two rows of kind 22 differ only in pulse: at 1.0 it goes to state 3, at 0.5 it rests like
// kind 5.
INSTANTIATE_TEST_SUITE_P(Kinds, ArrivalTest,
                         ::testing::Values(ArrivalCase{5, 1.0f, 1, 0}, ArrivalCase{8, 1.0f, 3, 50},
                                           ArrivalCase{9, 1.0f, 3, 50}, ArrivalCase{22, 1.0f, 3, 50},
                                           ArrivalCase{22, 0.5f, 1, 0}));

// Four frames take the giant from 200 to 200 - 16 = 184 and the ordinary alien to 200 - 8 = 192;
// the giant's fifth step lands on 180.
TEST_F(FormationTest, GiantTurnsHomeFourDegreesAFrame)
{
    Alien& giant = Rest(0, 0, 9, 100, 400);
    Alien& other = Rest(0, 1, 5, 200, 400);
    for (Alien* alien : {&giant, &other}) {
        alien->state = 0;
        alien->heading = 200.0f;
    }
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
    }
    EXPECT_EQ(giant.heading, 184.0f);
    EXPECT_EQ(other.heading, 192.0f);
    Frame();
    EXPECT_EQ(giant.heading, 180.0f);
}

TEST_F(FormationTest, RestingTurretTurnsToTheShip)
{
    // The long delay keeps a dive out of the frame under test.
    Alien& turret = Rest(0, 0, 17, 300, 100, 1000);
    Ship().shipX = 200.0f;  // down to the left
    Ship().shipY = 200.0f;
    Frame();
    // The aim runs from the turret's top-left, which has just swayed to (305.99, 100.36).
    EXPECT_NEAR(turret.drawAngle, 133.299f, 1e-3);
    EXPECT_EQ(turret.heading, 180.0f) << "its heading stays the formation's";
}

// The first alien's delay runs out in the first frame, and the dive starts and moves in that same
// frame: path position 2, two pixels below 150. The path is laid from the centre of the sway, so x
// is exactly 300 and not a swayed value. The second alien has a delay of 2 and follows one frame
// later.
TEST_F(FormationTest, DiveFollowsItsPathFromWhereItRestedTwoPointsAFrame)
{
    UseDivePaths({Drop(400)});
    Alien& alien = Rest(0, 0, 5, 300, 150);
    Alien& later = Rest(0, 1, 5, 100, 150, 2);
    Frame();
    EXPECT_EQ(later.state, 1) << "its delay has not run down yet";
    EXPECT_EQ(later.diveDelay, 1);
    EXPECT_EQ(alien.state, 2);
    EXPECT_EQ(alien.divePath, &kamikaze.kamikazePaths[0]);
    EXPECT_EQ(session.diversNow, 1);
    EXPECT_EQ(alien.pathPos, 2.0f);
    EXPECT_EQ(alien.x, 300.0f);
    EXPECT_EQ(alien.y, 152.0f);
    EXPECT_EQ(alien.drawAngle, 179.0f) << "drawn along the path";
    EXPECT_EQ(alien.heading, 180.0f);
    EXPECT_EQ(alien.diveCount, 1.0f);
    Frame();
    EXPECT_EQ(alien.y, 154.0f);
    EXPECT_EQ(session.diversNow, 2) << "counted as a diver by its layer, and the second one started";
}

TEST_F(FormationTest, DiveEndingAtY600ComesBackInFromTheTopAndFliesToItsPlace)
{
    UseDivePaths({Drop(400)});  // points 0..399: the last one flown is 398
    Alien& alien = Rest(0, 0, 5, 300, 202);
    // A resting alien is not in state 2 either, so the state alone would be met before the dive
    // begins; diveCount rises above 0 only when it has started. Point 398 is reached in frame 199
    // at y 202 + 398 = 600, and frame 200 ends the dive.
    const int frames = FramesUntil([&] { return alien.state != 2 && alien.diveCount > 0.0f; });
    EXPECT_EQ(frames, 200) << "2 path points a frame";
    EXPECT_EQ(alien.x, 300.0f);
    EXPECT_EQ(alien.y, -40.0f) << "just above the top edge";
    EXPECT_EQ(alien.state, 0);
    EXPECT_EQ(alien.heading, 0.0f);
    EXPECT_EQ(alien.prevY, -40.0f);
    EXPECT_GE(alien.diveDelay, 30);
    for (int i = 0; i < 100; ++i) {
        Frame();
    }
    EXPECT_NEAR(alien.x, 300.0f, 1e-3);
    EXPECT_NEAR(alien.y, 202.0f, 1e-3);
}

// The last point flown is 198, so the dive ends at 100 + 198 = 298, far above the height from
// which aliens re-enter at the top.
TEST_F(FormationTest, DiveEndingOnScreenStaysWhereItEnded)
{
    UseDivePaths({Drop(200)});
    Alien& alien = Rest(0, 0, 5, 300, 100);
    FramesUntil([&] { return alien.state == 0; });
    EXPECT_EQ(alien.y, 298.0f);
    EXPECT_EQ(alien.prevY, 298.0f);
}

struct DiveEndCase {
    float x;  // where the dive's last point puts the alien
    float y;
    bool fromTheTop;
};

// A dive ends low (y 590 or more) or off a side (x above 840, or left of the alien's own width):
// then the alien comes back in at the top edge above where it ended; elsewhere it flies home from
// where it is.
class DiveEndTest : public FormationTest, public ::testing::WithParamInterface<DiveEndCase> {};

TEST_P(DiveEndTest, LowOrOffTheSidesTheAlienComesBackFromTheTop)
{
    const DiveEndCase& c = GetParam();
    UseDivePaths({Drop(100)});
    const KamikazePath& path = kamikaze.kamikazePaths[0];
    const int32_t n = path.GetPointCount();
    // With 100 points, n - 1 = 99 is odd, so the last point flown is 98.
    const int32_t last = (n - 1) % 2 == 0 ? n - 1 : n - 2;  // the dive flies the even points
    int32_t px = 0, py = 0, heading = 0;
    ASSERT_TRUE(path.GetPoint(last, px, py, heading));
    // Starting at the wanted end minus the offset of the last point makes the dive finish exactly
    // on the case's position; an end at y 590 with an offset of 98 needs a start at 492.
    Alien& alien = Rest(0, 0, 5, c.x - static_cast<float>(px), c.y - static_cast<float>(py));
    ASSERT_GT(FramesUntil([&] { return alien.state == 0; }), 0);
    EXPECT_EQ(alien.x, c.x);
    EXPECT_EQ(alien.y, c.fromTheTop ? -40.0f : c.y);
    EXPECT_EQ(alien.prevY, alien.y);
    EXPECT_EQ(alien.heading, 0.0f);
}

// The cases sit on both sides of each limit: 589 and 590 for y, 840 and 841 on the right, 39 and
// 40 on the left for an alien 40 pixels wide.
INSTANTIATE_TEST_SUITE_P(Ends, DiveEndTest,
                         ::testing::Values(DiveEndCase{300, 590, true}, DiveEndCase{300, 589, false},
                                           DiveEndCase{300, 650, true}, DiveEndCase{841, 300, true},
                                           DiveEndCase{840, 300, false}, DiveEndCase{39, 300, true},
                                           DiveEndCase{40, 300, false}));

// The carry-over layer flies first and is not counted by any layer: its divers hold back the
// layers' dives only in the frame their dive starts.
TEST_F(FormationTest, CarriedDiversCountOnlyInTheFrameTheirDiveStarts)
{
    UseDivePaths({Drop(400)});
    session.maxDivers = 1;
    Alien& carried = levelModel.carryLayer.aliens[0];
    // Rest builds the alien in layer 1 and it is then copied to the carry-over layer. The slot has
    // to be emptied afterwards, or layer 1 would fly and count a second alien.
    carried = Rest(1, 0, 5, 500, 100);
    Slot(1, 0) = Alien{};
    Alien& resting = Rest(0, 0, 5, 200, 100);
    UpdateWorld(0);
    EXPECT_EQ(carried.state, 2);
    EXPECT_EQ(resting.state, 1) << "the carried alien's dive, started this frame, is counted";
    EXPECT_EQ(resting.diveDelay, 1);
    UpdateWorld(0);
    EXPECT_EQ(carried.state, 2);
    EXPECT_EQ(resting.state, 2) << "from the next frame on the carried diver no longer counts";
    EXPECT_EQ(session.diversNow, 1);
}

// The limit is compared with the count reached so far, not with the total of the frame. Layer 0
// starts two dives before layer 1 adds its two divers, so diversNow ends at 4 although maxDivers
// is 2. In the second frame the first two slots are counted before the third is reached, which
// holds it back again.
TEST_F(FormationTest, DiversOfEarlierSlotsAndLayersCountAgainstMaxDivers)
{
    UseDivePaths({Drop(400)});
    session.maxDivers = 2;
    Alien& first = Rest(0, 0, 5, 100, 100);
    Alien& second = Rest(0, 1, 5, 200, 100);
    Alien& third = Rest(0, 2, 5, 300, 100);
    for (int slot : {0, 1}) {
        Alien& diver = Rest(1, slot, 5, 400.0f + 100.0f * static_cast<float>(slot), 100);
        diver.state = 2;
        diver.pathPos = 50.0f;
        diver.divePath = &kamikaze.kamikazePaths[0];
    }
    Frame();
    EXPECT_EQ(first.state, 2) << "layer 1's divers are counted only after layer 0";
    EXPECT_EQ(second.state, 2);
    EXPECT_EQ(third.state, 1) << "two dives started in this frame already";
    EXPECT_EQ(third.diveDelay, 1) << "no countdown while enough aliens dive";
    EXPECT_EQ(session.diversNow, 4);
    Frame();
    EXPECT_EQ(third.state, 1);
    EXPECT_EQ(third.diveDelay, 1);
}

TEST_F(FormationTest, ThirdDiveOnwardsBringsTheAlienBackToANewColumn)
{
    UseDivePaths({Drop(400), Drop(300)});
    Alien& alien = Rest(0, 0, 5, 300, 100);
    alien.diveCount = 1.0f;
    // Each triple gives the range of one draw and the lowest and highest result accepted: here any
    // delay out of 20, then path 1 of 2.
    SeedRandom(SeedGiving({{20, 0, 19}, {2, 1, 1}}));
    Frame();
    EXPECT_EQ(alien.targetX, 294.0f) << "the second dive keeps the column";
    EXPECT_EQ(alien.divePath, &kamikaze.kamikazePaths[1]);

    // This writes to the slot that the reference already names, so the second case starts from a
    // fresh alien.
    alien = Rest(0, 0, 5, 300, 100);
    alien.diveCount = 2.0f;
    // The dive delay, the path, then the column: 10 + 0..739 for a 40-pixel alien.
    SeedRandom(SeedGiving({{20, 0, 19}, {2, 0, 0}, {740, 500, 500}}));
    Frame();
    EXPECT_EQ(alien.diveCount, 3.0f);
    EXPECT_EQ(alien.targetX, 510.0f);
    EXPECT_EQ(alien.targetY, 100.0f);
}

TEST_F(FormationTest, AlienAsWideAsTheScreenKeepsItsColumn)
{
    UseDivePaths({Drop(400)});
    Alien& alien = Rest(0, 0, 5, 10, 100);
    // The column is drawn from 740 values for a 40-pixel alien, and at this width none are left.
    // No column draw is made, so targetX stays at 10 - 6 = 4 and the random state moves on by
    // three draws.
    alien.width = 780.0f;
    alien.diveCount = 5.0f;
    const uint32_t seed = 99;
    SeedRandom(seed);
    Frame();
    EXPECT_EQ(alien.state, 2);
    EXPECT_EQ(alien.targetX, 4.0f);
    EXPECT_EQ(GetRandomState(), StateAfter(seed, 3)) << "the delay, the path and the spread only";
}

TEST_F(FormationTest, WithoutADivePathAliensRestOn)
{
    // With a delay of 0 the countdown cannot be what holds the alien back.
    Alien& alien = Rest(0, 0, 5, 300, 100, 0);
    for (int i = 0; i < 300; ++i) {
        Frame();
    }
    EXPECT_EQ(alien.state, 1);
    EXPECT_EQ(alien.divePath, nullptr);
    // The distance from the centre equals the radius of the sway at any angle, so the check does
    // not depend on the number of frames run.
    EXPECT_NEAR(std::hypot(alien.x - alien.prevX, alien.y - alien.prevY), 6.0f, 1e-3) << "still swaying";
}

// Both divers start at the same path position, so their kind decides: kind 4 drops out to state 0,
// while kind 2 flies on from 50 to 52.
TEST_F(FormationTest, HeldShipStopsTheCountdownAndTurnsEveryDiverButTheCaptorBack)
{
    UseDivePaths({Drop(400)});
    Ship().shipHeld = 1;
    Alien& resting = Rest(0, 0, 5, 100, 100, 5);
    Alien& diver = Rest(0, 1, 4, 200, 100);
    Alien& captor = Rest(0, 2, 2, 300, 100);
    for (Alien* alien : {&diver, &captor}) {
        alien->state = 2;
        alien->pathPos = 50.0f;
        alien->divePath = &kamikaze.kamikazePaths[0];
    }
    Frame();
    EXPECT_EQ(resting.diveDelay, 5);
    EXPECT_EQ(resting.state, 1);
    EXPECT_EQ(diver.state, 0);
    EXPECT_EQ(diver.modeCounter, 0);
    EXPECT_EQ(captor.state, 2);
    EXPECT_EQ(captor.pathPos, 52.0f);
}

// The pulse grows during the dive and ends above 1, yet only one strike comes of it. It is back at
// 0 when the next dive starts, and that dive brings the second strike.
TEST_F(FormationTest, LaserAlienCallsOneStrikePerDive)
{
    UseDivePaths({Drop(100)});
    Ship().shipX = 300.0f;  // straight below
    Ship().shipY = 450.0f;
    Alien& alien = Rest(0, 0, 10, 300, 100);
    alien.pulse = 0.0f;
    // Only active bolts are counted, so the later total of 2 includes the bolt of the first dive.
    const auto strikes = [] {
        return std::ranges::count_if(session.playfield->lightningBolts, [](const LightningBolt& b) { return b.active; });
    };
    FramesUntil([&] { return alien.state == 0; });
    EXPECT_EQ(strikes(), 1);
    EXPECT_GT(alien.pulse, 1.0f) << "charged all along the dive";
    FramesUntil([&] { return alien.state == 2; });
    EXPECT_EQ(alien.pulse, 0.0f) << "discharged on the way back";
    FramesUntil([&] { return alien.state == 0; });
    EXPECT_EQ(strikes(), 2);
}

}  // namespace
