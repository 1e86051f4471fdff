#pragma once

#include <span>

#include "platform/Dialogs.h"

// The small window shown before the game window exists: full screen or window, gamepad or not,
// the help page, then Play or Quit. The two choices are kept between runs in
// "data\fullscreen.stt" (the WindowedMode byte) and "data\gamepad.stt" (the UseGamepad byte).

namespace launcher {
inline constexpr int FullScreenBox = 105;
inline constexpr int GamepadBox = 136;
inline constexpr int QuitButton = 103;
inline constexpr int PlayButton = 102;
inline constexpr int HelpButton = 107;
inline constexpr int PlayResult = 1;
inline constexpr int QuitResult = 0;

// The launcher's controls in dialog units, in their tab order.
std::span<const platform::DialogControl> Controls();
}  // namespace launcher

// Reads the two settings files into WindowedMode and UseGamepad, shows the launcher, writes
// both files back whichever button ended it, and returns true for Play.
bool RunLauncherDialog();
