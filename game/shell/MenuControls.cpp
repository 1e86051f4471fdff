/*
 * Answers questions about the controls for the menu screens and draws the two things that show
 * where the player is, the pointer and the highlight frame. The confirm tests report what is held
 * at this moment, on every frame, so a screen that wants one action per press adds a PressEdge or
 * waits with WaitWhile for the release.
 */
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
constexpr uint32_t PlainConfirmButtons = 1 | 2;

}  // namespace

bool IsGamepadConfirmDown()
{
    if (!shellGlobals.UseGamepad)
        return false;
    if (KControls::JoyHasStandardLayout(0))
        return KControls::JoyButton(0, PadButtonMask(KPadButton::A) | PadButtonMask(KPadButton::Start));
    return KControls::JoyButton(0, PlainConfirmButtons);
}

bool IsGamepadBackDown()
{
    return shellGlobals.UseGamepad && KControls::JoyHasStandardLayout(0) &&
           KControls::JoyButton(0, PadButtonMask(KPadButton::B));
}

void DrawMouseCursor()
{
    KGraphic* pointer = shellGlobals.MouseCursorPicture;
    // Without a picture the desktop's pointer is neither hidden nor shown, but left as it is.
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

void DrawHighlightFrame(int x1, int y1, int x2, int y2)
{
    constexpr float Thickness = 3.0f;
    const float left = static_cast<float>(x1);
    const float top = static_cast<float>(y1);
    const float right = static_cast<float>(x2);
    const float bottom = static_cast<float>(y2);
    const float r = 1.0f, g = 0.7f, b = 0.1f, a = 1.0f;  // solid: a faded one would add to the white page
    KGraphic::DrawRect(left, top, right, top + Thickness, r, g, b, a);
    KGraphic::DrawRect(left, bottom - Thickness, right, bottom, r, g, b, a);
    // The side bars fit between the top and bottom ones, so no pixel is drawn twice: for y 432 to
    // 518 they run from 435 to 515. The box must be at least 6 pixels each way.
    KGraphic::DrawRect(left, top + Thickness, left + Thickness, bottom - Thickness, r, g, b, a);
    KGraphic::DrawRect(right - Thickness, top + Thickness, right, bottom - Thickness, r, g, b, a);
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
    // Return is left out; a caller that has to notice it as well tests it separately, as the
    // options page does.
    return KControls::IsMouseButtonDown() || KControls::IsKeyDown(KKey::Space) || KControls::IsKeyDown(KKey::Z) ||
           KControls::IsKeyDown(KKey::LeftControl) || IsGamepadConfirmDown();
}

void WaitWhile(const std::function<bool()>& condition)
{
    // Pumping first lets the condition see current input on its first test. Closing the window
    // ends the wait with the condition possibly still true, so callers check IsQuitRequested
    // themselves.
    KDisplay::PumpMessage();
    while (condition() && !KDisplay::IsQuitRequested()) {
        platform::Current().window->WaitForEvent(WaitSliceMs);
        KDisplay::PumpMessage();
    }
}
