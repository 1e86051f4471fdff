/*
 * Keeps the keyboard and mouse state that window messages report and reads joysticks on demand.
 * The window forwards messages to OnMessage, which updates the key table, the pointer position and
 * the button; the query methods answer from that state, converting the pointer between client and
 * game pixels. After each pump OnEventsPumped polls which joystick places are occupied. Opening a
 * joystick ties an index to its place, and Joystick then asks the device itself, through XInput
 * for the first four places and winmm for the later ones.
 */
#include "platform/win32/Win32Input.h"

#include <mmsystem.h>
#include <windowsx.h>
#include <xinput.h>

#include <algorithm>

#include "platform/Letterbox.h"

namespace platform::win32 {

namespace {

constexpr uint16_t AxisMin = 0;
constexpr uint16_t AxisMax = 65535;

// Scan codes of the PC keyboard (set 1) as the positions the engine numbers keys by. Windows
// reports NumLock as 0x45 with the extended flag, and Pause as 0x45 without.
constexpr uint8_t PlainKeys[0x59] = {
    0,   41,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  45,  46,  42,  43,   // 0x00: Esc, 1..0, - =, Bksp, Tab
    20,  26,  8,   21,  23,  28,  24,  12,  18,  19,  47,  48,  40,  224, 4,   22,   // 0x10: Q..P [ ] Return LCtrl A S
    7,   9,   10,  11,  13,  14,  15,  51,  52,  53,  225, 49,  29,  27,  6,   25,   // 0x20: D..L ; ' ` LShift \ Z X C V
    5,   17,  16,  54,  55,  56,  229, 85,  226, 44,  57,  58,  59,  60,  61,  62,   // 0x30: B N M , . / RShift Kp* LAlt Space Caps F1..F5
    63,  64,  65,  66,  67,  72,  71,  95,  96,  97,  86,  92,  93,  94,  87,  89,   // 0x40: F6..F10 Pause ScrollLock Kp7 8 9 - 4 5 6 + 1
    90,  91,  98,  99,  0,   0,   100, 68,  69,                                       // 0x50: Kp2 3 0 . , , NonUS\ F11 F12
};

// The extended flag separates keys that share a scan code: 0x48 with it is the Up arrow, while
// without it PlainKeys gives 96, the keypad 8.
Scancode ExtendedKey(unsigned scanCode)
{
    switch (scanCode) {
    case 0x1C: return static_cast<Scancode>(88);  // keypad Return
    case 0x1D: return Scancode::RightControl;
    case 0x35: return Scancode::KeypadDivide;
    case 0x38: return Scancode::RightAlt;
    case 0x45: return Scancode::NumLock;
    case 0x47: return static_cast<Scancode>(74);  // Home
    case 0x48: return Scancode::Up;
    case 0x49: return static_cast<Scancode>(75);  // Page Up
    case 0x4B: return Scancode::Left;
    case 0x4D: return Scancode::Right;
    case 0x4F: return static_cast<Scancode>(77);  // End
    case 0x50: return Scancode::Down;
    case 0x51: return static_cast<Scancode>(78);  // Page Down
    case 0x52: return static_cast<Scancode>(73);  // Insert
    case 0x53: return static_cast<Scancode>(76);  // Delete
    case 0x5B: return Scancode::LeftGui;
    case 0x5C: return Scancode::RightGui;
    default: return Scancode::Unknown;
    }
}

// In the order of PadButton; XInput keeps the Guide button to the system.
constexpr WORD PadButtons[] = {
    XINPUT_GAMEPAD_A,          XINPUT_GAMEPAD_B,         XINPUT_GAMEPAD_X,          XINPUT_GAMEPAD_Y,
    XINPUT_GAMEPAD_LEFT_SHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER, XINPUT_GAMEPAD_BACK, XINPUT_GAMEPAD_START,
    XINPUT_GAMEPAD_LEFT_THUMB, XINPUT_GAMEPAD_RIGHT_THUMB,
};
// PadState uses an entry's position as its bit number, so the ten entries must line up with the
// PadButton values before Guide; adding a button on one side only stops the build.
static_assert(std::size(PadButtons) == static_cast<size_t>(PadButton::Guide));

// A winmm axis from the joystick's own range onto 0..65535.
uint16_t Scaled(DWORD position, UINT low, UINT high)
{
    // A device that reports an empty or reversed range would cause a division by zero below, so
    // its position is passed on, merely capped.
    if (high <= low)
        return static_cast<uint16_t>(std::min<DWORD>(position, AxisMax));
    const DWORD clamped = std::clamp<DWORD>(position, low, high);
    // With a range of 100 to 300, position 150 gives 50 * 65535 / 200 = 16383. The product is
    // taken in 64 bits because a wide range would overflow 32.
    return static_cast<uint16_t>(static_cast<uint64_t>(clamped - low) * AxisMax / (high - low));
}

// Worked out anew at each call, so a resized window is mapped correctly without a separate notice.
Letterbox ClientBox(const Win32Window& window)
{
    int width = 0;
    int height = 0;
    window.GetDrawableSize(width, height);
    return FitLetterbox(window.GameWidth(), window.GameHeight(), width, height);
}

}  // namespace

// Places 0 to 3 are XInput slots and the rest are winmm ids, as many as the driver supports up to
// MaxSticks. The first poll happens here so that joysticks can be asked for before the first event
// pump.
Win32Input::Win32Input(Win32Window& gameWindow)
    : window(gameWindow), joysticksPlugged(XInputPads + static_cast<int>(std::min<UINT>(joyGetNumDevs(), MaxSticks)))
{
    window.SetListener(this);
    PollJoysticks();
}

Win32Input::~Win32Input()
{
    // The window keeps a plain pointer to its listener and would call into a destroyed object if
    // it were not cleared.
    window.SetListener(nullptr);
}

JoystickState Win32Input::PadState(const XINPUT_GAMEPAD& pad)
{
    JoystickState state;
    // Moves the signed range onto 0..65535: -32768 becomes 0, the centre 32768 and 32767 becomes
    // 65535.
    state.x = static_cast<uint16_t>(pad.sThumbLX + 32768);
    state.y = static_cast<uint16_t>(32767 - pad.sThumbLY);  // the pad's up is positive
    // The d-pad is applied after the stick, so a pressed direction overrides the stick on that
    // axis.
    if (pad.wButtons & XINPUT_GAMEPAD_DPAD_LEFT)
        state.x = AxisMin;
    if (pad.wButtons & XINPUT_GAMEPAD_DPAD_RIGHT)
        state.x = AxisMax;
    if (pad.wButtons & XINPUT_GAMEPAD_DPAD_UP)
        state.y = AxisMin;
    if (pad.wButtons & XINPUT_GAMEPAD_DPAD_DOWN)
        state.y = AxisMax;
    state.standardLayout = true;
    int bit = 0;
    // Bit numbers follow the table, not XInput's masks: A sets bit 0 and Start bit 7.
    for (WORD button : PadButtons) {
        if (pad.wButtons & button)
            state.buttons |= 1u << bit;
        ++bit;
    }
    return state;
}

JoystickState Win32Input::StickState(const JOYINFOEX& stick, const JOYCAPSA& caps)
{
    JoystickState state;
    state.x = Scaled(stick.dwXpos, caps.wXmin, caps.wXmax);
    state.y = Scaled(stick.dwYpos, caps.wYmin, caps.wYmax);
    state.buttons = static_cast<uint32_t>(stick.dwButtons);
    // An angle of 4500 gives right and up, 9000 only right, 18000 only down, and 31500 left and
    // up. The strict comparisons leave the other axis to the stick when the hat points straight
    // along one.
    if (stick.dwPOV != JOY_POVCENTERED) {  // hundredths of a degree, clockwise from up
        const DWORD angle = stick.dwPOV;  // diagonals count as both sides
        if (angle > 18000)
            state.x = AxisMin;
        if (angle > 0 && angle < 18000)
            state.x = AxisMax;
        if (angle < 9000 || angle > 27000)
            state.y = AxisMin;
        if (angle > 9000 && angle < 27000)
            state.y = AxisMax;
    }
    return state;
}

// Codes past the end of the table are Unknown. Its empty entries come out as 0, which IsKeyDown
// does not report as held.
Scancode Win32Input::FromScanCode(unsigned scanCode, bool extended)
{
    if (extended)
        return ExtendedKey(scanCode);
    return scanCode < std::size(PlainKeys) ? static_cast<Scancode>(PlainKeys[scanCode]) : Scancode::Unknown;
}

void Win32Input::ReleaseEverything()
{
    keys.fill(false);
    leftButton = false;
}

void Win32Input::OnMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        // Bits 16 to 23 of lParam hold the scan code and bit 24 the extended flag: 0x01480001
        // gives 0x48, extended, which is Up.
        const Scancode key = FromScanCode((lParam >> 16) & 0xFF, (lParam >> 24) & 1);
        if (key != Scancode::Unknown)
            keys[static_cast<int>(key)] = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        break;
    }
    case WM_MOUSEMOVE:
        clientX = GET_X_LPARAM(lParam);
        clientY = GET_Y_LPARAM(lParam);
        // Taking the button from the message's own flags also corrects the state if a release was
        // missed.
        leftButton = (wParam & MK_LBUTTON) != 0;
        break;
    case WM_LBUTTONDOWN:
        // With the capture held, moves and the release arrive even outside the window; the
        // coordinates may then be negative, which the signed GET_X_LPARAM and GET_Y_LPARAM
        // preserve.
        SetCapture(handle);
        clientX = GET_X_LPARAM(lParam);
        clientY = GET_Y_LPARAM(lParam);
        leftButton = true;
        break;
    case WM_LBUTTONUP:
        clientX = GET_X_LPARAM(lParam);
        clientY = GET_Y_LPARAM(lParam);
        leftButton = false;
        ReleaseCapture();
        break;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. If it is another one, the release will not
        // arrive here, so the button is let go now.
        leftButton = leftButton && reinterpret_cast<HWND>(lParam) == handle;
        break;
    case WM_KILLFOCUS:  // the releases go to another window
        ReleaseEverything();
        break;
    case WM_DEVICECHANGE:  // sent to every top-level window when devices come or go
        // Only noted here; the next PollJoysticks passes the flag on and clears it.
        devicesChanged = true;
        break;
    default: break;
    }
}

