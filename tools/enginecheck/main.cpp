// The engine demonstration: opens the game's window and exercises pictures, blits, text, input
// and grabbing before any game exists. Options: --frames N ends after N frames (0: until closed
// or Escape); --folder DIR is where the sample pictures are written (default: beside the program).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "EngineCheck.h"
#include "graphics/KDisplay.h"
#include "input/KControls.h"
#include "platform/sdl/SdlPlatform.h"
#include "system/KSystem.h"

namespace {

struct Options {
    int frames = 0;
    std::string folder;
};

bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            options.frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc)
            options.folder = argv[++i];
        else
            return false;
    }
    return true;
}

int Run(const Options& options)
{
    KDisplay display;
    if (!display.CreateGameWindow(800, 600, 16, true, "Quorvex engine check"))
        return 1;
    KControls::HideMouse();
    KControls::JoyCapture(0);
    KGraphic::SetTextureFilter(true);
    EngineCheck check;
    if (!check.Load(options.folder))
        return 1;
    const uint32_t started = KSystem::GetMilliseconds();
    int frame = 0;
    while (!KDisplay::IsQuitRequested() && !KControls::IsKeyDown(KKey::Escape)) {
        check.DrawFrame(frame);
        // The automatic run grabs once half-way; by hand, G grabs.
        if (KControls::IsKeyDown(KKey::G) || (options.frames > 0 && frame == options.frames / 2))
            check.Grab();
        KDisplay::FlipBackBuffer(true);
        if (++frame == options.frames)
            break;
    }
    const uint32_t elapsed = KSystem::GetMilliseconds() - started;
    std::printf("enginecheck: %d frames in %u ms, grab %s, hardware accelerated %s\n", frame, elapsed,
                check.HasGrab() ? "made" : "not made", KDisplay::IsHardwareAccelerated() ? "yes" : "no");
    KControls::JoyRelease(0);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: enginecheck [--frames N] [--folder DIR]\n");
        return 2;
    }
    platform::sdl::SdlPlatform sdl;
    KSystem::InitPaths();
    if (options.folder.empty())
        options.folder = KSystem::MakePath("enginecheck-pictures");
    mkdir(options.folder.c_str(), 0755);
    return Run(options);
}
