#include <SDL_image.h>

#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

void SdlWindow::SetIcon(const char* picturePath)
{
    if (!window || !picturePath)
        return;
    if (SDL_Surface* icon = IMG_Load(picturePath)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace platform::sdl
