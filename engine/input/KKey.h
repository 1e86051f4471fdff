#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Input.h"

// The engine's key codes. Only these 93 exist; the game names keys by them, never by the
// operating system's codes.
enum class KKey : uint8_t {
    Left, Up, Down, Right,
    Space,
    LeftShift, RightShift,
    Return,
    RightControl, LeftControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Backspace, Tab, Escape,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    NumpadMultiply, NumpadAdd, NumpadSubtract, NumpadDecimal, NumpadDivide,
    Clear, Alt,
    LeftWindows, RightWindows,
    NumLock, ScrollLock,
    Semicolon, Equals, Comma, Minus, Period, Slash, BackQuote, LeftBracket, Backslash, RightBracket, Quote,
};
inline constexpr int KKeyCount = 93;

// Where a key lies on a US keyboard, a second key that also counts (either Alt), and for the
// letters the letter itself: those follow the keyboard layout, so Z is the key labelled Z.
struct KKeyMapping {
    platform::Scancode scancode = platform::Scancode::Unknown;
    platform::Scancode alternative = platform::Scancode::Unknown;
    char letter = 0;
};

// The mapping of a code; codes from 93 on map to nothing.
KKeyMapping KKeyMappingOf(KKey key);
// The key's US position (for setting headless input); Unknown for codes from 93 on.
platform::Scancode KKeyScancode(KKey key);

// The key's name as players read it and the controls file stores it ("Left Shift", "Z",
// "Keypad 5"), in the main font's characters; empty for codes from 93 on.
const char* KKeyName(KKey key);
// The code of a name, letter case ignored; false for a name no key has.
bool KKeyFromName(std::string_view name, KKey& key);
