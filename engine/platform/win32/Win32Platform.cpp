#include "platform/win32/Win32Platform.h"

#include "platform/Platform.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/win32/PerformanceClock.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Input.h"
#include "platform/win32/Win32Window.h"

namespace platform::win32 {

struct Win32Platform::Parts {
    Win32Window window;
    sdl::GlRenderer renderer;
    Win32Input input{window};
    PerformanceClock clock;
    Win32Dialogs dialogs{window};
};

Win32Platform::Win32Platform() : parts(std::make_unique<Parts>())
{
    Backends& current = Current();
    current.window = &parts->window;
    current.renderer = &parts->renderer;
    current.input = &parts->input;
    current.clock = &parts->clock;
    current.dialogs = &parts->dialogs;
}

Win32Platform::~Win32Platform()
{
    parts->renderer.Stop();
    parts->window.Close();
    Backends& current = Current();
    if (current.window == &parts->window)
        current.window = nullptr;
    if (current.renderer == &parts->renderer)
        current.renderer = nullptr;
    if (current.input == &parts->input)
        current.input = nullptr;
    if (current.clock == &parts->clock)
        current.clock = nullptr;
    if (current.dialogs == &parts->dialogs)
        current.dialogs = nullptr;
}

}  // namespace platform::win32
