#pragma once

#include <cstddef>
#include <string>

// Where the game's own settings files live. Beside the executable, under the game path's name
// ("data\fullscreen.stt" is <executable folder>/data/fullscreen.stt), as long as that folder can
// be written and the game is not installed; otherwise under the same name in the user's data
// folder. The install rule leaves the marker InstalledMarker beside the executable: an installed
// game writes nothing into its own folder, even when it runs as root.
// Writes go through a temporary file renamed over the old one, so an interrupted write never
// loses the previous settings.
namespace settings {

constexpr const char* InstalledMarker = "installed";

// The file a write of this game path goes to; empty when the settings belong in the user's
// folder and the user has none.
std::string WritePath(const char* gamePath);

// Reads up to capacity bytes: the user's copy when the settings belong there and the user has
// one, else the one beside the executable. The count read, or -1 when neither opens.
long ReadFile(const char* gamePath, void* bytes, size_t capacity);

// Replaces the file with these bytes; false (the old file untouched) when it cannot be written.
bool WriteFile(const char* gamePath, const void* bytes, size_t size);

// Removes what killed writers of this file left in its folders, beside the executable and in the
// user's folder: the file's temporary copies ("<name>.XXXXXX") and the write probes
// (".quorvex-write-XXXXXX"), when they are regular files more than a minute old. Nothing else is
// touched, and nothing in the folder of an installed game. Start-up calls it before reading.
void RemoveStaleTemporaries(const char* gamePath);

}  // namespace settings
