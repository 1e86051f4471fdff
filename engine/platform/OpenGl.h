#pragma once

// OpenGL 1.1 and the extensions' names and prototypes, from the system's own headers. Windows'
// gl.h needs its own declarations first.
#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>
#include <GL/glext.h>

namespace platform {

// A GL entry point beyond 1.1 of the current context, or null when the driver has none. Each
// backend finds them its own way: SDL on Linux (sdl/SdlGlEntryPoint.cpp), WGL on Windows.
void* GlEntryPoint(const char* name);

}  // namespace platform
