#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "AutopilotHandicap.h"

namespace sim {

// What decides how the game plays: a replay records these and plays them back.
struct GameSettings {
    int16_t route = 1;       // 1 eagle, 2 tiger, 3 dragon
    int16_t difficulty = 2;  // 1 easy, 2 normal, 3 hard
    int32_t level = 1;       // the level the session starts at
    uint32_t seed = 0;       // the clock when the game starts; every level start seeds from the clock
    bool fromMenu = false;   // the whole program from its main menu instead of a session
};

struct SimOptions {
    GameSettings game;
    std::string dataFolder;  // empty: the data beside the executable
    int64_t frames = 0;      // 0: no frame limit
    int32_t levels = 0;      // stop once this many levels are cleared; 0: no limit
    bool autopilot = false;
    AutopilotHandicap handicap;  // set by the measuring program, not from the command line
    std::string inputFile;
    std::string recordFile;
    std::string verifyFile;
    std::string traceFile;
    bool window = false;
    bool unpacedWindow = false;  // with window: frames as fast as they are drawn (no command line)
    bool sound = false;
    int16_t musicVolume = 100;
    int16_t effectsVolume = 80;
    bool json = false;
};

// Reads the command line; on failure nullopt with the reason in error.
std::optional<SimOptions> ParseOptions(int argc, const char* const* argv, std::string& error);

const char* UsageText();

}  // namespace sim
