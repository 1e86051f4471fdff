// Checks of the Win32 backend that need Windows itself (run under Wine by scripts/test-windows).
//   win32_checks          the window holds the frame and the renderer draws straight into it at
//                         the frame's size, off screen at any other, reading back the same; the
//                         mouse comes out in game pixels through the window's letterbox, held by
//                         the window while its button is down; keys are let go with the focus;
//                         letters lie where the layout has them; XInput pads read in the standard
//                         layout and winmm joysticks in the plain one, and what is plugged in
//                         opens, reads and stays attached; the launcher's controls sit where its
//                         dialog units put them
//   win32_checks --keys   opens a window and reads the keys of every engine key code (but Clear,
//                         which Windows has on keypad 5) typed into it in code order, by the
//                         script or a person: each must land on the position the Linux build reads
// Prints "N passed, M failed".
#include <windows.h>
#include <dbt.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "input/KKey.h"
#include "platform/gl/GlRenderer.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Input.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/WglProcAddress.h"
#include "shell/Launcher.h"

using platform::JoystickState;
using platform::PadButton;
using platform::Scancode;
using platform::win32::Win32Input;
using platform::win32::Win32Window;

namespace {

int passed = 0;
int failed = 0;

void Check(bool holds, const char* what, int detail = 0)
{
    if (holds) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("failed: %s (%d)\n", what, detail);
}

void CheckLetters(Win32Window& window, Win32Input& input)
{
    for (char letter = 'a'; letter <= 'z'; ++letter)
        Check(input.ScancodeOfLetter(letter) == Scancode::A + (letter - 'a'), "a letter lies where US keyboards have it",
              letter);
    input.OnMessage(window.Handle(), WM_KEYDOWN, VK_SPACE, 0x39 << 16);
    Check(input.IsKeyDown(Scancode::Space), "Space reads as held");
    input.OnMessage(window.Handle(), WM_KILLFOCUS, 0, 0);
    Check(!input.IsKeyDown(Scancode::Space), "losing the focus lets go of the keys");
}

// The position of each key pressed in the window, in order.
class KeyRecorder : public platform::win32::WindowMessageListener {
public:
    void OnMessage(HWND, UINT message, WPARAM, LPARAM lParam) override
    {
        const bool press = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        if (press && !(lParam & (1 << 30)) && count < MaxKeys)  // a press, not a repeat
            keys[count++] = Win32Input::FromScanCode((lParam >> 16) & 0xFF, (lParam >> 24) & 1);
    }

