/*
 * Turns the command line into a SimOptions, or into a message that says what was wrong. Two tables
 * drive the parsing, one for switches that stand alone and one for options followed by a value,
 * and each row holds the code that reaches its field. ParseOptions tries every argument against
 * both, stops at the first bad one, and checks for clashes only once the whole line is read, so
 * they are found in whatever order the options come.
 */
#include "SimOptions.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <string_view>

namespace sim {

namespace {

// Takes the whole text or nothing: from_chars skips no leading spaces, accepts no plus sign, and
// leaves stop short of end for text such as "12x". A number too big for the type, such as 70000
// for an int16_t, is reported as a failure instead of wrapping. Both bounds are allowed values,
// and out is written only on success.
template <typename Number>
bool ReadNumber(const char* text, Number low, Number high, Number& out)
{
    Number value{};
    const char* const end = text + std::strlen(text);
    const auto [stop, failure] = std::from_chars(text, end, value);
    if (failure != std::errc() || stop != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Each option that takes a value: its name, and how the value is stored (false when it is bad).
struct ValueOption {
    const char* name;
    const char* expected;
    std::function<bool(const char*, SimOptions&)> store;
};

// Zero is refused for --frames and --levels: in SimOptions it means no limit, which is had by
// leaving the option out.
const ValueOption kValueOptions[] = {
    {"--data", "a folder", [](const char* v, SimOptions& o) { o.dataFolder = v; return *v != 0; }},
    {"--route", "1, 2 or 3", [](const char* v, SimOptions& o) { return ReadNumber<int16_t>(v, 1, 3, o.game.route); }},
    {"--difficulty", "1, 2 or 3",
     [](const char* v, SimOptions& o) { return ReadNumber<int16_t>(v, 1, 3, o.game.difficulty); }},
    {"--level", "a level number from 1",
     [](const char* v, SimOptions& o) { return ReadNumber<int32_t>(v, 1, 9999, o.game.level); }},
    {"--frames", "a frame count from 1",
     [](const char* v, SimOptions& o) { return ReadNumber<int64_t>(v, 1, INT64_MAX / 2, o.frames); }},
    {"--levels", "a level count from 1",
     [](const char* v, SimOptions& o) { return ReadNumber<int32_t>(v, 1, 9999, o.levels); }},
    {"--seed", "a whole number 0..4294967295",
     [](const char* v, SimOptions& o) { return ReadNumber<uint32_t>(v, 0, UINT32_MAX, o.game.seed); }},
    {"--input", "a file", [](const char* v, SimOptions& o) { o.inputFile = v; return *v != 0; }},
    {"--record", "a file", [](const char* v, SimOptions& o) { o.recordFile = v; return *v != 0; }},
    {"--verify", "a file", [](const char* v, SimOptions& o) { o.verifyFile = v; return *v != 0; }},
    {"--trace", "a file", [](const char* v, SimOptions& o) { o.traceFile = v; return *v != 0; }},
    {"--music-volume", "a percent 0..100",
     [](const char* v, SimOptions& o) { return ReadNumber<int16_t>(v, 0, 100, o.musicVolume); }},
    {"--effects-volume", "a percent 0..100",
     [](const char* v, SimOptions& o) { return ReadNumber<int16_t>(v, 0, 100, o.effectsVolume); }},
};

struct FlagOption {
    const char* name;
    // A function rather than a member pointer, because fromMenu sits inside the nested game
    // settings.
    bool& (*flag)(SimOptions&);
};

const FlagOption kFlagOptions[] = {
    {"--autopilot", [](SimOptions& o) -> bool& { return o.autopilot; }},
    {"--from-menu", [](SimOptions& o) -> bool& { return o.game.fromMenu; }},
    {"--window", [](SimOptions& o) -> bool& { return o.window; }},
    {"--sound", [](SimOptions& o) -> bool& { return o.sound; }},
    {"--json", [](SimOptions& o) -> bool& { return o.json; }},
};

// Options that cannot go together, or that a replay decides.
bool CheckCombination(const SimOptions& options, std::string& error)
{
    const bool verifying = !options.verifyFile.empty();
    // Options such as --route or --seed pass here, since SimRunner replaces the game settings with
    // the replay's when it loads one.
    if (verifying && (options.autopilot || !options.inputFile.empty() || !options.recordFile.empty())) {
        error = "--verify plays the replay's own input: it takes no --autopilot, --input or --record";
    } else if (options.autopilot && !options.inputFile.empty()) {
        error = "--autopilot and --input both want to play: choose one";
    }
    // The verdict is read from the message itself, so error must be empty when ParseOptions is
    // called.
    return error.empty();
}

}  // namespace

std::optional<SimOptions> ParseOptions(int argc, const char* const* argv, std::string& error)
{
    SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        bool known = false;
        for (const FlagOption& flag : kFlagOptions) {
            if (argument == flag.name) {
                flag.flag(options) = true;
                known = true;
            }
        }
        for (const ValueOption& option : kValueOptions) {
            if (argument != option.name) {
                continue;
            }
            known = true;
            // The next argument is taken as the value whatever it looks like, and the row's own
            // check decides. With "--level 0" the store returns false and the message reads
            // "--level takes a level number from 1". A repeated option overwrites the earlier
            // value.
            if (i + 1 >= argc || !option.store(argv[i + 1], options)) {
                error = std::string(option.name) + " takes " + option.expected;
                return std::nullopt;
            }
            // Steps over the value so that it is not parsed as an option; argument still holds the
            // name, so the remaining rows do not match.
            ++i;
        }
        if (!known) {
            error = "unknown option " + std::string(argument);
            return std::nullopt;
        }
    }
    if (!CheckCombination(options, error)) {
        return std::nullopt;
    }
    return options;
}

const char* UsageText()
{
    // Nothing ties this text to the tables or to the defaults in SimOptions: change them together.
    return "usage: quorvex-sim [options]\n"
           "  --data DIR          the data folder (default: the one beside this program)\n"
           "  --route 1|2|3       eagle, tiger or dragon (default 1)\n"
           "  --difficulty 1|2|3  easy, normal or hard (default 2)\n"
           "  --level N           the level to start at (default 1)\n"
           "  --frames N          stop after N frames (default: play until the run ends)\n"
           "  --levels N          stop once N levels are cleared (with --level: measure one level)\n"
           "  --autopilot         let the autopilot play\n"
           "  --input FILE        scripted input: lines of \"<frame> <mouse x> <mouse y> <keys>\"\n"
           "  --record FILE       write a replay of the run\n"
           "  --verify FILE       play a replay back; fails at the first state that differs\n"
           "  --seed N            the clock when the game starts, which seeds its first level (default 0)\n"
           "  --from-menu         run the whole program from its main menu\n"
           "  --window            show the run in a window while it plays\n"
           "  --sound             play the sound on this machine's audio device, in real time\n"
           "  --music-volume N    music volume in percent (default 100, as the game's)\n"
           "  --effects-volume N  sound-effect volume in percent (default 80, as the game's)\n"
           "  --trace FILE        one JSON line per frame\n"
           "  --json              print the summary as one JSON object\n";
}

}  // namespace sim
