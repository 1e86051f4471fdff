#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LevelText.h"
#include "session/LevelModel.h"

// What the game needs of a compiled level and a dive path to play it as designed: errors make
// a level that cannot be finished, aliens that never show or vanish, paths that cannot be flown;
// warnings point at what is probably a slip.
namespace leveltool {

enum class Severity { Warning, Error };

struct Finding {
    Severity severity = Severity::Error;
    int32_t layer = -1;  // the wave, or -1 for the whole level
    int32_t slot = -1;   // the alien slot, or -1 for the whole wave
    std::string message;
};

std::vector<Finding> CheckLevel(const LevelData& level);

// True when the alien is gone at the end of its wave's path (the path ends with it off the
// screen): it flies through and never rests in the formation.
bool LeavesAtPathEnd(const Alien& alien, const PathPoint& pathEnd);
std::vector<Finding> CheckDivePath(const LevelLayer& path);

bool HasErrors(const std::vector<Finding>& findings);

// "file:line: wave 3, alien 5: error: message", with the line when the source knows it.
std::string Describe(const Finding& finding, const std::string& file, const LevelSource* source = nullptr);

}  // namespace leveltool
