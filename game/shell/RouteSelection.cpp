/*
 * Lets the player pick one of three routes before a game, with mouse, arrow keys or gamepad.
 * RunRouteSelection builds the screen object, and its Run repeats ChooseFrame, one pass of input
 * and one drawn picture, until a confirm, a step back or a closing window ends it. The chosen
 * route is not returned but left in session.currentRoute, which the input methods change as they
 * go. The fade-in in Draw and the closing FadeOut share alpha.
 */
#include "shell/RouteSelection.h"

#include <memory>

#include "graphics/FontTables.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "session/SessionGlobals.h"
#include "shell/MenuControls.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"

namespace {

struct Area {
    float x1, y1, x2, y2;
};

// The routes on the picture, blacked out when not chosen, and where their best scores stand.
constexpr Area RouteAreas[3] = {{27, 494, 212, 588}, {323, 495, 498, 573}, {563, 493, 790, 573}};
// Indexed by route - 1, like RouteAreas.
constexpr int16_t BestScoreX[3] = {117, 366, 663};
constexpr int16_t BestScoreY = 3;

std::unique_ptr<KGraphic> LoadPicture(const char* gamePath)
{
    auto picture = std::make_unique<KGraphic>();
    picture->LoadPicture(KSystem::MakePath(gamePath), true, true);
    return picture;
}

class RouteSelection {
public:
    // True when the player went back.
    bool Run();

private:
    bool ChooseFrame();  // false once a route is confirmed or the window is closing
    void ReadMouse();
    void ReadArrows();
    void Step(int by);
    void Draw();
    void FadeOut();

    std::unique_ptr<KFont> routeFont =
        std::make_unique<KFont>(KSystem::MakePath("data\\gfx\\rotw.tga"), RouteDigitsCharTable);
    std::unique_ptr<KGraphic> waysPicture = LoadPicture("data\\gfx\\ways.bmp");
    std::unique_ptr<KGraphic> waysBlackPicture = LoadPicture("data\\gfx\\waysblack.bmp");
    float alpha = 0.0f;
    // Taken when the screen is built, so the mouse picks a route only after it has moved sideways;
    // a resting pointer does not override the route chosen last time.
    int lastMouseX = KControls::GetMouseX();
    PressEdge left;
    PressEdge right;
    bool backedOut = false;
};

bool RouteSelection::Run()
{
    WaitWhile(IsConfirmDown);  // the confirm that left the main menu
    while (ChooseFrame()) {
    }
    if (backedOut)
        return true;
    // A closing window also gets here and returns false like a confirm, so the caller has to test
    // the quit request itself.
    FadeOut();
    return false;
}

bool RouteSelection::ChooseFrame()
{
    // Tested before anything else, so going back wins over a confirm in the same frame and leaves
    // the route as it was.
    if (KControls::IsKeyDown(KKey::Escape) || IsGamepadBackDown()) {
        backedOut = true;
        return false;
    }
    ReadMouse();
    // Sampled before the arrows but acted on after them, so an arrow pressed in the same frame as
    // the confirm still changes the route.
    const bool confirm = IsConfirmDown();
    ReadArrows();
    if (confirm)
        return false;
    Draw();
    DrawMouseCursor();
    KDisplay::FlipBackBuffer(true);
    return !KDisplay::IsQuitRequested();
}

void RouteSelection::ReadMouse()
{
    const int x = KControls::GetMouseX();
    if (x != lastMouseX) {
        int16_t route = session.currentRoute;
        // The border columns 247 and 543 belong to no route and keep the current one: coming from
        // x = 300 (route 2), 247 still means 2 and 246 means 1.
        if (x < 247)
            route = 1;
        else if (x > 247 && x < 543)
            route = 2;
        else if (x > 543)
            route = 3;
        if (route != session.currentRoute) {
            session.currentRoute = route;
            PlaySound(soundBank.gotbonus);
        }
    }
    lastMouseX = x;
}

void RouteSelection::ReadArrows()
{
    const bool pad = shellGlobals.UseGamepad;
    if (left.Pressed(KControls::IsKeyDown(KKey::Left) || (pad && KControls::JoyLeft(0))))
        Step(-1);
    if (right.Pressed(KControls::IsKeyDown(KKey::Right) || (pad && KControls::JoyRight(0))))
        Step(1);
}

// At either end the route stays, without a sound.
void RouteSelection::Step(int by)
{
    const int route = session.currentRoute + by;
    if (route < 1 || route > 3) {
        session.currentRoute = static_cast<int16_t>(route < 1 ? 1 : 3);
        return;
    }
    session.currentRoute = static_cast<int16_t>(route);
    PlaySound(soundBank.gotbonus);
}

void RouteSelection::Draw()
{
    KGraphic::ResetView();
    // One tenth per frame: for about nine frames only the fading black picture is drawn, without
    // scores or choice. Input is read before drawing, so the player can already choose and confirm
    // meanwhile.
    alpha += 0.1f;
    if (alpha < 1.0f) {
        waysBlackPicture->BlitAlphaRectFx(0, 0, waysBlackPicture->GetWidth(), waysBlackPicture->GetHeight(), 0, 0,
                                          1.0f, 2.0f - alpha, alpha);
        return;
    }
    // Held at 1 so that it stops growing and each later frame takes the full picture.
    alpha = 1.0f;
    waysPicture->Blit(0, 0, waysPicture->GetWidth(), waysPicture->GetHeight(), 0, 0);
    for (int route = 1; route <= 3; ++route) {
        const int32_t* best = HighScoreEntry(route, session.difficulty);
        routeFont->DrawNumber(best ? *best : 0, BestScoreX[route - 1], BestScoreY, 0);
        if (route != session.currentRoute) {
            const Area& area = RouteAreas[route - 1];
            KGraphic::DrawRect(area.x1, area.y1, area.x2, area.y2, 0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
}

void RouteSelection::FadeOut()
{
    // Starts from 1 even when the confirm came during the fade-in, then plays the fade-in's
    // picture backwards.
    for (alpha = 1.0f; alpha > 0.0f;) {
        KGraphic::SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        KGraphic::SetView(0.0f, 0.0f, 0.0f, 1.0f, true);
        waysBlackPicture->BlitAlphaRectFx(0, 0, waysBlackPicture->GetWidth(), waysBlackPicture->GetHeight(), 0, 0,
                                          1.0f, 2.0f - alpha, alpha);
        alpha -= 0.1f;
        KDisplay::FlipBackBuffer(true);
    }
    for (int frame = 0; frame < 2; ++frame) {
        KGraphic::SetView(0.0f, 0.0f, 0.0f, 1.0f, true);
        KDisplay::FlipBackBuffer(true);
    }
    // The clear colour is not part of this object, so the black set in the loop would outlast the
    // screen.
    KGraphic::SetClearColor(1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace

bool RunRouteSelection()
{
    // Has to come before the screen is built, since lastMouseX is read in its construction.
    KControls::SetMousePos(50, 50);
    bool backedOut = false;
    {
        RouteSelection screen;
        backedOut = screen.Run();
    }
    // The block above has already freed the font and pictures. Waiting for the release keeps the
    // confirm that chose the route from also counting as a press in the game.
    if (!backedOut)
        WaitWhile(IsConfirmDown);
    return backedOut;
}
