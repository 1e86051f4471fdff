/*
 * Each function here builds one concrete backend and returns it through its abstract interface,
 * with ownership passing to the caller. The renderer is given SDL's lookup function for finding
 * OpenGL entry points.
 */
#include "platform/NativeBackends.h"

#include <SDL.h>

#include "platform/gl/GlRenderer.h"
#include "platform/openal/OpenAlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SteadyClock.h"

namespace platform {

std::unique_ptr<AudioDevice> MakeSoundCard()
{
    return std::make_unique<OpenAlAudio>();
}

std::unique_ptr<Window> MakeNativeWindow()
{
    return std::make_unique<sdl::SdlWindow>();
}

std::unique_ptr<Renderer> MakeNativeRenderer()
{
    return std::make_unique<gl::GlRenderer>(SDL_GL_GetProcAddress);
}

std::unique_ptr<Clock> MakeNativeClock()
{
    return std::make_unique<sdl::SteadyClock>();
}

}  // namespace platform
