#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "GameFixture.h"
#include "audio/AudioInstall.h"
#include "audio/PlayMusic.h"
#include "graphics/FontTables.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "input/KControls.h"
#include "player/PlayerShip.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "session/LevelFile.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "world/WorldCounters.h"

namespace {

// The generated pictures and sounds, seen from a game folder of the test's own whose levels it
// writes itself.
class SessionWindowTest : public ::testing::Test {
protected:
    SessionWindowTest()
    {
        for (const char* part : {"gfx", "sprites", "audio"}) {
            const std::filesystem::path target = std::filesystem::path(QUORVEX_DATA_DIR) / part;
            const std::filesystem::path link = folder.PathOf(std::string("data/") + part);
            std::filesystem::create_directories(std::filesystem::path(link).parent_path());
            std::filesystem::create_directory_symlink(target, link);
        }
        ResetSessionGlobals();
        ResetWorldCounters();
        ResetLevelModel();
        InstallVirtualAudioDevice();
        opened = display.CreateGameWindow(800, 600, 16, true, "Quorvex session test");
        font = std::make_unique<KFont>(KSystem::MakePath("data\\gfx\\trebuchet.tga"), TrebuchetCharTable);
        shellGlobals.MainFont = font.get();
        LoadSoundBank();
    }

    ~SessionWindowTest() override
    {
        FreeSoundBank();
        delete musicGlobals.CurrentMusic;
        musicGlobals = {};
        shellGlobals = {};
        ResetSessionGlobals();
        ResetLevelModel();
    }

    // The number of different colours in a coarse grid over the frame.
    int ColoursOnScreen()
    {
        std::vector<uint8_t> frame(800 * 600 * 4);
        EXPECT_TRUE(platform::Current().renderer->ReadPixels(frame.data()));
        std::set<uint32_t> colours;
        for (int y = 0; y < 600; y += 10) {
            for (int x = 0; x < 800; x += 10) {
                const uint8_t* p = &frame[(static_cast<size_t>(y) * 800 + x) * 4];
                colours.insert(p[0] | p[1] << 8 | p[2] << 16);
            }
        }
        return static_cast<int>(colours.size());
    }

    GameFolder folder;
    platform::sdl::SdlPlatform sdl;
    KDisplay display;
    bool opened = false;
    std::unique_ptr<KFont> font;
};

TEST_F(SessionWindowTest, WaveIsShotDownAndTheNextLevelStartsInTheRealWindow)
{
    ASSERT_TRUE(opened) << "no OpenGL window (is DISPLAY set?)";
    const PathSegment down = StraightSegment(400.0, -60.0, 400.0, 250.0);
    const LevelData level = OneLayerLevel(
        {AuthoredAlien(4, 380, 150), AuthoredAlien(14, 300, 150), AuthoredAlien(15, 460, 150)}, down, 560, "Window");
    const std::vector<std::byte> image = WriteLevelImage(level);
    folder.WriteBytes("data\\levels\\eagle\\w.lev", image);
    folder.WriteText("data\\levels\\eagle\\levels.ini",
                     "[DATA]\r\nL1=data\\levels\\eagle\\w.lev\r\nD1=600\r\nL2=data\\levels\\eagle\\w.lev\r\n");
    session.currentRoute = 1;
    BeginSession(1);
    int frames = 0;
    int colours = 0;
    while (session.levelNumber == 1 && frames < 600) {
        // Hold the ship under the wave and fire as held fire would: every 21 frames.
        session.playerShip->shipX = 377.0f;
        session.playerShip->shipY = 430.0f;
        session.playerShip->lastMouseX = KControls::GetMouseX();
        session.playerShip->lastMouseY = KControls::GetMouseY();
        if (frames % 21 == 0) {
            session.playerShip->firePressed = true;
        }
        ASSERT_TRUE(RunSessionFrame());
        if (frames == 60) {
            colours = ColoursOnScreen();
        }
        ++frames;
    }
    EXPECT_EQ(session.levelNumber, 2);
    EXPECT_GE(session.playerShip->score, 30);
    EXPECT_GT(colours, 20) << "the scene, the ship and the aliens reached the window";
    EndSession();
}

}  // namespace
