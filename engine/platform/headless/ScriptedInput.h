#pragma once

#include <array>

#include "platform/Input.h"

namespace platform::headless {

// Input that the test or the simulation runner sets before each frame.
class ScriptedInput : public Input {
public:
    static constexpr int MaxJoysticks = 16;

    bool IsKeyDown(Scancode key) override;
    Scancode ScancodeOfLetter(char letter) override;
    MouseState Mouse() override { return mouse; }
    void SetMousePosition(int x, int y) override;
    void ShowCursor(bool visible) override { cursorVisible = visible; }
    bool OpenJoystick(int index) override;
    void CloseJoystick(int index) override;
    JoystickState Joystick(int index) override;
    bool IsJoystickPlugged(int index) override;
    bool IsJoystickAttached(int index) override { return IsJoystickOpen(index); }

    void SetKey(Scancode key, bool down);
    void ReleaseAllKeys() { keys = {}; }
    void SetMouse(int x, int y, bool leftButton);
    bool IsCursorVisible() const { return cursorVisible; }
    // A joystick must be plugged in before the program can open it; pulling it out closes it.
    void PlugJoystick(int index, bool plugged);
    void SetJoystick(int index, const JoystickState& state);
    bool IsJoystickOpen(int index) const;

private:
    struct Stick {
        bool plugged = false;
        bool open = false;
        JoystickState state;
    };
    Stick* Find(int index);

    std::array<bool, ScancodeCount> keys{};
    MouseState mouse;
    bool cursorVisible = true;
    std::array<Stick, MaxJoysticks> sticks{};
};

}  // namespace platform::headless
