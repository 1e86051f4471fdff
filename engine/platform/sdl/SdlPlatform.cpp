/*
 * Builds the SDL and OpenGL backends as one block and installs pointers to them, which stay valid
 * until the destructor uninstalls the same set.
 */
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
    // Comes first because the input and dialogs are constructed from it and must be destroyed
    // before it.
    SdlWindow window;
    gl::GlRenderer renderer{SDL_GL_GetProcAddress};
    SdlInput input{window};
    SteadyClock clock;
    SdlDialogs dialogs{window};

    Backends Machine() { return {&window, &renderer, &input, &clock, &dialogs, nullptr}; }
};

SdlPlatform::SdlPlatform() : parts(std::make_unique<Parts>())
{
    InstallMachine(parts->Machine());
}

SdlPlatform::~SdlPlatform()
{
    // The renderer stops while its OpenGL context still exists; Close deletes it.
    parts->renderer.Stop();
    parts->window.Close();
    Uninstall(parts->Machine());
}

}  // namespace platform::sdl
