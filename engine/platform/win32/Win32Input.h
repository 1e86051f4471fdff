#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <xinput.h>

#include <array>

#include "platform/Input.h"
#include "platform/PolledJoysticks.h"
#include "platform/win32/Win32Window.h"

namespace platform::win32 {

// The keyboard and the mouse from the game window's messages: keys by their scan codes, the
// mouse in client pixels mapped to game pixels through the letterbox, held on to while its
// button is down so a drag out of the window still ends. Joysticks are XInput's four pads, with
// the standard layout, then winmm's joysticks through joyGetPosEx, with their own buttons, axes
// and hat; both are polled at every event pump for their plugging (PolledJoysticks). An XInput
// pad also shows among winmm's joysticks, at a later number.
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
    bool IsJoystickPlugged(int index) override;
    bool IsJoystickAttached(int index) override;

    void OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnEventsPumped() override;

    // A key's position from the scan code of a key message (its lParam's bits 16 to 24).
    static Scancode FromScanCode(unsigned scanCode, bool extended);
    // An XInput pad's state in the standard layout, its d-pad folded into the stick's ends.
    static JoystickState PadState(const XINPUT_GAMEPAD& pad);
    // A winmm joystick's state: its axes from their own range, its buttons, its hat folded in.
    static JoystickState StickState(const JOYINFOEX& stick, const JOYCAPSA& caps);

private:
    static constexpr int XInputPads = 4;
    static constexpr int MaxSticks = PolledJoysticks::MaxPlaces - XInputPads;

    // An opened joystick: its place (an XInput slot, then winmm's ids), or -1.
    struct Stick {
        int place = -1;
        JOYCAPSA caps{};
    };

    void ReleaseEverything();
    static bool Answers(int place);
    void PollJoysticks();

    Win32Window& window;
    std::array<bool, ScancodeCount> keys{};
    int clientX = 0;
    int clientY = 0;
    bool leftButton = false;
    PolledJoysticks joysticksPlugged;
    bool devicesChanged = false;
    std::array<Stick, MaxJoysticks> sticks{};
};

}  // namespace platform::win32
