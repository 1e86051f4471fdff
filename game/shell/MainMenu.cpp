/*
 * Runs the main menu on a plain coloured page: a fade up from black, a loop that draws a frame and
 * reads the controls, and a fade back to black. One number, alpha, paces the loop: it rises to 1
 * while the logo zooms in, holds there while the items show, and falls once a choice is confirmed,
 * which ends the loop. Arrows and mouse both write the lit item into shellGlobals.MenuChoice and
 * the confirm acts on that value, so it is also the result the caller finds afterwards.
 */
#include "shell/MainMenu.h"

#include <memory>

#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "graphics/KDisplay.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "shell/MenuControls.h"
#include "shell/MenuPage.h"
#include "shell/OptionsScreen.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"

namespace {

// Items count from 1, as MenuChoice does: the table lookup subtracts 1, and the arrow arithmetic
// relies on exactly three items.
constexpr int PlayItem = 1;
constexpr int OptionsItem = 2;
constexpr int QuitItem = 3;


// The initialisers load all four pictures while a MainMenu is being constructed, so the loading is
// over before its fade-in begins.
struct MenuPictures {
    std::unique_ptr<KGraphic> menuItems = Load("data\\gfx\\plopq.bmp");
    std::unique_ptr<KGraphic> gameLogo = Load("data\\gfx\\logo1.bmp");
    std::unique_ptr<KGraphic> makerLogo = Load("data\\gfx\\corvane.bmp");
    std::unique_ptr<KGraphic> engineLogo = Load("data\\gfx\\wexel.bmp");

    static std::unique_ptr<KGraphic> Load(const char* gamePath)
    {
        auto picture = std::make_unique<KGraphic>();
        picture->LoadPicture(KSystem::MakePath(gamePath), true, true);
        return picture;
    }
};

// The page's colour, at a share of its brightness (0 black, 1 the page itself).
void SetPageClearColor(float share)
{
    constexpr menupage::Rgb8 page = menupage::pageColour;
    KGraphic::SetClearColor(page.r / 255.0f * share, page.g / 255.0f * share, page.b / 255.0f * share, 1.0f);
}

// The page turning from black to its colour or back, 0.04 a frame.
void Fade(float from, float to)
{
    const float step = to > from ? 0.04f : -0.04f;
    // The loop stops as soon as v reaches or passes the target, which may never be drawn itself; a
    // caller that needs the exact colour sets it afterwards, as Run does.
    for (float v = from; !KDisplay::IsQuitRequested();) {
        KGraphic::SetView(0.0f, 0.0f, 0.0f, 1.0f, true);
        SetPageClearColor(v);
        KDisplay::FlipBackBuffer(true);
        v += step;
        if (step > 0 ? v >= to : v <= to)
            break;
    }
}

class MainMenu {
public:
    void Run();

private:
    bool Frame();  // false once the screen has faded out
    void UpdateAlpha();
    void ReadArrows();
    void DrawLogo();
    void DrawItems();
    void ReadConfirm();
    void ReadHover();

