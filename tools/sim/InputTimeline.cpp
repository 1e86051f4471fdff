/*
 * Keeps input changes sorted by frame and answers which one holds at a given frame. A script
 * reaches the list line by line: LoadInputScript strips comments and blank lines, ParseScriptLine
 * splits off the frame number, and Add refuses a frame that doesn't come after the last one
 * stored. At depends on that strict order, because it walks a cursor through the list.
 */
#include "InputTimeline.h"

#include <charconv>
#include <fstream>

namespace sim {

bool InputTimeline::Add(int64_t frame, const FrameInput& input)
{
    if (frame < 0 || (!changes.empty() && frame <= changes.back().frame)) {
        return false;
    }
    changes.push_back({frame, input});
    return true;
}

FrameInput InputTimeline::At(int64_t frame)
{
    // The cursor has passed the wanted frame, so this is a jump backwards and the walk starts
    // over.
    if (cursor < changes.size() && changes[cursor].frame > frame) {
        cursor = 0;
    }
    // With changes at frames 0, 10 and 20, asking for frame 15 stops the cursor at index 1, the
    // change at 10.
    while (cursor + 1 < changes.size() && changes[cursor + 1].frame <= frame) {
        ++cursor;
    }
    if (cursor < changes.size() && changes[cursor].frame <= frame) {
        return changes[cursor].input;
    }
    return FrameInput{};
}

namespace {

// One line of a script, comment removed and not blank.
bool ParseScriptLine(std::string_view text, InputTimeline& timeline, std::string& reason)
{
    int64_t frame = 0;
    const char* const last = text.data() + text.size();
    const auto [end, failure] = std::from_chars(text.data(), last, frame);
    if (failure != std::errc()) {
        reason = "a line starts with its frame number";
        return false;
    }
    const std::optional<FrameInput> input = ParseInputFields(std::string_view(end, last), reason);
    if (!input) {
        return false;
    }
    if (!timeline.Add(frame, *input)) {
        reason = "frame numbers must increase from line to line";
        return false;
    }
    return true;
}

}  // namespace

bool LoadInputScript(const std::string& path, InputTimeline& timeline, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string_view text = std::string_view(line).substr(0, line.find('#'));
        const size_t start = text.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) {
            continue;
        }
        std::string reason;
        if (!ParseScriptLine(text.substr(start), timeline, reason)) {
            error = path + ":" + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
    }
    return true;
}

}  // namespace sim
