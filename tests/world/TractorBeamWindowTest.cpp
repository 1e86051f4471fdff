#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "GeneratedDataFixture.h"
#include "input/KControls.h"
#include "player/PlayerShip.h"
#include "session/LevelFile.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "world/KamikazePaths.h"
#include "world/WorldCounters.h"

namespace {

// The generated pictures and sounds in a game folder of the test's own, with a level and a dive
// path it writes itself: a captor that enters, rests at (360, 100) and dives straight down, and a
// wave that never begins, which keeps the level open however long the capture takes.
class TractorBeamWindowTest : public GeneratedDataFixture {
protected:
    TractorBeamWindowTest() : GeneratedDataFixture("Quorvex tractor beam test") {}

    void WriteLevelAndDivePath()
    {
        LevelData level =
            OneLayerLevel({AuthoredAlien(2, 360, 100)}, StraightSegment(380.0, -60.0, 380.0, 120.0), 560, "Beam");
        level.layers[1] = level.layers[0];
        level.layers[1].startTime = -1000;  // never begins
        level.layerCount = 2;
        folder.WriteBytes("data\\levels\\eagle\\beam.lev", WriteLevelImage(level));
        folder.WriteText("data\\levels\\eagle\\levels.ini", "[DATA]\r\nL1=data\\levels\\eagle\\beam.lev\r\nD1=600\r\nK1=2\r\n");
        LevelLayer dive;
        dive.segmentCount = 1;
        dive.segments[0] = StraightSegment(0.0, 0.0, 0.0, 400.0);
        std::vector<std::byte> record(kLayerRecordSize);
        WriteLayerRecord(dive, std::span<std::byte, kLayerRecordSize>(record.data(), kLayerRecordSize));
        folder.WriteBytes("data\\kamikaze\\kami0.spl", record);
        LoadKamikazePaths();
    }

    // The mean of red, green and blue over a box of the frame (rows come bottom first).
    double MeanBrightness(int left, int top, int right, int bottom)
    {
        const std::vector<uint8_t> frame = ReadFrame();
        double sum = 0.0;
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const uint8_t* p = &frame[(static_cast<size_t>(599 - y) * 800 + static_cast<size_t>(x)) * 4];
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++count;
            }
        }
        return sum / count;
    }

    // One session frame with the ship held still where the test put it; false once the session
    // has ended.
    bool Frame()
    {
        PlayerShip& ship = *session.playerShip;
        ship.lastMouseX = KControls::GetMouseX();
        ship.lastMouseY = KControls::GetMouseY();
        return RunSessionFrame();
    }
};

TEST_F(TractorBeamWindowTest, BeamCapturesTheShipAndTheFreedShipBecomesTheTwinInTheRealWindow)
{
    ASSERT_TRUE(opened) << "no OpenGL window (is DISPLAY set?)";
    WriteLevelAndDivePath();
    ASSERT_EQ(kamikaze.kamikazePathCount, 1);
    session.currentRoute = 1;
    BeginSession(1);
    PlayerShip& ship = *session.playerShip;
    Alien& captor = levelModel.levelData.layers[0].aliens[0];
    ship.shipX = 700.0f;
    ship.shipY = 430.0f;

    int frames = 0;
    while (captor.modeFlag == 0 && frames++ < 1500 && Frame()) {
    }
    ASSERT_EQ(captor.modeFlag, 1) << "the captor dived and stopped at y 370";
    // Under the beam: the beam's centre is the captor's.
    ship.shipX = captor.x + captor.width / 2.0f - 23.0f;
    const int beamLeft = static_cast<int>(captor.x) + 8;
    // Below the ship and its shadow, which the beam pulls up and away.
    const auto beamArea = [&] { return MeanBrightness(beamLeft, 505, beamLeft + 40, 555); };
    const double before = beamArea();
    while (world.beamLength < 20.0f && frames++ < 1500 && Frame()) {
    }
    const double during = beamArea();
    EXPECT_GT(during, before + 20.0) << "the rings light up the column under the captor";
    EXPECT_EQ(ship.shipHeld, 1);

    while (captor.state != 1 && frames++ < 2000 && Frame()) {
    }
    ASSERT_EQ(ship.shipCaptured, 1);
    ASSERT_EQ(captor.specialFlag, 1);
    EXPECT_EQ(ship.shipHeld, 0) << "the captor is home with its prize";

    SpawnShot(ship.smallShots, ShotKind::needle, captor.x + 10.0f, captor.y + 10.0f, 0.0f, 0.0f);
    ASSERT_TRUE(Frame());
    // Seen at once: the free slot may be taken by a newcomer while the freed ship flies home.
    EXPECT_EQ(captor.active, 0) << "one shot frees the captured ship";
    while (ship.twinShip == 0 && frames++ < 2500 && Frame()) {
    }
    EXPECT_EQ(ship.twinShip, 1);
    EXPECT_EQ(ship.shipCount, 2);
    EndSession();
}

}  // namespace