void Win32Input::OnEventsPumped()
{
    PollJoysticks();
}

bool Win32Input::IsKeyDown(Scancode key)
{
    const int code = static_cast<int>(key);
    return code > 0 && code < ScancodeCount && keys[code];
}

// Finds where the current keyboard layout puts a letter: on a French layout 'a' has scan code
// 0x10, which maps to position 20, the place of Q on a US keyboard. Characters other than
// lower-case a to z, and letters the layout cannot type, give Unknown.
Scancode Win32Input::ScancodeOfLetter(char letter)
{
    if (letter < 'a' || letter > 'z')
        return Scancode::Unknown;
    const SHORT virtualKey = VkKeyScanA(letter);
    if (virtualKey == -1)
        return Scancode::Unknown;
    const UINT scanCode = MapVirtualKeyA(static_cast<UINT>(virtualKey & 0xFF), MAPVK_VK_TO_VSC);
    return FromScanCode(scanCode, false);
}

MouseState Win32Input::Mouse()
{
    MouseState mouse;
    mouse.leftButton = leftButton;
    // Without a window there is no client area to map through, so the position keeps MouseState's
    // defaults.
    if (window.Handle())
        OuterToGame(ClientBox(window), window.GameWidth(), window.GameHeight(), clientX, clientY, mouse.x, mouse.y);
    return mouse;
}

