/*
 * Decodes a picture and gives it to SDL as the window's icon; SDL keeps its own copy, so the
 * surface is freed at once, and a picture that fails to load leaves the icon unchanged.
 */
#include <SDL.h>

#include "platform/sdl/SdlPictureSurface.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

void SdlWindow::SetIcon(const char* picturePath)
{
    if (!window || !picturePath)
        return;
    if (SDL_Surface* icon = LoadPictureSurface(picturePath)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace platform::sdl
