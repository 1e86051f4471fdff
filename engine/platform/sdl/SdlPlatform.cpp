#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "platform/Platform.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlDialogs.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SteadyClock.h"

namespace platform::sdl {

struct SdlPlatform::Parts {
    SdlWindow window;
    gl::GlRenderer renderer{SDL_GL_GetProcAddress};
    SdlInput input{window};
    SteadyClock clock;
    SdlDialogs dialogs{window};
};

SdlPlatform::SdlPlatform() : parts(std::make_unique<Parts>())
{
    Backends& current = Current();
    current.window = &parts->window;
    current.renderer = &parts->renderer;
    current.input = &parts->input;
    current.clock = &parts->clock;
    current.dialogs = &parts->dialogs;
}

SdlPlatform::~SdlPlatform()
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

}  // namespace platform::sdl
