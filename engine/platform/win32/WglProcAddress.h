#pragma once

namespace platform::win32 {

// The GL renderer's loader on Windows: an entry point of the current WGL context by name, or
// null when the driver has none.
void* WglProcAddress(const char* name);

}  // namespace platform::win32
