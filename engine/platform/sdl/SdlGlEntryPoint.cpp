/*
 * Looks up OpenGL functions by name through SDL's GL loader.
 */
#include <SDL.h>

#include "platform/OpenGl.h"

namespace platform {

void* GlEntryPoint(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

}  // namespace platform
