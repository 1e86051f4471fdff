#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/headless/HeadlessPlatform.h"

class KDisplay;
class KFont;

// What the fuzz targets share: a folder of the process's own for inputs that the game reads as
// files, a game folder over the generated data set, and a headless game to load into. The same
// targets replay their kept inputs in the ordinary test run (FuzzReplay.cpp).
namespace fuzzing {

// A folder of this process's own under the temporary folder, removed at exit.
const std::filesystem::path& WorkFolder();

// Writes the input as the file at this path under the work folder (making its folders; a link
// of the same name is replaced, never written through) and returns the file's absolute path.
std::string WriteInput(std::string_view relativePath, const uint8_t* data, size_t size);

// The generated data set the targets load from (QUORVEX_SEED_DATA).
std::filesystem::path GeneratedData();

// Makes the work folder the game's folder, its "data" linking every entry of the generated data
// set. The folders named (relative to "data") are made real folders whose entries are linked in
// turn, so a target can put a file of its own among the real ones.
void UseGeneratedData(std::initializer_list<std::string_view> ownFolders);

// The game's machine as start-up makes it, on the headless backends with the virtual audio
// device (or none, as on a machine without a sound card): the display, the main font and the
// sound bank. Nothing keeps the draws. Make it a
// static of the harness: it must be gone, with the music and the sounds, before the audio device.
class HeadlessGame {
public:
    enum class Sound { VirtualDevice, NoDevice };
    explicit HeadlessGame(Sound sound = Sound::VirtualDevice);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    platform::headless::HeadlessPlatform headless;

private:
    std::unique_ptr<KDisplay> display;
    std::unique_ptr<KFont> mainFont;
};

}  // namespace fuzzing

// Stops the run as a crash would, with a message, when a loader breaks a promise that is not
// a memory error (which the sanitizers catch themselves).
#define FUZZ_REQUIRE(condition)                                                   \
    do {                                                                          \
        if (!(condition))                                                         \
            ::fuzzing::Broken(#condition, __FILE__, __LINE__);                    \
    } while (0)

namespace fuzzing {
[[noreturn]] void Broken(const char* condition, const char* file, int line);
}
