#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FrameInput.h"
#include "InputTimeline.h"
#include "SimOptions.h"

namespace sim {

// A replay is a text file: a version line, the settings the game plays by, then the run as
// lines in frame order. The input is written only where it changes; the state hash is written
// every kHashInterval frames and at the end; each level start notes the clock value it seeded
// the game's random generator from.
//
//     quorvex-replay 1
//     route 1
//     difficulty 2
//     level 1
//     seed 0
//     from-menu 0
//     input 0 400 430 mouse
//     level-seed 0 1 14
//     hash 600 9c1d...
//     end 1000 77ab...
inline constexpr int kReplayVersion = 1;
inline constexpr int64_t kHashInterval = 600;

struct LevelSeed {
    int64_t frame = 0;
    int32_t level = 0;
    uint32_t clock = 0;
    bool operator==(const LevelSeed&) const = default;
};

struct Checkpoint {
    int64_t frame = 0;
    std::string hash;
};

struct Replay {
    GameSettings settings;
    InputTimeline input;
    std::vector<LevelSeed> seeds;
    std::vector<Checkpoint> checkpoints;  // every kHashInterval frames
    int64_t frames = 0;                   // the length of the run
    std::string finalHash;
};

// False, with the reason naming the file and line, for a file that is not a complete replay of
// this version.
bool LoadReplay(const std::string& path, Replay& replay, std::string& error);

// Writes a replay as the run goes, so the lines are in frame order.
class ReplayWriter {
public:
    bool Open(const std::string& path, const GameSettings& settings, std::string& error);
    // The input of a frame; written only when it differs from the frame before.
    void Input(int64_t frame, const FrameInput& input);
    void Seed(const LevelSeed& seed);
    void Hash(int64_t frame, const std::string& hash);
    // The last line; false when the file could not be written completely.
    bool End(int64_t frames, const std::string& hash);

private:
    std::ofstream file;
    bool anyInput = false;
    FrameInput lastInput;
};

}  // namespace sim
