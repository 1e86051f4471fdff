// Any bytes as a route's "levels.ini" in the generated data set: the route's levels start one after
// another, whatever their keys name (real level files, damaged or missing ones, music that is no
// music, scenes and speeds out of range), a few frames of play run on each, and the session ends
// and frees everything without a crash.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "graphics/KDisplay.h"
#include "session/Background.h"
#include "session/LevelDefinitions.h"
#include "session/LevelModel.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "world/WorldCounters.h"

namespace {

constexpr int LevelsPlayed = 4;
constexpr int FramesPerLevel = 12;
// A screen that runs its own loop (pause, game over) is closed after this many frames.
constexpr int FrameLimit = LevelsPlayed * FramesPerLevel + 40;

fuzzing::HeadlessGame* game = nullptr;
int framesThisInput = 0;

void ResetGame(size_t size)
{
    displayState.quitRequested = false;
    ResetSessionGlobals();
    ResetLevelModel();
    ResetWorldCounters();
    backgroundScroll = BackgroundScroll();
    session.currentRoute = 1;
    session.difficulty = static_cast<int16_t>(1 + size % 3);
    framesThisInput = 0;
}

void PlayLevel()
{
    for (int frame = 0; frame < FramesPerLevel; ++frame)
        if (session.routeFinished || !RunSessionFrame())
            return;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::UseGeneratedData({"levels/eagle"});
    // No sound device, as on a machine without a sound card: the music files are still read and
    // opened, but no streaming thread runs, whose stop would cost each input a tenth of a second.
    static fuzzing::HeadlessGame instance(fuzzing::HeadlessGame::Sound::NoDevice);
    game = &instance;
    game->headless.window.SetFrameHook([] {
        if (++framesThisInput > FrameLimit)
            displayState.quitRequested = true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetGame(size);
    fuzzing::WriteInput("data/levels/eagle/levels.ini", data, size);
    BeginSession(1);
    for (int level = 1; level <= LevelsPlayed && !session.routeFinished; ++level) {
        PlayLevel();
        if (KDisplay::IsQuitRequested())
            break;
        AdvanceLevel();
    }
    if (session.routeFinished)
        FUZZ_REQUIRE(!StartLevel(session.levelNumber + 1));
    EndSession();
    game->headless.dialogs.Clear();
    return 0;
}