void Win32Input::SetMousePosition(int x, int y)
{
    if (!window.Handle())
        return;
    // Writes clientX and clientY at once, so Mouse answers with the new position before the
    // system's move message arrives.
    GameToOuter(ClientBox(window), window.GameWidth(), window.GameHeight(), x, y, clientX, clientY);
    POINT point{clientX, clientY};
    ClientToScreen(window.Handle(), &point);
    SetCursorPos(point.x, point.y);
}

void Win32Input::ShowCursor(bool visible)
{
    // The system keeps a count: raise or lower it until the cursor is as asked.
    if (visible)
        while (::ShowCursor(TRUE) < 0) {
        }
    else
        while (::ShowCursor(FALSE) >= 0) {
        }
}

// Tests a place by reading it: 0 to 3 ask XInput, and place 6, for example, asks winmm for
// joystick 2.
bool Win32Input::Answers(int place)
{
    if (place < XInputPads) {
        XINPUT_STATE pad{};
        return XInputGetState(static_cast<DWORD>(place), &pad) == ERROR_SUCCESS;
    }
    JOYINFOEX stick{};
    stick.dwSize = sizeof stick;
    stick.dwFlags = JOY_RETURNALL;
    return joyGetPosEx(static_cast<UINT>(place - XInputPads), &stick) == JOYERR_NOERROR;
}

