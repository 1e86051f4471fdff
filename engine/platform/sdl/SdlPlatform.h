#pragma once

#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlDialogs.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SteadyClock.h"

namespace platform::sdl {

// The real backends as one set: constructing it installs them as the current backends (the
// audio slot is left to the audio device); destroying it uninstalls them and closes the window.
class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    SdlWindow window;
    GlRenderer renderer;
    SdlInput input{window};
    SteadyClock clock;
    SdlDialogs dialogs{window};
};

}  // namespace platform::sdl
