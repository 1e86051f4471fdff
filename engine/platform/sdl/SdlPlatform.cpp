#include "platform/sdl/SdlPlatform.h"

#include "platform/Platform.h"

namespace platform::sdl {

SdlPlatform::SdlPlatform()
{
    Backends& current = Current();
    current.window = &window;
    current.renderer = &renderer;
    current.input = &input;
    current.clock = &clock;
    current.dialogs = &dialogs;
}

SdlPlatform::~SdlPlatform()
{
    renderer.Stop();
    window.Close();
    Backends& current = Current();
    if (current.window == &window)
        current.window = nullptr;
    if (current.renderer == &renderer)
        current.renderer = nullptr;
    if (current.input == &input)
        current.input = nullptr;
    if (current.clock == &clock)
        current.clock = nullptr;
    if (current.dialogs == &dialogs)
        current.dialogs = nullptr;
}

}  // namespace platform::sdl
