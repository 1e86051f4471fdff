#pragma once

#include <string>
#include <string_view>

#include "player/ControlBindings.h"

// The key bindings between runs: "controls.ini", in the same folder as "preferences.raw" and
// under the same rules. INI text with CR LF line ends, one entry per key slot under [keys]
// ("fire1=Space", "fire2=Z"), keys by the names the Controls page shows; an empty second slot
// is no key.
std::string FormatControls(const ControlBindings& bindings);
// What the text holds, key by key: a missing, unknown or repeated key keeps its default (or no
// key, when another slot has the default already). Junk never stops the game.
ControlBindings ParseControls(std::string_view text);

// Reads the file into controlBindings; without a file the defaults stay.
void LoadControls();
// Writes controlBindings; false when the file cannot be written.
bool SaveControls();
