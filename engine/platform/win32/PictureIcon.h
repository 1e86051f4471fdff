#pragma once

#include <windows.h>

namespace platform::win32 {

// A window icon made from a picture file (the game ships PNG icons, no .ico); null when the
// file cannot be decoded. The caller destroys it.
HICON IconFromPicture(const char* picturePath);

}  // namespace platform::win32
