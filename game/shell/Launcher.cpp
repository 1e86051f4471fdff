#include "shell/Launcher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <string>

#include "platform/Platform.h"
#include "shell/SettingsFolder.h"
#include "shell/ShellGlobals.h"
#include "system/KSystem.h"

namespace launcher {

namespace {

constexpr const char* FullScreenFile = "data\\fullscreen.stt";
constexpr const char* GamepadFile = "data\\gamepad.stt";
constexpr const char* HelpPage = "data\\help\\index.html";
constexpr const char* PictureFile = "resources\\launcher.bmp";
constexpr const char* IconFile = "resources\\quorvex-64.png";
// The dialog's height counts a title bar of this many pixels, which the desktop draws outside
// our window: it is taken off again below.
constexpr int CaptionPixels = 19;

// The picture's path is filled in when the dialog is shown: it lies beside the executable.
constexpr platform::DialogControl controls[] = {
    {platform::DialogControlKind::Picture, 0, "", 10, 10, 131, 120},
    {platform::DialogControlKind::CheckBox, FullScreenBox, "Play Full Screen", 120, 84, 100, 15},
    {platform::DialogControlKind::CheckBox, GamepadBox, "Use gamepad", 120, 97, 100, 15},
    {platform::DialogControlKind::Label, 0, QUORVEX_PUBLISHER_HOST, 15, 90, 80, 15},
    {platform::DialogControlKind::Button, QuitButton, "Quit", 120, 115, 50, 16},
    {platform::DialogControlKind::Button, PlayButton, "Play", 180, 115, 50, 16},
    {platform::DialogControlKind::DefaultStyleButton, HelpButton, "Help", 5, 115, 50, 16},
};

// A missing or empty file leaves the value as it is.
void ReadByte(const char* gamePath, uint8_t& value)
{
    uint8_t byte = 0;
    if (settings::ReadFile(gamePath, &byte, 1) == 1)
        value = byte;
}

void WriteByte(const char* gamePath, uint8_t value)
{
    settings::WriteFile(gamePath, &value, 1);
}

// The two settings bytes as stored: any byte is kept as it is, and means what the shell
// globals make of it.
struct SettingsBytes {
    uint8_t windowed;
    uint8_t gamepad;
};

SettingsBytes BytesOfTheGlobals()
{
    return {static_cast<uint8_t>(shellGlobals.WindowedMode ? 1 : 0),
            static_cast<uint8_t>(shellGlobals.UseGamepad ? 1 : 0)};
}

SettingsBytes ReadSettings()
{
    SettingsBytes bytes = BytesOfTheGlobals();
    settings::RemoveStaleTemporaries(FullScreenFile);
    settings::RemoveStaleTemporaries(GamepadFile);
    ReadByte(FullScreenFile, bytes.windowed);
    ReadByte(GamepadFile, bytes.gamepad);
    shellGlobals.WindowedMode = bytes.windowed != 0;
    shellGlobals.UseGamepad = bytes.gamepad == 1;
    return bytes;
}

// Play stores the ticks; anything else writes back the bytes as they were read.
void WriteSettings(const SettingsBytes& read, bool played)
{
    const SettingsBytes bytes = played ? BytesOfTheGlobals() : read;
    WriteByte(FullScreenFile, bytes.windowed);
    WriteByte(GamepadFile, bytes.gamepad);
}

// The launcher's answer to each command: Play takes the ticks into the shell globals.
int Procedure(platform::DialogState& state, int command)
{
    switch (command) {
    case platform::dialog_command::Init:
        state.SetChecked(FullScreenBox, !shellGlobals.WindowedMode);
        state.SetChecked(GamepadBox, shellGlobals.UseGamepad);
        return platform::DialogStaysOpen;
    case PlayButton:
        shellGlobals.WindowedMode = !state.IsChecked(FullScreenBox);
        shellGlobals.UseGamepad = state.IsChecked(GamepadBox);
        return PlayResult;
    case QuitButton:
    case platform::dialog_command::Close:  // the close box the desktop gives every window
        return QuitResult;
    case HelpButton:
        KSystem::OpenDocument(KSystem::MakePath(HelpPage), true);
        return platform::DialogStaysOpen;
    default:  // Escape's cancel among them: only Play and Quit leave
        return platform::DialogStaysOpen;
    }
}

}  // namespace

std::span<const platform::DialogControl> Controls()
{
    return controls;
}

}  // namespace launcher

bool RunLauncherDialog()
{
    KSystem::InitPaths();
    const launcher::SettingsBytes read = launcher::ReadSettings();

    const std::string picturePath = KSystem::MakePath(launcher::PictureFile);
    std::array<platform::DialogControl, std::size(launcher::controls)> shown;
    std::copy(std::begin(launcher::controls), std::end(launcher::controls), shown.begin());
    shown[0].text = picturePath.c_str();
    const std::string iconPath = KSystem::MakePath(launcher::IconFile);
    platform::DialogTemplate dialog;
    dialog.caption = "Welcome to Quorvex !";
    dialog.width = 240;
    dialog.height = launcher::CaptionPixels + 95;
    dialog.extraHeightPixels = 60 - launcher::CaptionPixels;
    dialog.controls = shown;
    dialog.defaultCommand = launcher::PlayButton;
    dialog.iconPath = iconPath.c_str();

    int result = platform::DialogNotShown;
    if (platform::Dialogs* desktop = platform::Current().dialogs)
        result = desktop->RunModalDialog(dialog, launcher::Procedure);
    if (result == platform::DialogNotShown)
        std::fprintf(stderr, "Quorvex: the launcher window could not be opened\n");

    const bool played = result == launcher::PlayResult;
    launcher::WriteSettings(read, played);
    return played;
}
