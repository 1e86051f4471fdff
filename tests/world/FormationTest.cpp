#include "world/Formation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DiveFixture.h"
#include "RandomDraws.h"

namespace {

class FormationTest : public DiveFixture {};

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

TEST_F(FormationTest, DiveEndingOnScreenStaysWhereItEnded)
{
    UseDivePaths({Drop(200)});
    Alien& alien = Rest(0, 0, 5, 300, 100);
    FramesUntil([&] { return alien.state == 0; });
    EXPECT_EQ(alien.y, 298.0f);
    EXPECT_EQ(alien.prevY, 298.0f);
}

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
    SeedRandom(SeedGiving({{20, 0, 19}, {2, 1, 1}}));
    Frame();
    EXPECT_EQ(alien.targetX, 294.0f) << "the second dive keeps the column";
    EXPECT_EQ(alien.divePath, &kamikaze.kamikazePaths[1]);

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
    Alien& alien = Rest(0, 0, 5, 300, 100, 0);
    for (int i = 0; i < 300; ++i) {
        Frame();
    }
    EXPECT_EQ(alien.state, 1);
    EXPECT_EQ(alien.divePath, nullptr);
    EXPECT_NEAR(std::hypot(alien.x - alien.prevX, alien.y - alien.prevY), 6.0f, 1e-3) << "still swaying";
}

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

TEST_F(FormationTest, LaserAlienCallsOneStrikePerDive)
{
    UseDivePaths({Drop(100)});
    Ship().shipX = 300.0f;  // straight below
    Ship().shipY = 450.0f;
    Alien& alien = Rest(0, 0, 10, 300, 100);
    alien.pulse = 0.0f;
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
