#pragma once

#include <array>
#include <string>
#include <string_view>

#include "AlienPictures.h"
#include "TomlReader.h"
#include "session/LevelModel.h"

// The list of a layer's alien slots in the text, in queue order (see LevelText.h for the form).
namespace leveltool {

using SlotLines = std::array<int, kAliensPerLayer>;

// What the compiler makes of an alien entry without fields: an active alien of that kind with
// its formation place centred on at, the size of its kind's picture (0 when there is none) and,
// for kinds 16, 18 and 19, the stored hit insets.
Alien CompiledAlien(int32_t kind, Point at, const AlienPictures& pictures);
// What the compiler makes of "gap".
Alien CompiledGap();

// Reads the list under key into the layer's slots (all slots are emptied first) and notes the
// line of each slot. An absent key leaves every slot empty.
void ReadAlienList(const TableReader& owner, std::string_view key, const AlienPictures& pictures,
                   LevelLayer& layer, SlotLines& lines);

// "aliens = [ ... ]" lines for the slots up to the last one in use; "" when all are empty.
std::string AlienListText(const LevelLayer& layer, const AlienPictures& pictures);

}  // namespace leveltool
