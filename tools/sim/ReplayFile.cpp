/*
 * Reads and writes the line-based replay format. LoadReplay checks the version line first, then
 * hands each further line to ReadReplayLine, which picks a reader by the first word and passes
 * words it doesn't know to ReadSettingLine. A reader that fails may leave a specific reason;
 * otherwise LoadReplay quotes the line itself. ReplayWriter produces the same lines in the order
 * of its calls: Open first, then the run's input, seeds and hashes, and End last.
 */
#include "ReplayFile.h"

#include <charconv>
#include <sstream>

namespace sim {

namespace {

// Takes the next blank-separated word and accepts it only if the whole of it is a number that fits
// the type, so "12x" and an out-of-range value both fail.
template <typename Number>
bool ReadNumber(std::istringstream& fields, Number& out)
{
    std::string text;
    if (!(fields >> text)) {
        return false;
    }
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), out);
    return failure == std::errc() && end == text.data() + text.size();
}

// Exactly 16 lowercase hex digits; uppercase is refused.
bool IsHash(const std::string& text)
{
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Reads a number within low to high, both included; out keeps its old value on failure.
bool ReadSetting(std::istringstream& fields, int32_t low, int32_t high, int32_t& out)
{
    int32_t value = 0;
    if (!ReadNumber(fields, value) || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool ReadSettingLine(const std::string& word, std::istringstream& fields, GameSettings& settings)
{
    int32_t value = 0;
    if (word == "route" || word == "difficulty") {
        // The range of 1 to 3 also makes the narrowing to int16_t below lossless.
        if (!ReadSetting(fields, 1, 3, value)) {
            return false;
        }
        (word == "route" ? settings.route : settings.difficulty) = static_cast<int16_t>(value);
        return true;
    }
    if (word == "level") {
        return ReadSetting(fields, 1, 9999, settings.level);
    }
    if (word == "seed") {
        return ReadNumber(fields, settings.seed);
    }
    // A value other than 0 or 1 falls through to the final return, just like an unknown word.
    if (word == "from-menu" && ReadSetting(fields, 0, 1, value)) {
        settings.fromMenu = value == 1;
        return true;
    }
    return false;
}

bool ReadInputLine(std::istringstream& fields, Replay& replay, std::string& reason)
{
    int64_t frame = 0;
    std::string rest;
    // Takes everything after the frame number, and fails if the line ends there.
    if (!ReadNumber(fields, frame) || !std::getline(fields, rest)) {
        return false;
    }
    const std::optional<FrameInput> input = ParseInputFields(rest, reason);
    // When the fields themselves don't parse, ParseInputFields has been given reason to fill in,
    // and the last return reports the failure.
    if (input && !replay.input.Add(frame, *input)) {
        reason = "input frames must increase";
        return false;
    }
    return input.has_value();
}

bool ReadCheckpoint(std::istringstream& fields, Checkpoint& checkpoint)
{
    return ReadNumber(fields, checkpoint.frame) && (fields >> checkpoint.hash) && IsHash(checkpoint.hash);
}

// The rest of one line after its first word; false when malformed.
bool ReadReplayLine(const std::string& word, std::istringstream& fields, Replay& replay, std::string& reason)
{
    if (word == "input") {
        return ReadInputLine(fields, replay, reason);
    }
    if (word == "level-seed") {
        LevelSeed seed;
        if (!ReadNumber(fields, seed.frame) || !ReadNumber(fields, seed.level) || !ReadNumber(fields, seed.clock)) {
            return false;
        }
        replay.seeds.push_back(seed);
        return true;
    }
    if (word == "hash") {
        Checkpoint checkpoint;
        if (!ReadCheckpoint(fields, checkpoint)) {
            return false;
        }
        replay.checkpoints.push_back(checkpoint);
        return true;
    }
    // The end line has the form of a checkpoint, but its frame is the length of the run and its
    // hash the final one, so it isn't added to checkpoints.
    if (word == "end") {
        Checkpoint last;
        if (!ReadCheckpoint(fields, last)) {
            return false;
        }
        replay.frames = last.frame;
        replay.finalHash = last.hash;
        return true;
    }
    return ReadSettingLine(word, fields, replay.settings);
}

bool ReadVersion(std::ifstream& file, std::string& reason)
{
    std::string line;
    std::getline(file, line);
    std::istringstream fields(line);
    std::string magic;
    int version = 0;
    if (!(fields >> magic) || magic != "quorvex-replay" || !ReadNumber(fields, version)) {
        reason = "not a replay";
        return false;
    }
    // Only an exact match is read, so kReplayVersion has to change together with the format of the
    // lines.
    if (version != kReplayVersion) {
        reason = "replay version " + std::to_string(version) + ", this runner reads version " +
                 std::to_string(kReplayVersion) + " (record it again)";
        return false;
    }
    return true;
}

}  // namespace

// On failure, replay may already hold the lines read before the bad one, so callers shouldn't use
// it then.
bool LoadReplay(const std::string& path, Replay& replay, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::string reason;
    if (!ReadVersion(file, reason)) {
        error = path + ":1: " + reason;
        return false;
    }
    std::string line;
    bool ended = false;
    // Counting starts at 2 because ReadVersion has consumed the first line.
    for (int lineNumber = 2; std::getline(file, line); ++lineNumber) {
        std::istringstream fields(line);
        std::string word;
        if (!(fields >> word)) {
            continue;
        }
        // Once the end line has been seen, any further line that isn't blank is an error. The
        // reason is still empty in that case, so the message quotes the line.
        if (ended || !ReadReplayLine(word, fields, replay, reason)) {
            error = path + ":" + std::to_string(lineNumber) + ": " +
                    (reason.empty() ? "cannot read \"" + line + "\"" : reason);
            return false;
        }
        ended = word == "end";
    }
    // Without an end line there is no run length or final hash to compare with.
    if (!ended) {
        error = path + ": the replay has no end line (the recording run did not finish)";
        return false;
    }
    return true;
}

bool ReplayWriter::Open(const std::string& path, const GameSettings& settings, std::string& error)
{
    file.open(path, std::ios::trunc);
    if (!file) {
        error = path + ": cannot be written";
        return false;
    }
    file << "quorvex-replay " << kReplayVersion << '\n'
         << "route " << settings.route << '\n'
         << "difficulty " << settings.difficulty << '\n'
         << "level " << settings.level << '\n'
         << "seed " << settings.seed << '\n'
         << "from-menu " << (settings.fromMenu ? 1 : 0) << '\n';
    return true;
}

void ReplayWriter::Input(int64_t frame, const FrameInput& input)
{
    // anyInput forces the first input out even if it equals the default lastInput, so a recording
    // with any input states it from its first frame.
    if (anyInput && input == lastInput) {
        return;
    }
    file << "input " << FormatInputLine(frame, input) << '\n';
    anyInput = true;
    lastInput = input;
}

void ReplayWriter::Seed(const LevelSeed& seed)
{
    file << "level-seed " << seed.frame << ' ' << seed.level << ' ' << seed.clock << '\n';
}

void ReplayWriter::Hash(int64_t frame, const std::string& hash)
{
    file << "hash " << frame << ' ' << hash << '\n';
}

bool ReplayWriter::End(int64_t frames, const std::string& hash)
{
    file << "end " << frames << ' ' << hash << '\n';
    // Closing flushes what is still buffered, so a write that fails only at that point shows up in
    // the check below.
    file.close();
    return !file.fail();
}

}  // namespace sim
