/*
 * Starts and stops the game's engine for a simulated run. Start resets the globals, picks the data
 * folder, swaps in a real window or clock where asked, then creates the display and loads the
 * sounds, cursor and font. The host owns these objects while the game's globals and the current
 * platform backends hold plain pointers to them, so it must outlive all play. At a frame end the
 * headless window calls back into the host, while a real window calls the caller's hook itself.
 */
#include "GameHost.h"

#include <algorithm>
#include <filesystem>

#include "WatchWindow.h"
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "platform/Clock.h"
#include "platform/NativeBackends.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "player/ControlBindings.h"
#include "session/Background.h"
#include "session/GameRandom.h"
#include "session/LevelDefinitions.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "shell/Preferences.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "world/WorldCounters.h"

namespace sim {

// Runs first in Start, so that an earlier run in the same process does not leak into this one. A
// new process-wide value needs a reset here, or a second run may differ from the first.
void ResetGameGlobals()
{
    ResetSessionGlobals();
    ResetLevelModel();
    ResetWorldCounters();
    backgroundScroll = BackgroundScroll{};
    shellGlobals = ShellGlobals{};
    preferences = PreferenceGlobals{};
    controlBindings = DefaultBindings();
    spriteCatalogue.alienLife = {};
    displayState = DisplayState{};
    // The generator starts as if seeded with 1; the ship's first reset draws from it before the
    // first level seeds it.
    SeedRandom(1);
}

std::filesystem::path NativeGamePath(const char* gamePath)
{
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool DataHasRoute(const std::string& dataFolder, int32_t route)
{
    // Game paths begin with the data folder's own name, so they are joined to its parent: with
    // /g/data, the file data\levels\levels.ini is looked up as /g/data/levels/levels.ini.
    const std::filesystem::path folder = std::filesystem::absolute(dataFolder).lexically_normal();
    return std::filesystem::is_regular_file(folder.parent_path() / NativeGamePath(RouteLevelsFile(route)));
}

GameHost::GameHost() = default;

GameHost::~GameHost()
{
    // The flag is set as soon as the display exists, so a Start that failed at opening the window
    // is cleaned up as well. Font and cursor go before the display under which they were loaded.
    if (started) {
        ReleaseMusic();
        FreeSoundBank();
        mainFont.reset();
        mouseCursor.reset();
        KControls::ShowMouse();
        display.reset();
        shellGlobals = ShellGlobals{};
        KSystem::SetBaseFolder(nullptr);
    }
    // The headless hook captures this, so it is taken off before the members go.
    headless.window.SetFrameHook({});
    if (watchWindow) {
        watchWindow->SetFrameHook({});
        // The backends must point back at the headless objects before watchWindow and
        // watchRenderer are freed, or they would be left dangling.
        platform::Current().window = &headless.window;
        platform::Current().renderer = &headless.renderer;
    }
    if (steadyClock) {
        platform::Current().clock = &headless.clock;
    }
}

bool GameHost::UseDataFolder(const std::string& dataFolder, std::string& error)
{
    if (dataFolder.empty()) {
        KSystem::SetBaseFolder(nullptr);
    } else {
        std::error_code failure;
        const std::filesystem::path folder = std::filesystem::weakly_canonical(dataFolder, failure);
        // The name must be data because the game's paths spell it out and are resolved from the
        // parent.
        if (failure || !std::filesystem::is_directory(folder) || folder.filename() != "data") {
            error = "--data " + dataFolder + ": not a folder named data";
            return false;
        }
        KSystem::SetBaseFolder(folder.parent_path().string().c_str());
    }
    if (!std::filesystem::is_regular_file(KSystem::MakePath("data\\sprites\\sprites.ini"))) {
        error = std::string(KSystem::MakePath("data")) + ": no game data there (no sprites\\sprites.ini)";
        return false;
    }
    return true;
}

bool GameHost::Start(const HostOptions& options, std::string& error)
{
    ResetGameGlobals();
    if (!UseDataFolder(options.dataFolder, error)) {
        return false;
    }
    if (options.window != HostOptions::Window::none) {
        watchWindow = std::make_unique<WatchWindow>(options.window == HostOptions::Window::watched);
        watchRenderer = platform::MakeNativeRenderer();
        platform::Current().window = watchWindow.get();
        platform::Current().renderer = watchRenderer.get();
    }
    if (options.realClock) {
        steadyClock = platform::MakeNativeClock();
        platform::Current().clock = steadyClock.get();
    }
    if (options.sound) {
        InstallAudioDevice();
    } else {
        InstallVirtualAudioDevice();
    }
    // The host sleeps only when there is sound and no real window; a silent run without a window
    // goes as fast as it can.
    pacedHeadless = options.sound && !watchWindow;
    headless.window.SetFrameHook([this] { OnHeadlessFrameEnd(); });
    // Nothing looks at the draws of a run; counting them is enough.
    headless.renderer.SetRecording(false);

    display = std::make_unique<KDisplay>();
    shellGlobals.TheDisplay = display.get();
    started = true;
    if (!display->CreateGameWindow(800, 600, 16, true, "Quorvex")) {
        error = "the game window could not be opened";
        return false;
    }
    // The game starts at the clock value asked for: a session's first level is seeded with it.
    headless.clock.Set(options.clockStart);
    // Taken after the clock is set, so the first frame is timed from the start value. With
    // realClock this reads the steady clock instead, and clockStart has no effect on it.
    displayState.lastFrameEnd = ClockNow();
    KGraphic::SetTextureFilter(true);
    KControls::HideMouse();
    LoadSoundBank();
    KSample::SetGlobalVolumes(options.musicVolume, options.effectsVolume);
    mouseCursor = std::make_unique<KGraphic>();
    mouseCursor->LoadPicture(KSystem::MakePath("data\\gfx\\mouse.tga"), true, true);
    shellGlobals.MouseCursorPicture = mouseCursor.get();
    mainFont = std::make_unique<KFont>(KSystem::MakePath("data\\gfx\\trebuchet.tga"), TrebuchetCharTable);
    shellGlobals.MainFont = mainFont.get();
    return true;
}

// Call this after Start, which makes the window that decides where the hook goes. A hook set
// earlier stays in frameHook, which a real window does not call.
void GameHost::SetFrameHook(std::function<void()> hook)
{
    if (watchWindow) {
        watchWindow->SetFrameHook(std::move(hook));
    } else {
        frameHook = std::move(hook);
    }
}

// The hook also runs while the game waits for a key: only a presented frame is paced.
void GameHost::OnHeadlessFrameEnd()
{
    // A call during a key wait finds the count unchanged, say 5 against 5, and skips the sleep but
    // still runs the caller's hook, which can then let the key go.
    if (pacedHeadless && headless.window.FrameCount() != pacedFrames) {
        pacedFrames = headless.window.FrameCount();
        pacer.WaitForNextFrame();
    }
    if (frameHook) {
        frameHook();
    }
}

uint32_t GameHost::ClockNow()
{
    return platform::Current().clock->Milliseconds();
}

uint64_t GameHost::FramesPresented() const
{
    return watchWindow ? watchWindow->FrameCount() : headless.window.FrameCount();
}

}  // namespace sim
