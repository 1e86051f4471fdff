#pragma once

// OpenGL 1.1 as the system's header declares it, and the types of the later entry points that the
// renderer looks up at run time (on Windows, <windows.h> goes first).
#include <GL/gl.h>
#include <GL/glext.h>

namespace platform::gl {

// Finds an entry point of the current context by name (SDL_GL_GetProcAddress, wglGetProcAddress).
using ProcLoader = void* (*)(const char* name);

}  // namespace platform::gl