    MenuPictures pictures;
    float alpha = 0.0f;
    bool leaving = false;
    bool finished = false;
    PressEdge down;
    PressEdge up;
    int lastMouseX = -1;
    int lastMouseY = -1;
};

void MainMenu::Run()
{
    PlaySound(soundBank.razor2);
    Fade(0.0f, 1.0f);
    SetPageClearColor(1.0f);
    while (!KDisplay::IsQuitRequested() && Frame()) {
    }
}

bool MainMenu::Frame()
{
    KGraphic::SetView(0.0f, 0.0f, 0.0f, 1.0f, true);
    UpdateAlpha();
    if (finished)
        return false;
    ReadArrows();
    DrawLogo();
    if (!leaving && alpha >= 1.0f)
        DrawItems();
    ReadConfirm();
    DrawMouseCursor();
    // Read after the confirm, so an item the mouse has just moved onto is lit and can be confirmed
    // from the next frame on.
    ReadHover();
    KDisplay::FlipBackBuffer(true);
    return true;
}

void MainMenu::UpdateAlpha()
{
    if (!leaving) {
        alpha = alpha < 1.0f ? alpha + 0.1f : 1.0f;
        return;
    }
    // The frame after alpha drops below zero only sets finished, and Frame then returns before it
    // draws anything.
    if (alpha < 0.0f)
        finished = true;
    else
        alpha -= 0.1f;
}

void MainMenu::ReadArrows()
{
    const bool pad = shellGlobals.UseGamepad;
    if (down.Pressed(KControls::IsKeyDown(KKey::Down) || (pad && KControls::JoyDown(0)))) {
        // Steps forward and wraps within 1..3: 2 % 3 + 1 is 3, and 3 % 3 + 1 is 1.
        shellGlobals.MenuChoice = shellGlobals.MenuChoice % 3 + 1;
        PlaySound(soundBank.gotbonus);
    }
    if (up.Pressed(KControls::IsKeyDown(KKey::Up) || (pad && KControls::JoyUp(0)))) {
        // Adding 1 before the remainder amounts to one step back: 1 gives 2 % 3 + 1 = 3, and 3
        // gives 4 % 3 + 1 = 2.
        shellGlobals.MenuChoice = (shellGlobals.MenuChoice + 1) % 3 + 1;
        PlaySound(soundBank.gotbonus);
    }
}

void MainMenu::DrawLogo()
{
    KGraphic& logo = *pictures.gameLogo;
    const int w = static_cast<int>(logo.GetWidth());
    const int h = static_cast<int>(logo.GetHeight());
    // The scale runs against alpha, 3 at alpha 0, 2 at 0.5 and 1 at 1, so the logo shrinks into
    // place on entry and grows again on leaving.
    logo.BlitAlphaRectFx(1, 1, static_cast<float>(w), static_cast<float>(h), static_cast<int16_t>((800 - w) / 2 + 20),
                         static_cast<int16_t>((600 - h) / 2 - 50), 0.0f, (1.0f - alpha) * 2.0f + 1.0f, alpha);
}

void MainMenu::DrawItems()
{
    for (int item = PlayItem; item <= QuitItem; ++item) {
        const menupage::MenuItem& at = menupage::items[item - 1];
        const float opacity = item == shellGlobals.MenuChoice ? 1.0f : at.dimmedAlpha;
        pictures.menuItems->BlitAlphaRectFx(at.sx1, at.sy1, at.sx2, at.sy2, at.x, at.y, 0.0f, 1.0f, opacity);
    }
    KGraphic& maker = *pictures.makerLogo;
    maker.Blit(0, 0, maker.GetWidth(), maker.GetHeight(), static_cast<int16_t>(800 - maker.GetWidth()),
               static_cast<int16_t>(600 - maker.GetHeight()));
    KGraphic& engine = *pictures.engineLogo;
    engine.BlitAlphaRectFx(0, 0, engine.GetWidth(), engine.GetHeight(), 0,
                           static_cast<int16_t>(600 - engine.GetHeight()), 0.0f, 1.0f, 0.2f);
}

void MainMenu::ReadConfirm()
{
    const int x = KControls::GetMouseX();
    const int y = KControls::GetMouseY();
    // The bounds are open: x 333..459 and y 436..529 count. A click confirms the lit item,
    // whichever label lies under the pointer.
    const bool clickOnItems = KControls::IsMouseButtonDown() && x > 332 && x < 460 && y > 435 && y < 530;
    if (!IsConfirmKeyDown() && !clickOnItems)
        return;
    if (shellGlobals.MenuChoice == OptionsItem) {
        RunOptionsScreen();
        // RunOptionsScreen waits for its controls to be let go, so the press that closed it does
        // not confirm again here. Alpha 0 replays the logo's zoom.
        alpha = 0.0f;
        return;
    }
    // A held key comes through here on every frame; this test limits the sounds to the first one.
    if (alpha >= 1.0f && !leaving) {
        SetSoundVolume(soundBank.gotbonus, 80);
        PlaySound(soundBank.gotbonus);
        PlaySound(soundBank.razor2);
    }
    leaving = true;
}

void MainMenu::ReadHover()
{
    const int x = KControls::GetMouseX();
    const int y = KControls::GetMouseY();
    // Only a mouse that has moved changes the choice; one resting on an item would otherwise undo
    // each arrow press.
    if ((x != lastMouseX || y != lastMouseY) && x > 345 && x < 460) {
        if (y >= 438 && y <= 463)
            shellGlobals.MenuChoice = PlayItem;
        else if (y >= 464 && y <= 492)
            shellGlobals.MenuChoice = OptionsItem;
        else if (y >= 493 && y <= 524)
            shellGlobals.MenuChoice = QuitItem;
    }
    lastMouseX = x;
    lastMouseY = y;
}

}  // namespace

void RunMainMenu()
{
    SilenceContinuousSounds();  // no game sound is left humming
    PlayMusic(KSystem::MakePath("data\\audio\\intro.ogg"));
    {
        // The block ends the menu's life, and frees its pictures, before the closing fade, which
        // needs none of them.
        MainMenu menu;
        menu.Run();
        KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        KGraphic::SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
    Fade(1.0f, 0.0f);
    SetSoundVolume(soundBank.gotbonus, 80);
    if (musicGlobals.CurrentMusic)
        musicGlobals.CurrentMusic->SetVolume(100);
}
