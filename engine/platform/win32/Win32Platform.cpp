/*
 * Holds one set of Windows backends, installs it on construction and takes it down in reverse
 * dependency order.
 */
#include "platform/win32/Win32Platform.h"

#include "platform/Platform.h"
#include "platform/gl/GlRenderer.h"
#include "platform/win32/PerformanceClock.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Input.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/WglProcAddress.h"

namespace platform::win32 {

struct Win32Platform::Parts {
    // Must stay first: input and dialogs keep references to it, and members are destroyed from the
    // last to the first.
    Win32Window window;
    gl::GlRenderer renderer{WglProcAddress};
    Win32Input input{window};
    PerformanceClock clock;
    Win32Dialogs dialogs{window};

    Backends Machine() { return {&window, &renderer, &input, &clock, &dialogs, nullptr}; }
};

Win32Platform::Win32Platform() : parts(std::make_unique<Parts>())
{
    InstallMachine(parts->Machine());
}

Win32Platform::~Win32Platform()
{
    // The renderer stops while the GL context still exists; closing the window deletes it.
    parts->renderer.Stop();
    parts->window.Close();
    Uninstall(parts->Machine());
}

}  // namespace platform::win32
