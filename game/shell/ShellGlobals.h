#pragma once

#include <cstdint>

class KDisplay;
class KFont;
class KGraphic;

// The application shell's process-wide values, gathered so that one assignment brings them back
// to program start. The shell creates and deletes what the pointers point to.
struct ShellGlobals {
    KDisplay* TheDisplay = nullptr;
    bool WindowedMode = true;
    bool UseGamepad = false;  // joystick 0 also steers, fires and raises the shield
    int32_t MenuChoice = 1;   // 1 play, 2 options, 3 quit
    KGraphic* MouseCursorPicture = nullptr;
    KFont* MainFont = nullptr;  // every caption and number of the game
};

extern ShellGlobals shellGlobals;
