/*
 * Holds keyboard, mouse and joystick state that a driver sets and the program reads back through
 * the Input interface. Nothing changes between calls by itself: a key stays down until it is set
 * up or all keys are released. Keys and joystick indices are range-checked, so bad ones read as up
 * or absent and writes to them are dropped.
 */
#include "platform/headless/ScriptedInput.h"

namespace platform::headless {

static bool IsValid(Scancode key)
{
    const int code = static_cast<int>(key);
    // Code 0 is refused along with negative ones, and the upper bound keeps the value a valid
    // index into keys.
    return code > 0 && code < ScancodeCount;
}

bool ScriptedInput::IsKeyDown(Scancode key)
{
    return IsValid(key) && keys[static_cast<int>(key)];
}

Scancode ScriptedInput::ScancodeOfLetter(char letter)
{
    if (letter < 'a' || letter > 'z')
        return Scancode::Unknown;
    // Relies on the letter scancodes being consecutive: 'c' gives A + 2.
    return Scancode::A + (letter - 'a');
}

void ScriptedInput::SetMousePosition(int x, int y)
{
    mouse.x = x;
    mouse.y = y;
}

ScriptedInput::Stick* ScriptedInput::Find(int index)
{
    if (index < 0 || index >= MaxJoysticks)
        return nullptr;
    return &sticks[index];
}

bool ScriptedInput::OpenJoystick(int index)
{
    Stick* stick = Find(index);
    if (!stick || !stick->plugged)
        return false;
    stick->open = true;
    return true;
}

void ScriptedInput::CloseJoystick(int index)
{
    if (Stick* stick = Find(index))
        stick->open = false;
}

JoystickState ScriptedInput::Joystick(int index)
{
    const Stick* stick = Find(index);
    // State set while the stick is closed is kept, but reads as the default until it is opened.
    return stick && stick->open ? stick->state : JoystickState{};
}

bool ScriptedInput::IsJoystickPlugged(int index)
{
    const Stick* stick = Find(index);
    return stick && stick->plugged;
}

void ScriptedInput::SetKey(Scancode key, bool down)
{
    if (IsValid(key))
        keys[static_cast<int>(key)] = down;
}

void ScriptedInput::SetMouse(int x, int y, bool leftButton)
{
    mouse = {x, y, leftButton};
}

void ScriptedInput::PlugJoystick(int index, bool plugged)
{
    if (Stick* stick = Find(index)) {
        stick->plugged = plugged;
        // Plugging back in does not reopen the stick; the program has to call OpenJoystick again.
        if (!plugged)
            stick->open = false;
    }
}

void ScriptedInput::SetJoystick(int index, const JoystickState& state)
{
    if (Stick* stick = Find(index))
        stick->state = state;
}

bool ScriptedInput::IsJoystickOpen(int index) const
{
    return index >= 0 && index < MaxJoysticks && sticks[index].open;
}

}  // namespace platform::headless