    static constexpr int MaxKeys = 2 * KKeyCount;
    Scancode keys[MaxKeys] = {};
    int count = 0;
};

// Wine presses a lock key of its own accord now and then, to keep its light in step with the X
// server's: such a press, where another key is due, is not the typist's.
bool IsLockKey(Scancode key)
{
    return key == Scancode::NumLock || key == Scancode::ScrollLock || key == static_cast<Scancode>(57);
}

int CheckTypedKeys()
{
    Win32Window window;
    KeyRecorder recorder;
    window.SetListener(&recorder);
    platform::WindowRequest request;
    request.title = "Quorvex keys";
    Check(window.Open(request).result == platform::WindowResult::Ok, "the window opens with a GL context");
    constexpr int Expected = KKeyCount - 1;
    const ULONGLONG until = GetTickCount64() + 60000;
    int matched = 0;
    int at = 0;
    for (int code = 0; code < KKeyCount; ++code) {
        const KKey key = static_cast<KKey>(code);
        if (key == KKey::Clear)
            continue;
        const KKeyMapping mapping = KKeyMappingOf(key);
        Scancode typed = Scancode::Unknown;
        while (typed == Scancode::Unknown) {
            while (at == recorder.count && matched < Expected && !window.PumpEvents() && GetTickCount64() < until)
                window.WaitForEvent(50);
            if (at == recorder.count)
                break;  // nothing more comes
            typed = recorder.keys[at++];
            if (IsLockKey(typed) && typed != mapping.scancode)
                typed = Scancode::Unknown;
        }
        Check(typed == mapping.scancode || typed == mapping.alternative, "a typed key lands on its position",
              code * 1000 + static_cast<int>(typed));
        ++matched;
    }
    window.Close();
    if (failed) {
        std::printf("typed:");
        for (int i = 0; i < recorder.count; ++i)
            std::printf(" %d", static_cast<int>(recorder.keys[i]));
        std::printf("\n");
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

void ResizeClient(Win32Window& window, int width, int height)
{
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLongA(window.Handle(), GWL_STYLE)), FALSE);
    SetWindowPos(window.Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
}

// One frame cleared to a colour, ended for the window's drawable and shown; the frame read back
// must be that colour everywhere.
bool FrameComesBack(Win32Window& window, platform::gl::GlRenderer& renderer, const platform::Color& color)
{
    renderer.Clear(color);
    int width = 0;
    int height = 0;
    window.GetDrawableSize(width, height);
    renderer.EndFrame(width, height);
    window.Present();
    std::vector<uint8_t> frame(800 * 600 * 4);
    if (!renderer.ReadPixels(frame.data()))
        return false;
    const int expected[3] = {static_cast<int>(color.r * 255 + 0.5f), static_cast<int>(color.g * 255 + 0.5f),
                             static_cast<int>(color.b * 255 + 0.5f)};
    for (size_t at = 0; at < frame.size(); at += 4)
        for (int channel = 0; channel < 3; ++channel)
            if (frame[at + channel] != expected[channel])
                return false;
    return true;
}

// Opened at the frame's size on Mesa's software GL behind Wine, the back buffer keeps its pixels
// across a swap, as on Linux.
void CheckFrameInWindow(Win32Window& window, const platform::WindowOpenResult& opened)
{
    Check(opened.windowHoldsFrame, "the window holds the frame (8-bit RGB, kept across a swap)");
    platform::gl::GlRenderer renderer(platform::win32::WglProcAddress);
    Check(renderer.Start(800, 600, opened.windowHoldsFrame), "the renderer starts on the window's context");
    Check(renderer.DrawsIntoWindow() == opened.windowHoldsFrame, "at the frame's size the frame goes into the window");
    Check(FrameComesBack(window, renderer, {0.2f, 0.4f, 0.6f, 1.0f}), "the frame drawn into the window reads back");
    ResizeClient(window, 1000, 600);
    Check(FrameComesBack(window, renderer, {0.6f, 0.2f, 0.4f, 1.0f}), "the frame that moved off screen reads back");
    Check(!renderer.DrawsIntoWindow(), "at another size the frame is drawn off screen");
    renderer.Stop();
    ResizeClient(window, 800, 600);
}

void CheckPadLayout()
{
    struct Case {
        WORD buttons;
        SHORT stickX, stickY;
        uint32_t bits;
        uint16_t x, y;
    };
    constexpr auto Bit = [](PadButton button) { return 1u << static_cast<int>(button); };
    const Case cases[] = {
        {XINPUT_GAMEPAD_A, 0, 0, Bit(PadButton::A), 32768, 32767},
        {XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_START, 0, 0, Bit(PadButton::B) | Bit(PadButton::Start), 32768, 32767},
        {XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_RIGHT_THUMB, 0, 0, Bit(PadButton::Back) | Bit(PadButton::RightStick),
         32768, 32767},
        {XINPUT_GAMEPAD_LEFT_SHOULDER | XINPUT_GAMEPAD_Y, 0, 0, Bit(PadButton::LeftShoulder) | Bit(PadButton::Y),
         32768, 32767},
        {0, 32767, 32767, 0, 65535, 0},    // stick right and up: the pad's up is the axis' low end
        {0, -32768, -32768, 0, 0, 65535},  // left and down
        {XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_DPAD_DOWN, 32767, 32767, 0, 0, 65535},  // the d-pad wins
        {XINPUT_GAMEPAD_DPAD_RIGHT | XINPUT_GAMEPAD_DPAD_UP, 0, 0, 0, 65535, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        XINPUT_GAMEPAD pad{};
        pad.wButtons = c.buttons;
        pad.sThumbLX = c.stickX;
        pad.sThumbLY = c.stickY;
        const JoystickState state = Win32Input::PadState(pad);
        Check(state.standardLayout && state.buttons == c.bits && state.x == c.x && state.y == c.y,
              "an XInput pad reads in the standard layout", index++);
    }
}

void CheckStickLayout()
{
    JOYCAPSA caps{};
    caps.wXmin = caps.wYmin = 0;
    caps.wXmax = caps.wYmax = 1000;  // a joystick's own range
    struct Case {
        DWORD x, y, pov, buttons;
        uint16_t gameX, gameY;
    };
    const Case cases[] = {
        {500, 500, JOY_POVCENTERED, 0x5, 32767, 32767},  // buttons as they are
        {1000, 0, JOY_POVCENTERED, 0, 65535, 0},
        {2000, 0, JOY_POVCENTERED, 0, 65535, 0},  // beyond its range: at the end
        {500, 500, 0, 0, 32767, 0},               // the hat up
        {500, 500, 9000, 0, 65535, 32767},        // right
        {500, 500, 13500, 0, 65535, 65535},       // down and right
        {500, 500, 27000, 0, 0, 32767},           // left
    };
    int index = 0;
    for (const Case& c : cases) {
        JOYINFOEX stick{};
        stick.dwXpos = c.x;
        stick.dwYpos = c.y;
        stick.dwPOV = c.pov;
        stick.dwButtons = c.buttons;
        const JoystickState state = Win32Input::StickState(stick, caps);
        Check(!state.standardLayout && state.buttons == c.buttons && state.x == c.gameX && state.y == c.gameY,
              "a winmm joystick reads in the plain layout", index++);
    }
}

double PumpMs(Win32Window& window)
{
    LARGE_INTEGER frequency{};
    LARGE_INTEGER before{};
    LARGE_INTEGER after{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    window.PumpEvents();
    QueryPerformanceCounter(&after);
    return static_cast<double>(after.QuadPart - before.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Whatever the machine has plugged in (under Wine here, nothing) opens, reads and stays
// attached; nothing else does. A device change makes the next pump look at every place again.
void CheckPlugging(Win32Window& window, Win32Input& input)
{
    int plugged = 0;
    for (int n = 0; n < Win32Input::MaxJoysticks; ++n) {
        const bool here = input.IsJoystickPlugged(n);
        plugged += here ? 1 : 0;
        Check(input.OpenJoystick(n) == here && input.IsJoystickAttached(n) == here, "a joystick opens if plugged in", n);
        const JoystickState state = input.Joystick(n);
        Check(here || (state.x == 32768 && state.y == 32768 && state.buttons == 0), "nothing plugged reads centred", n);
        input.CloseJoystick(n);
        Check(!input.IsJoystickAttached(n), "a closed joystick is not attached", n);
    }
    input.OnMessage(window.Handle(), WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
    const double scanMs = PumpMs(window);
    int again = 0;
    while (input.IsJoystickPlugged(again))
        ++again;
    Check(again == plugged, "a device change finds the same joysticks", again);
    std::printf("%d joysticks plugged in; a pump that asks every place took %.2f ms, one between scans %.2f ms\n",
                plugged, scanMs, PumpMs(window));
}

void MoveMouse(Win32Window& window, Win32Input& input, UINT message, int x, int y)
{
    input.OnMessage(window.Handle(), message, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

void CheckMouse(Win32Window& window, Win32Input& input)
{
    struct Case {
        int clientWidth, clientHeight, x, y, gameX, gameY;
    };
    const Case cases[] = {
        {800, 600, 123, 456, 123, 456},   // one to one
        {1200, 900, 601, 451, 400, 300},  // half as large again
        {1000, 600, 100, 0, 0, 0},        // bars left and right: the picture starts 100 pixels in
        {1000, 600, 50, 10, -50, 10},     // on the bar, left of the picture
        {800, 600, -20, -30, -20, -30},   // left of and above the window, while captured
    };
    for (const Case& c : cases) {
        ResizeClient(window, c.clientWidth, c.clientHeight);
        int width = 0;
        int height = 0;
        window.GetDrawableSize(width, height);
        Check(width == c.clientWidth && height == c.clientHeight, "the client area takes the size asked", width);
        MoveMouse(window, input, WM_MOUSEMOVE, c.x, c.y);
        const platform::MouseState mouse = input.Mouse();
        Check(mouse.x == c.gameX && mouse.y == c.gameY, "the mouse in game pixels", mouse.x * 10000 + mouse.y);
    }
    MoveMouse(window, input, WM_LBUTTONDOWN, 10, 10);
    Check(input.Mouse().leftButton && GetCapture() == window.Handle(), "a held button holds the mouse to the window");
    MoveMouse(window, input, WM_LBUTTONUP, 10, 10);
    Check(!input.Mouse().leftButton && GetCapture() != window.Handle(), "the released button lets the mouse go");
}

// The launcher as the game shows it, checked from inside its initialisation, then closed.
void CheckLauncherLayout(platform::win32::Win32Dialogs& dialogs)
{
    const std::span<const platform::DialogControl> controls = launcher::Controls();
    platform::DialogTemplate layout;
    layout.caption = "Welcome to Quorvex !";
    layout.width = 240;
    layout.height = 114;
    layout.extraHeightPixels = 41;
    layout.controls = controls;
    layout.defaultCommand = launcher::PlayButton;
    const int result = dialogs.RunModalDialog(layout, [&](platform::DialogState&, int command) {
        if (command != platform::dialog_command::Init)
            return platform::DialogStaysOpen;
        HWND dialog = FindWindowA("#32770", layout.caption);
        RECT client{};
        GetClientRect(dialog, &client);
        RECT expected{0, 0, layout.width, layout.height};
        MapDialogRect(dialog, &expected);
        Check(client.right == expected.right && client.bottom == expected.bottom + layout.extraHeightPixels,
              "the launcher's client area is its dialog units and the pixels below", client.bottom);
        for (const platform::DialogControl& control : controls) {
            if (control.kind == platform::DialogControlKind::Label || control.kind == platform::DialogControlKind::Picture)
                continue;  // only buttons and boxes have ids to find them by
            // The dialog manager converts a control's place and its size each on its own.
            RECT place{control.x, control.y, control.width, control.height};
            MapDialogRect(dialog, &place);
            place.right += place.left;
            place.bottom += place.top;
            RECT shown{};
            GetWindowRect(GetDlgItem(dialog, control.id), &shown);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&shown), 2);
            Check(shown.left == place.left && shown.top == place.top && shown.right == place.right &&
                      shown.bottom == place.bottom,
                  "a control sits where its dialog units put it", control.id);
        }
        Check(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)) == launcher::PlayButton, "Play is the default button");
        Check((GetWindowLongA(dialog, GWL_STYLE) & WS_SYSMENU) == 0, "the launcher has no system menu, no close box");
        return 7;
    });
    Check(result == 7, "the dialog ends with the procedure's code", result);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--keys") == 0)
        return CheckTypedKeys();
    Win32Window window;
    Win32Input input(window);
    platform::WindowRequest request;
    request.title = "Quorvex checks";
    const platform::WindowOpenResult opened = window.Open(request);
    Check(opened.result == platform::WindowResult::Ok, "the window opens with a GL context");
    CheckFrameInWindow(window, opened);
    CheckLetters(window, input);
    CheckMouse(window, input);
    CheckPadLayout();
    CheckStickLayout();
    CheckPlugging(window, input);
    platform::win32::Win32Dialogs dialogs(window);
    CheckLauncherLayout(dialogs);
    window.Close();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
