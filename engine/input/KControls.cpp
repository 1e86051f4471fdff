/*
 * Answers keyboard, mouse and joystick questions from the platform's input device, keeping the key
 * table and the joystick flags in controlsState. Initialize fills the key table; until then KeyOf
 * falls back to the fixed mapping. A joystick is asked for with JoyCapture and given up with
 * JoyRelease, and in between UpdateJoysticks must be called repeatedly to notice unplugging and to
 * reopen it. Joystick reads give false while the joystick is not captured.
 */
#include "input/KControls.h"

#include "graphics/KDisplay.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "platform/Window.h"

using platform::Scancode;

ControlsState controlsState;

namespace {

// How long a key wait sleeps between looks, so it does not burn a core.
constexpr uint32_t KeyWaitSliceMs = 5;

platform::Input& Device()
{
    return *platform::Current().input;
}

bool IsValidJoystick(int n)
{
    return n >= 0 && n < KControls::MaxJoysticks;
}

bool IsCaptured(int n)
{
    return IsValidJoystick(n) && controlsState.joystickCaptured[n];
}

Scancode KeyOf(int code)
{
    if (controlsState.initialised)
        return controlsState.keys[code];
    return KKeyMappingOf(static_cast<KKey>(code)).scancode;
}

}  // namespace

void KControls::Initialize()
{
    platform::Input& input = Device();
    for (int code = 0; code < KKeyCount; ++code) {
        const KKeyMapping mapping = KKeyMappingOf(static_cast<KKey>(code));
        Scancode key = mapping.scancode;
        // A letter key follows the keyboard layout when the device can place the letter; otherwise
        // it keeps the mapping's own scancode.
        if (mapping.letter) {
            const Scancode inLayout = input.ScancodeOfLetter(mapping.letter);
            if (inLayout != Scancode::Unknown)
                key = inLayout;
        }
        controlsState.keys[code] = key;
    }
    controlsState.initialised = true;
}

bool KControls::IsKeyDown(KKey key)
{
    const int code = static_cast<int>(key);
    if (code >= KKeyCount)
        return false;
    platform::Input& input = Device();
    // The alternative is tested as it stands, without the layout lookup done in Initialize.
    const Scancode alternative = KKeyMappingOf(key).alternative;
    return input.IsKeyDown(KeyOf(code)) || (alternative != Scancode::Unknown && input.IsKeyDown(alternative));
}

void KControls::WaitKeyReleased(KKey key)
{
    platform::Window& window = *platform::Current().window;
    KDisplay::PumpMessage();
    // A quit request ends the wait even while the key is held, so a stuck key cannot block
    // closing.
    while (IsKeyDown(key) && !KDisplay::IsQuitRequested()) {
        window.WaitForEvent(KeyWaitSliceMs);
        KDisplay::PumpMessage();
    }
}

int32_t KControls::GetMouseX()
{
    return Device().Mouse().x;
}

int32_t KControls::GetMouseY()
{
    return Device().Mouse().y;
}

bool KControls::IsMouseButtonDown()
{
    return Device().Mouse().leftButton;
}

void KControls::SetMousePos(int32_t x, int32_t y)
{
    Device().SetMousePosition(x, y);
}

void KControls::ShowMouse()
{
    Device().ShowCursor(true);
}

void KControls::HideMouse()
{
    Device().ShowCursor(false);
}

bool KControls::JoyCapture(int n)
{
    // Releasing first closes a joystick that is already open and drops an old unplugged notice.
    JoyRelease(n);
    if (!IsValidJoystick(n))
        return false;
    // Stays set when opening fails, so UpdateJoysticks can open the joystick once it is plugged
    // in.
    controlsState.joystickWanted[n] = true;
    controlsState.joystickCaptured[n] = Device().OpenJoystick(n);
    return controlsState.joystickCaptured[n];
}

void KControls::JoyRelease(int n)
{
    if (!IsValidJoystick(n))
        return;
    if (controlsState.joystickCaptured[n])
        Device().CloseJoystick(n);
    controlsState.joystickCaptured[n] = false;
    controlsState.joystickWanted[n] = false;
    controlsState.joystickUnplugged[n] = false;
}

void KControls::UpdateJoysticks()
{
    for (int n = 0; n < MaxJoysticks; ++n) {
        if (!controlsState.joystickWanted[n])
            continue;
        platform::Input& input = Device();
        if (controlsState.joystickCaptured[n] && !input.IsJoystickAttached(n)) {
            input.CloseJoystick(n);
            controlsState.joystickCaptured[n] = false;
            controlsState.joystickUnplugged[n] = true;
        }
        // Not an else: a joystick closed just above can be reopened in the same pass. A failed
        // open leaves it uncaptured, to be tried again on the next call.
        if (!controlsState.joystickCaptured[n] && input.IsJoystickPlugged(n))
            controlsState.joystickCaptured[n] = input.OpenJoystick(n);
    }
}

bool KControls::IsJoyCaptured(int n)
{
    return IsCaptured(n);
}

bool KControls::TakeJoyUnplugged(int n)
{
    if (!IsValidJoystick(n) || !controlsState.joystickUnplugged[n])
        return false;
    // Reading the notice clears it. It outlives a reconnection, so the caller still learns of an
    // unplugging after the joystick is back; several before one read count as one.
    controlsState.joystickUnplugged[n] = false;
    return true;
}

bool KControls::JoyHasStandardLayout(int n)
{
    return IsCaptured(n) && Device().Joystick(n).standardLayout;
}

bool KControls::JoyLeft(int n)
{
    return IsCaptured(n) && IsLowEnd(Device().Joystick(n).x);
}

bool KControls::JoyRight(int n)
{
    return IsCaptured(n) && IsHighEnd(Device().Joystick(n).x);
}

bool KControls::JoyUp(int n)
{
    return IsCaptured(n) && IsLowEnd(Device().Joystick(n).y);
}

bool KControls::JoyDown(int n)
{
    return IsCaptured(n) && IsHighEnd(Device().Joystick(n).y);
}

bool KControls::JoyButton(int n, uint32_t mask)
{
    // One matching bit is enough: mask 6 accepts bit value 2 or 4, and mask 0 gives false.
    return IsCaptured(n) && (Device().Joystick(n).buttons & mask) != 0;
}
