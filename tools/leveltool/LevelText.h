#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "AlienPictures.h"
#include "TomlReader.h"
#include "session/LevelModel.h"

// The text form of a level:
//
//     name = "First Light"        shown in the level title
//     timeline_start = 1400       the level clock starts at this + 80 and counts down to -1
//
//     [[wave]]                    one layer: up to 32 waves
//     start = 0                   frames after the level clock starts (0 .. timeline_start + 81)
//     praise = true               praise when the whole wave dies on its way in (the default)
//     path = [ ... ]              its entry path (see PathText.h)
//     aliens = [                  the queue, in order: up to 32 slots
//         { kind = "dart", at = [160, 80], count = 6, step = [60, 0] },
//         "gap",                  a gap in the queue as long as the spacing before it
//         { kind = "pod", at = [400, 40] },
//     ]
//
//     [[wave]]
//     start = 90
//     mirror_of = 1               the path and aliens of wave 1 drawn from the right
//
// "at" is the centre of the alien's place in the formation; count and step repeat an alien along
// a row. An alien's size comes from its kind's picture and the hit insets of kinds 16, 18 and 19
// from AlienKinds.h. "fields = { ... }" on the level, a wave or an alien sets stored fields by
// name (RawFields.h); "empty" stands for an unused slot.
namespace leveltool {

// Where each part of a level came from in its text, so the checks can name lines.
struct LevelSource {
    std::string file;
    std::vector<int> waveLines;                                // per layer
    std::vector<std::array<int, kAliensPerLayer>> alienLines;  // per layer and slot; 0 for none

    int LineOf(int32_t layer, int32_t slot = -1) const;
};

struct CompiledLevel {
    std::unique_ptr<LevelData> level;
    LevelSource source;
};

// True when the document is a level rather than a dive path (it has waves).
bool IsLevelText(const TomlDocument& document);

// Throws a ContentError naming the file, line and field of the first problem.
CompiledLevel ReadLevelText(const TomlDocument& document, const AlienPictures& pictures);

// The text of a level, written so that ReadLevelText gives back the same bytes when it is given
// the same pictures: the shorthands are used wherever they give the same values, "fields"
// carries the rest.
std::string LevelText(const LevelData& level, const AlienPictures& pictures);

}  // namespace leveltool
