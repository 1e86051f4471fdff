#pragma once

struct SDL_Surface;

namespace platform::sdl {

// The picture file (absolute path, kind chosen by its name as for the game's pictures) as an RGBA
// surface for icons and dialogs, decoded by the engine's own picture decoder so that a damaged
// file is refused at once; null when the file is missing or damaged. The caller frees it.
SDL_Surface* LoadPictureSurface(const char* path);

}  // namespace platform::sdl
