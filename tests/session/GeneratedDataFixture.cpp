/*
 * Runs a game on the generated pictures and sounds, in a real window or headless. The constructor
 * picks the platform, links the data folders into a private game folder, resets the globals and
 * then opens the window and loads font and sounds. Tests read the result back through ReadFrame
 * and ColoursOnScreen.
 */
#include "GeneratedDataFixture.h"

#include <filesystem>
#include <set>
#include <string>

#include "audio/AudioInstall.h"
#include "audio/PlayMusic.h"
#include "graphics/FontTables.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "session/LevelModel.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "world/KamikazePaths.h"
#include "world/WorldCounters.h"

GeneratedDataFixture::GeneratedDataFixture(const char* windowTitle, Backend backend)
{
    // The platform comes first, because the window and the loading below run on it.
    if (backend == Backend::RealWindow) {
        sdl = std::make_unique<platform::sdl::SdlPlatform>();
    } else {
        headless = std::make_unique<platform::headless::HeadlessPlatform>();
    }
    for (const char* part : {"gfx", "sprites", "audio"}) {
        const std::filesystem::path target = std::filesystem::path(QUORVEX_DATA_DIR) / part;
        const std::filesystem::path link = folder.PathOf(std::string("data/") + part);
        std::filesystem::create_directories(link.parent_path());
        // The folders are linked, not copied, so a write below them would change the shared data.
        // Removing the game folder deletes the links but not their targets.
        std::filesystem::create_directory_symlink(target, link);
    }
    ResetSessionGlobals();
    ResetWorldCounters();
    ResetLevelModel();
    InstallVirtualAudioDevice();
    // The result is only stored; a test has to check opened itself.
    opened = display.CreateGameWindow(800, 600, 16, true, windowTitle);
    font = std::make_unique<KFont>(KSystem::MakePath("data\\gfx\\trebuchet.tga"), TrebuchetCharTable);
    shellGlobals.MainFont = font.get();
    LoadSoundBank();
}

GeneratedDataFixture::~GeneratedDataFixture()
{
    if (session.playerShip != nullptr) {
        EndSession();
    }
    FreeSoundBank();
    delete musicGlobals.CurrentMusic;
    musicGlobals = {};
    // Drops the raw font pointer before the font member is destroyed.
    shellGlobals = {};
    for (KamikazePath& path : kamikaze.kamikazePaths) {
        path.FreePath();
    }
    kamikaze.kamikazePathCount = 0;
    ResetSessionGlobals();
    ResetLevelModel();
}

std::vector<uint8_t> GeneratedDataFixture::ReadFrame() const
{
    std::vector<uint8_t> frame(800 * 600 * 4);
    EXPECT_TRUE(platform::Current().renderer->ReadPixels(frame.data()));
    return frame;
}

int GeneratedDataFixture::ColoursOnScreen() const
{
    const std::vector<uint8_t> frame = ReadFrame();
    std::set<uint32_t> colours;
    // Steps of 10 sample 80 x 60 = 4800 pixels. Alpha is left out of the key, so pixels differing
    // in alpha alone count as one colour.
    for (size_t y = 0; y < 600; y += 10) {
        for (size_t x = 0; x < 800; x += 10) {
            const uint8_t* p = &frame[(y * 800 + x) * 4];
            colours.insert(static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16));
        }
    }
    return static_cast<int>(colours.size());
}
