#pragma once

#include <cstddef>
#include <string>

// Where the game's own settings files live. Beside the executable, under the game path's name
// ("data\fullscreen.stt" is <executable folder>/data/fullscreen.stt), as long as that folder can
// be written; otherwise (an installed game) under the same name in the user's data folder.
// Writes go through a temporary file renamed over the old one, so an interrupted write never
// loses the previous settings.
namespace settings {

// The file a write of this game path goes to.
std::string WritePath(const char* gamePath);

// Reads up to capacity bytes: the user's copy when the game's folder cannot be written and the
// user has one, else the one beside the executable. The count read, or -1 when neither opens.
long ReadFile(const char* gamePath, void* bytes, size_t capacity);

// Replaces the file with these bytes; false (the old file untouched) when it cannot be written.
bool WriteFile(const char* gamePath, const void* bytes, size_t size);

}  // namespace settings
