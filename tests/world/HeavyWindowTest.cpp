#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "GeneratedDataFixture.h"
#include "PictureWriter.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "player/PlayerShip.h"
#include "platform/Platform.h"
#include "platform/headless/ScriptedInput.h"
#include "session/LevelFile.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "world/HeavyAliens.h"
#include "world/WorldCounters.h"

namespace {

struct Rgb {
    int r;
    int g;
    int b;
    int Sum() const { return r + g + b; }
};

// The heavy aliens, the boss and the tentacles at their most telling moments, drawn in the real
// window from the generated pictures. Every scene is also written to the review folder of the
// build, to be looked at.
class HeavyWindowTest : public GeneratedDataFixture {
protected:
    HeavyWindowTest() : GeneratedDataFixture("Quorvex heavy aliens test") {}

    // A level of one layer holding these kinds, on the lava scene standing still.
    void BeginLevel(std::initializer_list<int32_t> kinds)
    {
        std::vector<Alien> aliens;
        for (int32_t kind : kinds) {
            aliens.push_back(AuthoredAlien(kind, 400, 100));
        }
        LevelData level = OneLayerLevel({}, StraightSegment(400.0, -60.0, 400.0, 250.0), 560, "Heavy");
        std::ranges::copy(aliens, level.layers[0].aliens.begin());
        folder.WriteBytes("data\\levels\\eagle\\h.lev", WriteLevelImage(level));
        folder.WriteText("data\\levels\\eagle\\levels.ini",
                         "[DATA]\r\nL1=data\\levels\\eagle\\h.lev\r\nD1=100000\r\nB1=2\r\nS1=0\r\n");
        session.currentRoute = 1;
        BeginSession(1);
        session.playerShip->power = 60.0f;
    }

    // The alien of slot i placed at (x, y) in its own behaviour, its size from its picture.
    static Alien& Place(int32_t slot, float x, float y)
    {
        Alien& alien = levelModel.levelData.layers[0].aliens[static_cast<std::size_t>(slot)];
        const KGraphic* picture = AlienPicture(alien.frame);
        alien.width = picture->GetWidth();
        alien.height = picture->GetHeight();
        alien.x = alien.prevX = x;
        alien.y = alien.prevY = y;
        alien.freeFlight = 1;
        alien.pathPos = 99999.0f;
        alien.state = 3;
        alien.heading = 180.0f;
        return alien;
    }

