#pragma once

#include <cstdint>

namespace platform {

// Physical key positions, numbered as USB HID usages (the numbering SDL's scancodes use).
enum class Scancode : uint16_t {
    Unknown = 0,
    A = 4,  // letters run on to Z = 29
    Digit1 = 30,  // digits 1..9, then 0 = 39
    Digit0 = 39,
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    Minus = 45,
    Equals = 46,
    LeftBracket = 47,
    RightBracket = 48,
    Backslash = 49,
    Semicolon = 51,
    Apostrophe = 52,
    Grave = 53,
    Comma = 54,
    Period = 55,
    Slash = 56,
    F1 = 58,  // F1..F12 run on to 69
    ScrollLock = 71,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
    NumLock = 83,
    KeypadDivide = 84,
    KeypadMultiply = 85,
    KeypadMinus = 86,
    KeypadPlus = 87,
    Keypad1 = 89,  // keypad 1..9, then keypad 0 = 98
    Keypad0 = 98,
    KeypadPeriod = 99,
    Clear = 156,
    LeftControl = 224,
    LeftShift = 225,
    LeftAlt = 226,
    LeftGui = 227,
    RightControl = 228,
    RightShift = 229,
    RightAlt = 230,
    RightGui = 231,
};
inline constexpr int ScancodeCount = 512;

inline constexpr Scancode operator+(Scancode base, int offset)
{
    return static_cast<Scancode>(static_cast<int>(base) + offset);
}

// The buttons of a pad with the standard layout (one the game-controller mapping knows), in the
// order of their bits in JoystickState::buttons.
enum class PadButton : uint8_t {
    A, B, X, Y,
    LeftShoulder, RightShoulder,
    Back, Start,
    LeftStick, RightStick,
    Guide,
};

// One joystick's basic position: axes on 0..65535 with the centre at 32768, button i in bit i.
// A pad with the standard layout reports its buttons as PadButton bits and folds its d-pad into
// the axes' ends (its left stick is the axes).
struct JoystickState {
    uint16_t x = 32768;
    uint16_t y = 32768;
    uint32_t buttons = 0;
    bool standardLayout = false;
};

// The mouse in game pixels of the 800 x 600 screen (negative or beyond it outside the window).
struct MouseState {
    int x = 0;
    int y = 0;
    bool leftButton = false;
};

// Polled input: every call answers for the moment it is asked, as of the last event pump. The
// pointer is where the game window last saw it (while the left button is held the window keeps
// it even outside), so warps and absolute moves count as well as a mouse's motion.
class Input {
public:
    virtual ~Input() = default;
    virtual bool IsKeyDown(Scancode key) = 0;
    // Where the key that types this lower-case letter lies in the current keyboard layout.
    virtual Scancode ScancodeOfLetter(char letter) = 0;
    virtual MouseState Mouse() = 0;
    virtual void SetMousePosition(int x, int y) = 0;
    virtual void ShowCursor(bool visible) = 0;
    virtual bool OpenJoystick(int index) = 0;
    virtual void CloseJoystick(int index) = 0;
    virtual JoystickState Joystick(int index) = 0;
    // A joystick is plugged in at this index, opened or not (pads plugged in after start count
    // from the next event pump on).
    virtual bool IsJoystickPlugged(int index) = 0;
    // The joystick opened at this index is still plugged in.
    virtual bool IsJoystickAttached(int index) = 0;
};

}  // namespace platform
