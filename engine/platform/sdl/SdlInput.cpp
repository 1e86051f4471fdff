/*
 * Answers the game's input queries from SDL. Mouse state is gathered in OnEvent, which the window
 * calls as its listener, and Mouse later maps the stored position through the letterbox; keys and
 * sticks are read from SDL when asked for. The joystick subsystem starts at the first query that
 * needs it, and a stick must be opened before Joystick gives anything but an empty state.
 * Controllers and plain joysticks end up in the same JoystickState form.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include "platform/Letterbox.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

// IsKeyDown and ScancodeOfLetter cast between Scancode and SDL's numbers directly, so the two
// numberings must agree. These check sample values and the total.
static_assert(static_cast<int>(Scancode::Apostrophe) == SDL_SCANCODE_APOSTROPHE);
static_assert(static_cast<int>(Scancode::Keypad0) == SDL_SCANCODE_KP_0);
static_assert(static_cast<int>(Scancode::Clear) == SDL_SCANCODE_CLEAR);
static_assert(static_cast<int>(Scancode::RightGui) == SDL_SCANCODE_RGUI);
static_assert(ScancodeCount == SDL_NUM_SCANCODES);

namespace {

constexpr uint16_t AxisMin = 0;
constexpr uint16_t AxisMax = 65535;

uint16_t AxisToUnsigned(Sint16 value)
{
    // Moves the signed range to start at zero: -32768 becomes 0, 0 becomes 32768 and 32767 becomes
    // 65535.
    return static_cast<uint16_t>(static_cast<int>(value) + 32768);
}

// In the order of PadButton: face buttons first, so buttons 1..4 are A, B, X, Y on any known pad.
constexpr SDL_GameControllerButton ControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE,
};

JoystickState ReadController(SDL_GameController* pad)
{
    JoystickState state;
    state.x = AxisToUnsigned(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    state.y = AxisToUnsigned(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    // A held pad direction overrides the analogue stick with a full deflection. Should opposite
    // directions both read as held, the later test wins: right over left, down over up.
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT))
        state.x = AxisMin;
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
        state.x = AxisMax;
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP))
        state.y = AxisMin;
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN))
        state.y = AxisMax;
    state.standardLayout = true;
    int bit = 0;
    for (SDL_GameControllerButton button : ControllerButtons) {
        if (SDL_GameControllerGetButton(pad, button))
            state.buttons |= 1u << bit;
        // Advances for released buttons too, so each bit keeps its place in the table: Start, the
        // eighth entry, is 1u << 7 = 128.
        ++bit;
    }
    return state;
}

JoystickState ReadJoystick(SDL_Joystick* stick)
{
    JoystickState state;
    // With fewer than two axes, x and y keep JoystickState's defaults unless the hat sets them
    // below.
    if (SDL_JoystickNumAxes(stick) >= 2) {
        state.x = AxisToUnsigned(SDL_JoystickGetAxis(stick, 0));
        state.y = AxisToUnsigned(SDL_JoystickGetAxis(stick, 1));
    }
    if (SDL_JoystickNumHats(stick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(stick, 0);
        if (hat & SDL_HAT_LEFT)
            state.x = AxisMin;
        if (hat & SDL_HAT_RIGHT)
            state.x = AxisMax;
        if (hat & SDL_HAT_UP)
            state.y = AxisMin;
        if (hat & SDL_HAT_DOWN)
            state.y = AxisMax;
    }
    // Shifting 1u by 32 or more is undefined, so buttons past the 32nd are dropped.
    const int buttons = std::min(SDL_JoystickNumButtons(stick), 32);
    for (int i = 0; i < buttons; ++i)
        if (SDL_JoystickGetButton(stick, i))
            state.buttons |= 1u << i;
    return state;
}

Letterbox WindowBox(const SdlWindow& window)
{
    int width = 0;
    int height = 0;
    // Measured on every call, so a resized window is mapped correctly at once. This size is in
    // window points, the same units as the mouse events.
    SDL_GetWindowSize(window.Handle(), &width, &height);
    return FitLetterbox(window.GameWidth(), window.GameHeight(), width, height);
}

}  // namespace

// Keeps the table and PadButton the same length; a button added to only one of them stops the
// build.
static_assert(std::size(ControllerButtons) == static_cast<size_t>(PadButton::Guide) + 1);

SdlInput::SdlInput(SdlWindow& gameWindow) : window(gameWindow)
{
    window.SetEventListener(this);
}

SdlInput::~SdlInput()
{
    // Detached first, so no event reaches a half-destroyed object. The sticks are closed before
    // their subsystem quits.
    window.SetEventListener(nullptr);
    Capture(false);
    for (int i = 0; i < MaxJoysticks; ++i)
        CloseJoystick(i);
    if (joysticksStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::IsOurs(Uint32 windowId) const
{
    return window.Handle() && windowId == SDL_GetWindowID(window.Handle());
}

// Held, the button keeps the pointer reported to this window wherever it goes, so a drag that
// leaves the window goes on (and reads beyond the edges).
void SdlInput::Capture(bool on)
{
    // SDL is called only on a change, so repeated requests cost nothing.
    if (pointer.captured == on)
        return;
    pointer.captured = on;
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void SdlInput::OnEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (IsOurs(event.motion.windowID)) {
            pointer.x = event.motion.x;
            pointer.y = event.motion.y;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && IsOurs(event.button.windowID)) {
            // The button event carries its own position, so a click registers at the right place
            // even without a motion event before it.
            pointer.x = event.button.x;
            pointer.y = event.button.y;
            pointer.leftButton = event.type == SDL_MOUSEBUTTONDOWN;
            Capture(pointer.leftButton);
        }
        break;
    case SDL_WINDOWEVENT:
        // A button let go while another window had the focus is never reported to this one.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && IsOurs(event.window.windowID)) {
            pointer.leftButton = false;
            Capture(false);
        }
        break;
    default: break;
    }
}

bool SdlInput::IsKeyDown(Scancode key)
{
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    const int code = static_cast<int>(key);
    // Code 0 is SDL's unknown key and never counts as down; the upper bound keeps the read inside
    // SDL's array.
    return code > 0 && code < count && keys[code];
}

Scancode SdlInput::ScancodeOfLetter(char letter)
{
    if (letter < 'a' || letter > 'z')
        return Scancode::Unknown;
    // SDL's keycodes for letters are their lowercase ASCII values. The result follows the keyboard
    // layout: on a French one, 'a' gives the key that is Q on a US board.
    return static_cast<Scancode>(SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(letter)));
}

MouseState SdlInput::Mouse()
{
    MouseState mouse;
    SDL_Window* handle = window.Handle();
    if (!handle)
        return mouse;
    int x = pointer.x;
    int y = pointer.y;
    mouse.leftButton = pointer.leftButton;
    // While captured, the stored position stays in use even outside the window, since the events
    // still report it.
    if (!pointer.captured && SDL_GetMouseFocus() != handle) {
        // Outside the window and not dragging: only the desktop knows where the pointer is.
        int screenX = 0;
        int screenY = 0;
        const Uint32 buttons = SDL_GetGlobalMouseState(&screenX, &screenY);
        int windowX = 0;
        int windowY = 0;
        SDL_GetWindowPosition(handle, &windowX, &windowY);
        // Desktop to window coordinates, negative to the left of or above the window: pointer at
        // 500 with the window at 600 gives -100.
        x = screenX - windowX;
        y = screenY - windowY;
        mouse.leftButton = (buttons & SDL_BUTTON_LMASK) != 0;
    }
    OuterToGame(WindowBox(window), window.GameWidth(), window.GameHeight(), x, y, mouse.x, mouse.y);
    return mouse;
}

void SdlInput::SetMousePosition(int x, int y)
{
    if (!window.Handle())
        return;
    int windowX = 0;
    int windowY = 0;
    GameToOuter(WindowBox(window), window.GameWidth(), window.GameHeight(), x, y, windowX, windowY);
    SDL_WarpMouseInWindow(window.Handle(), windowX, windowY);
    // The window hears of the warp only with the next events; the game reads it back at once.
    pointer.x = windowX;
    pointer.y = windowY;
}

void SdlInput::ShowCursor(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlInput::StartJoysticks()
{
    // A failed start leaves the flag unset, so the next call tries again. The flag also tells the
    // destructor whether there is a subsystem to quit.
    if (!joysticksStarted && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        joysticksStarted = true;
    return joysticksStarted;
}

bool SdlInput::OpenJoystick(int index)
{
    // Frees whatever the slot held, so reopening does not leak a handle. CloseJoystick checks the
    // range itself, so a bad index is harmless here.
    CloseJoystick(index);
    if (index < 0 || index >= MaxJoysticks || !IsJoystickPlugged(index))
        return false;
    Stick& stick = sticks[index];
    if (SDL_IsGameController(index))
        stick.controller = SDL_GameControllerOpen(index);
    // Reached for sticks without a controller mapping and for controllers that failed to open, so
    // a slot holds at most one of the two handles.
    if (!stick.controller)
        stick.joystick = SDL_JoystickOpen(index);
    return stick.controller || stick.joystick;
}

void SdlInput::CloseJoystick(int index)
{
    if (index < 0 || index >= MaxJoysticks)
        return;
    Stick& stick = sticks[index];
    if (stick.controller)
        SDL_GameControllerClose(stick.controller);
    if (stick.joystick)
        SDL_JoystickClose(stick.joystick);
    // Nulls both handles, so closing the slot again does nothing.
    stick = {};
}

bool SdlInput::IsJoystickPlugged(int index)
{
    // The order matters: StartJoysticks must succeed before SDL can count devices, and a negative
    // index does not start it.
    return index >= 0 && StartJoysticks() && index < SDL_NumJoysticks();
}

bool SdlInput::IsJoystickAttached(int index)
{
    if (index < 0 || index >= MaxJoysticks)
        return false;
    // Asks the opened handle, not the device list, so a slot that was never opened reports false
    // even with a stick plugged in.
    const Stick& stick = sticks[index];
    if (stick.controller)
        return SDL_GameControllerGetAttached(stick.controller) == SDL_TRUE;
    return stick.joystick && SDL_JoystickGetAttached(stick.joystick) == SDL_TRUE;
}

JoystickState SdlInput::Joystick(int index)
{
    if (index < 0 || index >= MaxJoysticks)
        return {};
    const Stick& stick = sticks[index];
    if (!IsJoystickAttached(index))
        return {};  // pulled out: nothing stays held
    SDL_JoystickUpdate();  // the state of this moment, not of the last event pump
    return stick.controller ? ReadController(stick.controller) : ReadJoystick(stick.joystick);
}

}  // namespace platform::sdl
