/*
 * Takes the program from the launcher to its exit code. RunProgram sets up window, sounds and
 * preferences, hands over to RunTopLevelFlow, which alternates the main menu with PlayOneGame,
 * then saves and releases. The steps pass results through globals: the menu's answer is read from
 * shellGlobals.MenuChoice and the route from session.currentRoute.
 */
#include "shell/TopLevelFlow.h"

#include "audio/PlayMusic.h"
#include "graphics/FontTables.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "session/LevelPreparation.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "shell/ControlsFile.h"
#include "shell/DriverCheck.h"
#include "shell/Launcher.h"
#include "shell/MainMenu.h"
#include "shell/Preferences.h"
#include "shell/RouteSelection.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "world/KamikazePaths.h"

namespace {

constexpr int PlayChoice = 1;
constexpr int QuitChoice = 3;

void OpenGameWindow()
{
    shellGlobals.TheDisplay = new KDisplay();
    shellGlobals.TheDisplay->CreateGameWindow(800, 600, 16, shellGlobals.WindowedMode, "Quorvex");
    // Without a window backend the icon is skipped.
    if (platform::Window* window = platform::Current().window)
        window->SetIcon(KSystem::MakePath("resources\\quorvex-64.png"));
}

// What start-up created, released in reverse order.
void ReleaseMachine()
{
    if (shellGlobals.UseGamepad)
        KControls::JoyRelease(0);
    // The music goes with the sounds, so the last sound object closes the device.
    ReleaseMusic();
    FreeSoundBank();
    KControls::ShowMouse();
    delete shellGlobals.TheDisplay;
    shellGlobals.TheDisplay = nullptr;
}

}  // namespace

int RunProgram()
{
    KSystem::InitPaths();
    // Leaving at the launcher comes before the window and sounds exist, so there is nothing to
    // release or save.
    if (!RunLauncherDialog())
        return 0;
    OpenGameWindow();
    KGraphic::SetTextureFilter(true);
    KControls::HideMouse();
    KGraphic::SetTextureFilter(true);
    LoadSoundBank();
    LoadPreferences();
    LoadControls();
    if (shellGlobals.UseGamepad)
        KControls::JoyCapture(0);
    // The player leaves to install a driver: nothing was changed, so nothing is saved.
    if (RunDriverCheck()) {
        ReleaseMachine();
        return 0;
    }
    RunTopLevelFlow();
    // Saved after the last game, so that its route and best scores are included.
    SavePreferences();
    ReleaseMachine();
    return 0;
}

void RunTopLevelFlow()
{
    shellGlobals.MouseCursorPicture = new KGraphic();
    shellGlobals.MouseCursorPicture->LoadPicture(KSystem::MakePath("data\\gfx\\mouse.tga"), true, true);
    // Unlike the cursor picture, the font is not deleted at the end, so a later call finds and
    // reuses it.
    if (!shellGlobals.MainFont)
        shellGlobals.MainFont = new KFont(KSystem::MakePath("data\\gfx\\trebuchet.tga"), TrebuchetCharTable);
    do {
        RunMainMenu();
        // MenuChoice can still say play when the window is being closed (1 is its starting value),
        // so the choice alone must not start a game.
        if (shellGlobals.MenuChoice == PlayChoice && !KDisplay::IsQuitRequested())
            PlayOneGame();
    } while (!KDisplay::IsQuitRequested() && shellGlobals.MenuChoice != QuitChoice);
    delete shellGlobals.MouseCursorPicture;
    shellGlobals.MouseCursorPicture = nullptr;
}

void PlayOneGame()
{
    // Clears what the previous game left behind before a new one is chosen.
    session.routeFinished = false;
    session.levelNumber = 1;
    ResetCarryLayer();
    // RunRouteSelection returns false for a closing window as well as for a confirm, hence the
    // second test.
    if (RunRouteSelection() || KDisplay::IsQuitRequested())
        return;
    LoadKamikazePaths();
    RunSession(session.currentRoute);
}