void Win32Input::PollJoysticks()
{
    joysticksPlugged.Poll(GetTickCount64(), devicesChanged, [this](int place) { return Answers(place); });
    devicesChanged = false;
}

bool Win32Input::OpenJoystick(int index)
{
    // Closing first means that a failed open leaves the index closed rather than tied to its
    // former device.
    CloseJoystick(index);
    if (index < 0 || index >= MaxJoysticks || !IsJoystickPlugged(index))
        return false;
    Stick& stick = sticks[index];
    // The index counts plugged joysticks, while the place names the slot itself; keeping the place
    // ties later reads to that slot.
    stick.place = joysticksPlugged.PlaceOf(index);
    // Only winmm joysticks need their capabilities, for the axis ranges StickState scales by. If
    // they cannot be read, the entry is reset to place -1 and the open fails.
    if (stick.place >= XInputPads &&
        joyGetDevCapsA(static_cast<UINT_PTR>(stick.place - XInputPads), &stick.caps, sizeof stick.caps) != JOYERR_NOERROR)
        stick = {};
    return stick.place >= 0;
}

void Win32Input::CloseJoystick(int index)
{
    if (index >= 0 && index < MaxJoysticks)
        sticks[index] = {};
}

bool Win32Input::IsJoystickPlugged(int index)
{
    return index >= 0 && index < joysticksPlugged.Count();
}

bool Win32Input::IsJoystickAttached(int index)
{
    // Here the index selects an opened entry, and its stored place is checked; IsJoystickPlugged
    // instead compares the index with the number plugged now.
    return index >= 0 && index < MaxJoysticks && joysticksPlugged.IsPlugged(sticks[index].place);
}

// The state of this moment, not of the last pump.
JoystickState Win32Input::Joystick(int index)
{
    if (!IsJoystickAttached(index))
        return {};  // pulled out: nothing stays held
    const Stick& stick = sticks[index];
    if (stick.place < XInputPads) {
        XINPUT_STATE pad{};
        // The device can vanish between the last poll and this read; a failed read gives the same
        // empty state as a detached joystick.
        if (XInputGetState(static_cast<DWORD>(stick.place), &pad) != ERROR_SUCCESS)
            return {};
        return PadState(pad.Gamepad);
    }
    JOYINFOEX position{};
    position.dwSize = sizeof position;
    position.dwFlags = JOY_RETURNALL;
    if (joyGetPosEx(static_cast<UINT>(stick.place - XInputPads), &position) != JOYERR_NOERROR)
        return {};
    return StickState(position, stick.caps);
}

}  // namespace platform::win32
