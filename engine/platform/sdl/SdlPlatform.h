#pragma once

#include <memory>

namespace platform::sdl {

// The real backends (SDL2 window, OpenGL renderer, SDL input, steady clock, SDL dialogs) as one
// set: constructing it installs them as the current backends (the audio slot is left to the
// audio device); destroying it uninstalls them and closes the window. This header shows nothing
// of SDL, so the game's entry point can hold one.
class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace platform::sdl
