#include "shell/DriverCheck.h"

#include <memory>

#include "graphics/KDisplay.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "shell/MenuControls.h"
#include "system/KSystem.h"

namespace {

struct Zone {
    int x1, y1, x2, y2;  // bounds included
    bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Any click outside it, the play-anyway button (334..459, 362..479) among them, plays on.
constexpr Zone DriverHelp{504, 362, 638, 479};

void DrawPage(KGraphic& page)
{
    KGraphic::SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    KGraphic::SetView(0.0f, 0.0f, 0.0f, 1.0f, true);
    page.Blit(0, 0, 640, 480, 0, 0);
    KDisplay::FlipBackBuffer(false);
}

// Return, Space or the gamepad's confirm: play anyway.
bool IsPlayKeyDown()
{
    return KControls::IsKeyDown(KKey::Return) || KControls::IsKeyDown(KKey::Space) || IsGamepadConfirmDown();
}

bool IsAnswerDown()
{
    return KControls::IsMouseButtonDown() || IsPlayKeyDown();
}

// Until the left button or a play key goes down (or the window closes); the page is shown every
// frame, so it stays whole whatever the desktop does to the window meanwhile.
void WaitForAnswer(KGraphic& page)
{
    while (!IsAnswerDown() && !KDisplay::IsQuitRequested())
        DrawPage(page);
}

// The answer must not reach the main menu, whose items lie under the play-anyway button and
// which takes the same keys.
void WaitForRelease(KGraphic& page)
{
    while (IsAnswerDown() && !KDisplay::IsQuitRequested())
        DrawPage(page);
}

}  // namespace

const char* DriverHelpAddress()
{
    return "https://" QUORVEX_PUBLISHER_HOST "/download.php?name=nodriver";
}

bool RunDriverCheck()
{
    if (KDisplay::IsHardwareAccelerated())
        return false;
    auto page = std::make_unique<KGraphic>();
    page->LoadPicture(KSystem::MakePath("data\\page1.jpg"), true, true);
    // The game hides the desktop's pointer and draws its own only in the menus: the player needs
    // one here to aim at the buttons.
    KControls::ShowMouse();
    DrawPage(*page);
    DrawPage(*page);
    WaitForAnswer(*page);
    const bool closed = KDisplay::IsQuitRequested();
    const bool byKey = !KControls::IsMouseButtonDown();
    const int x = KControls::GetMouseX();
    const int y = KControls::GetMouseY();
    WaitForRelease(*page);
    KControls::HideMouse();
    page.reset();

    if (closed || byKey || !DriverHelp.Contains(x, y))
        return false;
    KSystem::OpenDocument(DriverHelpAddress(), true);
    return true;
}
