#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FrameInput.h"

namespace sim {

// Input that changes at given frames and holds until the next change: the form of both input
// scripts and the input of a replay.
class InputTimeline {
public:
    // Frames must come in increasing order; false (nothing added) otherwise.
    bool Add(int64_t frame, const FrameInput& input);
    // The input in force at a frame: the last change at or before it, or the default before any.
    // Asking for frames in increasing order costs nothing per frame.
    FrameInput At(int64_t frame);
    bool Empty() const { return changes.empty(); }

private:
    struct Change {
        int64_t frame;
        FrameInput input;
    };
    std::vector<Change> changes;
    size_t cursor = 0;
};

// Reads an input script: one "<frame> <mouse x> <mouse y> <keys>" line per change, '#' starts a
// comment. False with a message naming the file and line when it cannot be read.
bool LoadInputScript(const std::string& path, InputTimeline& timeline, std::string& error);

}  // namespace sim
