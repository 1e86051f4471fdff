#pragma once

#include <windows.h>

#include <array>

#include "platform/Input.h"
#include "platform/win32/Win32Window.h"

namespace platform::win32 {

// The keyboard and the mouse from the game window's messages: keys by their scan codes, the
// mouse in client pixels mapped to game pixels through the letterbox, held on to while its
// button is down so a drag out of the window still ends. Pads through XInput (the first four;
// face buttons as buttons 1-4, stick or d-pad as the directions), any other joystick through
// joyGetPosEx. Either answers again as soon as it is plugged back in.
class Win32Input : public Input, public WindowMessageListener {
public:
    static constexpr int MaxJoysticks = 16;

    explicit Win32Input(Win32Window& gameWindow);
    ~Win32Input() override;
    Win32Input(const Win32Input&) = delete;
    Win32Input& operator=(const Win32Input&) = delete;

    bool IsKeyDown(Scancode key) override;
    Scancode ScancodeOfLetter(char letter) override;
    MouseState Mouse() override;
    void SetMousePosition(int x, int y) override;
    void ShowCursor(bool visible) override;
    bool OpenJoystick(int index) override;
    void CloseJoystick(int index) override;
    JoystickState Joystick(int index) override;

    void OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // A key's position from the scan code of a key message (its lParam's bits 16 to 24).
    static Scancode FromScanCode(unsigned scanCode, bool extended);

private:
    void ReleaseEverything();

    Win32Window& window;
    std::array<bool, ScancodeCount> keys{};
    int clientX = 0;
    int clientY = 0;
    bool leftButton = false;
    std::array<bool, MaxJoysticks> opened{};
};

}  // namespace platform::win32