    // Runs frames with the ship held still and out of harm, then reads the last one back and
    // writes it to the review folder.
    void Show(const char* scene, int frames, float shipX = 60.0f)
    {
        for (int i = 0; i < frames; ++i) {
            PlayerShip& ship = *session.playerShip;
            ship.shipX = shipX;
            ship.shipY = 470.0f;
            ship.power = std::max(ship.power, 60.0f);
            ship.lastMouseX = KControls::GetMouseX();
            ship.lastMouseY = KControls::GetMouseY();
            ASSERT_TRUE(RunSessionFrame());
        }
        frame = ReadFrame();
        SamplePicture picture{800, 600, std::vector<uint8_t>(frame.size())};
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                const Rgb p = Pixel(x, y);
                uint8_t* out = picture.At(x, y);
                out[0] = static_cast<uint8_t>(p.r);
                out[1] = static_cast<uint8_t>(p.g);
                out[2] = static_cast<uint8_t>(p.b);
                out[3] = 255;
            }
        }
        std::filesystem::create_directories(QUORVEX_REVIEW_DIR);
        const std::string path = std::string(QUORVEX_REVIEW_DIR) + "/" + scene + ".png";
        EXPECT_TRUE(WritePicture(path.c_str(), PictureType::Png, picture, false));
    }

    // A pixel of a frame read back, y from the top (the read-back rows come bottom first).
    static Rgb PixelOf(const std::vector<uint8_t>& pixels, int x, int y)
    {
        const uint8_t* p = &pixels[(static_cast<size_t>(599 - y) * 800 + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb Pixel(int x, int y) const { return PixelOf(frame, x, y); }

    // The brightest pixel of a row between two columns, in the last frame or in one kept.
    Rgb BrightestIn(int left, int right, int y) const { return BrightestIn(left, right, y, frame); }
    static Rgb BrightestIn(int left, int right, int y, const std::vector<uint8_t>& pixels)
    {
        Rgb best{0, 0, 0};
        for (int x = left; x <= right; ++x) {
            const Rgb p = PixelOf(pixels, x, y);
            if (p.Sum() > best.Sum()) {
                best = p;
            }
        }
        return best;
    }

    std::vector<uint8_t> frame = std::vector<uint8_t>(800 * 600 * 4);
};

TEST_F(HeavyWindowTest, TheBossHangsItsTwoLaserCurtainsFromItsTrunks)
{
    ASSERT_TRUE(opened) << "no OpenGL window (is DISPLAY set?)";
    BeginLevel({22});
    Alien& boss = Place(0, 300.0f, 40.0f);
    boss.actionTimer = 900;
    boss.vy = 0.0f;
    world.bossShotCounter = -100;  // it hangs, the curtains off, while the scene fades in
    Show("boss-hanging", 90);
    const std::vector<uint8_t> hanging = frame;
    world.bossShotCounter = 200;
    boss.y = 40.0f;
    Show("boss-curtains", 1);
    for (int left : {48, 147}) {
        const int x = static_cast<int>(boss.x) + left;
        const Rgb curtain = BrightestIn(x - 1, x + 9, 450);
        EXPECT_GT(curtain.r, 215) << left;
        EXPECT_GT(curtain.g, 190) << left;
        EXPECT_GT(curtain.Sum(), BrightestIn(x - 1, x + 9, 450, hanging).Sum() + 60) << left;
    }
    const int gap = static_cast<int>(boss.x) + 100;
    EXPECT_EQ(BrightestIn(gap - 20, gap + 20, 450).Sum(), BrightestIn(gap - 20, gap + 20, 450, hanging).Sum())
        << "nothing but the scene between the curtains";
}

TEST_F(HeavyWindowTest, TheBossSweepsThenSpinsAsItRicochetsAndFadesToAGhostBehindItsEscort)
{
    ASSERT_TRUE(opened) << "no OpenGL window (is DISPLAY set?)";
    BeginLevel({22});
    Alien& boss = Place(0, 300.0f, 20.0f);
    boss.vx = 4.0f;
    boss.vy = 0.0f;
    Show("boss-sweep", 100);
    EXPECT_EQ(boss.actionTimer, 1000);
    boss.actionTimer = 800;
    boss.y = 150.0f;
    boss.heading = 180.0f;
    Show("boss-ricochet", 30);
    EXPECT_EQ(boss.heading, 300.0f) << "spinning 4 degrees a frame";
    world.bossBounceCount = 5.0f;
    Show("boss-ghost", 150);
    EXPECT_EQ(boss.actionTimer, 700);
    EXPECT_EQ(boss.pulse, 0.05f);
    EXPECT_NE(FindLivingAlienOfKind(8), nullptr) << "its escort flies in";
}

TEST_F(HeavyWindowTest, TheTitanShowsItsCannonOrbsAndTheRayAlienItsBeam)
{
    ASSERT_TRUE(opened) << "no OpenGL window (is DISPLAY set?)";
    BeginLevel({9, 16, 8});
    Alien& titan = Place(0, 80.0f, 60.0f);
    titan.hitPoints = 500.0f;
    titan.pulse = 0.2f;
    titan.pulseStep = 1.0f;
    Alien& ray = Place(1, 520.0f, 150.0f);
    ray.pulse = 0.2f;
    Alien& turret = Place(2, 300.0f, 40.0f);
    turret.hitPoints = 650.0f;
    Show("titan-ray-charging", 60);
    const std::vector<uint8_t> charging = frame;
    const float rayY = ray.y;
    ray.pulse = 1.01f;
    ray.y = rayY;
    Show("titan-ray-firing", 1);
    const Rgb beam = BrightestIn(535, 560, 500);
    EXPECT_GT(beam.Sum(), BrightestIn(535, 560, 500, charging).Sum() + 120) << "the ray lights its column";
    EXPECT_EQ(BrightestIn(600, 700, 500).Sum(), BrightestIn(600, 700, 500, charging).Sum()) << "and only its column";
    Show("titan-cannons", 40);
}

TEST_F(HeavyWindowTest, TheTentaclesGlowFromTheShipToTheAliensTheyDrain)
{
    ASSERT_TRUE(opened) << "no OpenGL window (is DISPLAY set?)";
    BeginLevel({4, 4, 4});
    Place(0, 200.0f, 150.0f).hitPoints = 1000.0f;
    Place(1, 380.0f, 100.0f).hitPoints = 1000.0f;
    Place(2, 560.0f, 160.0f).hitPoints = 1000.0f;
    session.playerShip->power = 100.0f;
    Show("tentacles-off", 90, 380.0f);
    const std::vector<uint8_t> off = frame;
    // The fire key held, through scripted controls in front of the real window.
    platform::headless::ScriptedInput keys;
    platform::Input* real = platform::Current().input;
    platform::Current().input = &keys;
    keys.SetKey(KKeyScancode(KKey::Space), true);
    Show("tentacles", 25, 380.0f);
    platform::Current().input = real;
    EXPECT_EQ(session.playerShip->tentaclesOn, 1);
    EXPECT_EQ(session.playerShip->tentacles[0].intensity, 1.0);
    EXPECT_LT(levelModel.levelData.layers[0].aliens[0].hitPoints, 1000.0f);
    // The blobs pile up at the root, over the ship's nose.
    EXPECT_GT(BrightestIn(394, 414, 500).Sum(), BrightestIn(394, 414, 500, off).Sum());
}

}  // namespace
