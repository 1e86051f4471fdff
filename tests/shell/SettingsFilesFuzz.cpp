// Any bytes as the settings files: the first two bytes say how much of the rest becomes
// "data\fullscreen.stt" and "data\gamepad.stt" (or that the file is missing), the rest is
// "preferences.raw". The launcher reads the first byte of each and, closed with Quit, writes
// that byte back as it was (a missing or empty file gets its default); the preferences load
// clamped, and save as the 44 bytes that load back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "session/SessionGlobals.h"
#include "shell/Launcher.h"
#include "shell/Preferences.h"
#include "shell/ShellGlobals.h"
#include "system/KSystem.h"

namespace {

constexpr uint8_t Missing = 3;

platform::headless::HeadlessPlatform* headless = nullptr;

std::vector<uint8_t> ReadBack(const char* name)
{
    std::ifstream file(fuzzing::WorkFolder() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One settings file from the front of the input; the value it should give, if any.
std::optional<uint8_t> TakeFile(const char* name, uint8_t length, const uint8_t*& data, size_t& size)
{
    std::filesystem::remove(fuzzing::WorkFolder() / name);
    if (length % 4 == Missing)
        return std::nullopt;
    const size_t taken = std::min<size_t>(length % 4, size);
    fuzzing::WriteInput(name, data, taken);
    data += taken;
    size -= taken;
    return taken > 0 ? std::optional<uint8_t>(data[-static_cast<std::ptrdiff_t>(taken)]) : std::nullopt;
}

void CheckLauncher(std::optional<uint8_t> windowed, std::optional<uint8_t> gamepad)
{
    shellGlobals = ShellGlobals();
    FUZZ_REQUIRE(!RunLauncherDialog());  // the dialog is closed at once: Quit
    FUZZ_REQUIRE(shellGlobals.WindowedMode == (windowed ? *windowed != 0 : true));
    FUZZ_REQUIRE(shellGlobals.UseGamepad == (gamepad ? *gamepad == 1 : false));
    FUZZ_REQUIRE(ReadBack("data/fullscreen.stt") == std::vector<uint8_t>{windowed.value_or(uint8_t(1))});
    FUZZ_REQUIRE(ReadBack("data/gamepad.stt") == std::vector<uint8_t>{gamepad.value_or(uint8_t(0))});
}

void CheckPreferences()
{
    ResetSessionGlobals();
    preferences = PreferenceGlobals();
    LoadPreferences();
    const PreferencesRecord loaded = CurrentPreferences();
    FUZZ_REQUIRE(loaded.difficulty >= 1 && loaded.difficulty <= 3);
    FUZZ_REQUIRE(loaded.currentRoute >= 1 && loaded.currentRoute <= 3);
    FUZZ_REQUIRE(loaded.musicVolumePref >= 0 && loaded.musicVolumePref <= 100);
    FUZZ_REQUIRE(loaded.effectsVolumePref >= 0 && loaded.effectsVolumePref <= 100);
    SavePreferences();
    const std::vector<uint8_t> saved = ReadBack("preferences.raw");
    FUZZ_REQUIRE(saved.size() == kPreferencesSize);
    FUZZ_REQUIRE(EncodePreferences(DecodePreferences(saved, PreferencesRecord())) == EncodePreferences(loaded));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    headless = new platform::headless::HeadlessPlatform;
    KSystem::SetBaseFolder(fuzzing::WorkFolder().c_str());
    std::filesystem::create_directories(fuzzing::WorkFolder() / "data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t fullScreenLength = data[0];
    const uint8_t gamepadLength = data[1];
    data += 2;
    size -= 2;
    const std::optional<uint8_t> windowed = TakeFile("data/fullscreen.stt", fullScreenLength, data, size);
    const std::optional<uint8_t> gamepad = TakeFile("data/gamepad.stt", gamepadLength, data, size);
    fuzzing::WriteInput("preferences.raw", data, size);
    CheckLauncher(windowed, gamepad);
    CheckPreferences();
    headless->dialogs.Clear();
    return 0;
}
