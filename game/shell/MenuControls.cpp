#include "shell/MenuControls.h"

#include "graphics/KDisplay.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "shell/ShellGlobals.h"

namespace {

// How long a wait sleeps between looks, as the engine's own key wait does.
constexpr uint32_t WaitSliceMs = 5;

// Joystick 0's first or second button, when the gamepad is on.
bool IsGamepadConfirmDown()
{
    return shellGlobals.UseGamepad && (KControls::JoyButton(0, 1) || KControls::JoyButton(0, 2));
}

}  // namespace

void DrawMouseCursor()
{
    KGraphic* pointer = shellGlobals.MouseCursorPicture;
    if (!pointer)
        return;
    const int x = KControls::GetMouseX();
    const int y = KControls::GetMouseY();
    if (x >= 0 && x <= 800 && y >= 0 && y <= 600) {
        KControls::HideMouse();
        pointer->BlitAlpha(0, 0, pointer->GetWidth(), pointer->GetHeight(), static_cast<int16_t>(x),
                           static_cast<int16_t>(y));
    } else {
        KControls::ShowMouse();
    }
}

bool IsConfirmKeyDown()
{
    return KControls::IsKeyDown(KKey::Space) || KControls::IsKeyDown(KKey::Return) ||
           KControls::IsKeyDown(KKey::Z) || KControls::IsKeyDown(KKey::LeftControl) || IsGamepadConfirmDown();
}

bool IsConfirmDown()
{
    return IsConfirmKeyDown() || KControls::IsMouseButtonDown();
}

bool IsPointerConfirmDown()
{
    return KControls::IsMouseButtonDown() || KControls::IsKeyDown(KKey::Space) || KControls::IsKeyDown(KKey::Z) ||
           KControls::IsKeyDown(KKey::LeftControl) || IsGamepadConfirmDown();
}

void WaitWhile(const std::function<bool()>& condition)
{
    KDisplay::PumpMessage();
    while (condition() && !KDisplay::IsQuitRequested()) {
        platform::Current().window->WaitForEvent(WaitSliceMs);
        KDisplay::PumpMessage();
    }
}
