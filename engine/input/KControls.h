#pragma once

#include <cstdint>

#include "input/KKey.h"

// The buttons of a pad with the standard layout, for JoyButton's mask.
using KPadButton = platform::PadButton;
constexpr uint32_t PadButtonMask(KPadButton button)
{
    return 1u << static_cast<int>(button);
}

// Polled keyboard, mouse and joystick: every call answers for the moment it is asked.
class KControls {
public:
    static constexpr int MaxJoysticks = 16;
    // The stick counts as pushed only at the very ends of its 0..65535 travel.
    static constexpr uint16_t JoyLowEnd = 10;     // at or below: left / up
    static constexpr uint16_t JoyHighEnd = 65500;  // above: right / down

    // Records the keyboard layout (where the lettered keys lie); called by window creation.
    static void Initialize();
    static bool IsKeyDown(KKey key);
    // Returns once the key is up (or the window is being closed), handling window events.
    static void WaitKeyReleased(KKey key);

    // The cursor in pixels of the game screen, negative or beyond it outside the window.
    static int32_t GetMouseX();
    static int32_t GetMouseY();
    static bool IsMouseButtonDown();
    static void SetMousePos(int32_t x, int32_t y);
    static void ShowMouse();
    static void HideMouse();

    // Takes the joystick; result: captured. Until JoyRelease the joystick stays wanted: one
    // plugged in later is taken at once, and one pulled out is let go and taken again on return.
    static bool JoyCapture(int n);
    static void JoyRelease(int n);
    // Follows the plugging of the wanted joysticks; called with every event pump.
    static void UpdateJoysticks();
    static bool IsJoyCaptured(int n);
    // True once after the captured joystick was pulled out (then it reads as nothing held).
    static bool TakeJoyUnplugged(int n);
    // The captured joystick is a pad with the standard layout: its buttons are KPadButton bits.
    static bool JoyHasStandardLayout(int n);
    static bool JoyLeft(int n);
    static bool JoyRight(int n);
    static bool JoyUp(int n);
    static bool JoyDown(int n);
    // Whether any of the masked buttons is held (1: the first button, 2: the second, 4, 8...).
    static bool JoyButton(int n, uint32_t mask);

    static bool IsLowEnd(uint16_t axis) { return axis <= JoyLowEnd; }
    static bool IsHighEnd(uint16_t axis) { return axis > JoyHighEnd; }
};

struct ControlsState {
    bool initialised = false;
    platform::Scancode keys[KKeyCount] = {};  // each code's key in the recorded layout
    bool joystickCaptured[KControls::MaxJoysticks] = {};
    bool joystickWanted[KControls::MaxJoysticks] = {};
    bool joystickUnplugged[KControls::MaxJoysticks] = {};
};
extern ControlsState controlsState;
