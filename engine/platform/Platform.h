#pragma once

// The seam between the engine and the machine. One process-wide set of backends is installed
// at start: the game's entry point installs the SDL ones (platform/sdl/SdlPlatform.h), tests and
// the simulation runner the headless ones (platform/headless/HeadlessPlatform.h). The K classes
// reach the machine only through these pointers.
namespace platform {

class Window;
class Renderer;
class Input;
class Clock;
class Dialogs;
class AudioDevice;

struct Backends {
    Window* window = nullptr;
    Renderer* renderer = nullptr;
    Input* input = nullptr;
    Clock* clock = nullptr;
    Dialogs* dialogs = nullptr;
    AudioDevice* audio = nullptr;
};

// The installed set. Backends are owned by whoever installed them.
Backends& Current();

// A machine's whole set made current, but for the audio slot, which the audio device fills.
void InstallMachine(const Backends& machine);
// Clears every slot that still holds one of these backends.
void Uninstall(const Backends& machine);

}  // namespace platform
