// Checks of the Win32 backend that need Windows itself (run under Wine by scripts/test-windows).
//   win32_checks          the mouse comes out in game pixels through the window's letterbox, held
//                         by the window while its button is down; keys are let go with the focus;
//                         letters lie where the layout has them; the launcher's controls sit
//                         where its dialog units put them
//   win32_checks --keys   opens a window and reads the keys of every engine key code (but Clear,
//                         which Windows has on keypad 5) typed into it in code order, by the
//                         script or a person: each must land on the position the Linux build reads
// Prints "N passed, M failed".
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "input/KKey.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Input.h"
#include "platform/win32/Win32Window.h"
#include "shell/Launcher.h"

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
    Check(window.Open(request).result == platform::WindowResult::Ok, "the window opens with a GL context");
    CheckLetters(window, input);
    CheckMouse(window, input);
    platform::win32::Win32Dialogs dialogs(window);
    CheckLauncherLayout(dialogs);
    window.Close();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
