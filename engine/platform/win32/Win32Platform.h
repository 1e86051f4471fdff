#pragma once

#include <memory>

namespace platform::win32 {

// The Windows backends (Win32 window with WGL, the shared OpenGL renderer, input from window
// messages with XInput and joyGetPosEx, the performance-counter clock, Win32 dialogs) as one set:
// constructing it installs them as the current backends (the audio slot is left to the audio
// device); destroying it uninstalls them and closes the window.
class Win32Platform {
public:
    Win32Platform();
    ~Win32Platform();
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace platform::win32
