/*
 * Implements the dialog services with SDL calls, using the owner window as the message box's
 * parent and passing modal dialogs on to RunSdlModalDialog.
 */
#include "platform/sdl/SdlDialogs.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sdl/SdlModalDialog.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

void SdlDialogs::ShowMessage(const char* title, const char* text)
{
    const char* caption = title ? title : "";
    const char* body = text ? text : "";
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, body, window.Handle()) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, body);  // no display to show it on
}

bool SdlDialogs::OpenDocument(const char* pathOrUrl)
{
    return pathOrUrl && SDL_OpenURL(pathOrUrl) == 0;
}

int SdlDialogs::RunModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure)
{
    return RunSdlModalDialog(dialog, procedure);
}

std::string SdlDialogs::UserDataFolder()
{
    char* folder = SDL_GetPrefPath("", "quorvex");
    // SDL returns null on failure, which becomes an empty path. The string is SDL's allocation, so
    // it is copied before SDL_free.
    const std::string path = folder ? folder : "";
    SDL_free(folder);
    return path;
}

}  // namespace platform::sdl
