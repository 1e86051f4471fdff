#include "platform/win32/WglProcAddress.h"

#include <windows.h>

#include <cstdint>

namespace platform::win32 {

// wglGetProcAddress knows only what lies beyond OpenGL 1.1, and some drivers answer a failure
// with a small number rather than null; opengl32.dll itself exports the 1.1 calls.
void* WglProcAddress(const char* name)
{
    const auto found = reinterpret_cast<intptr_t>(wglGetProcAddress(name));
    if (found > 3 || found < -1)
        return reinterpret_cast<void*>(found);
    HMODULE library = GetModuleHandleA("opengl32.dll");
    return library ? reinterpret_cast<void*>(GetProcAddress(library, name)) : nullptr;
}

}  // namespace platform::win32
