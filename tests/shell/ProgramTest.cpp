/*
 * Plays the shell from the launcher to the program's exit and checks what a player would see, hear
 * and find saved. The calls to Mouse, Key, Tap, WaitFrames and Do only queue steps; the program
 * runs them once Play or RunProgramWith is called, so a step must be queued before that call.
 * Expectations inside Do see the state at that point of the script, while plain ones after Play
 * see what is left once the program has ended. A script that gets stuck is cut off by the frame
 * limit, so ScriptFinished is the proof that the steps, and the expectations in them, were
 * reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ProgramFixture.h"
#include "audio/SoundGlobals.h"
#include "graphics/KDisplay.h"
#include "session/SessionGlobals.h"
#include "shell/DriverCheck.h"
#include "shell/Launcher.h"
#include "shell/Preferences.h"
#include "shell/ShellGlobals.h"

namespace {

// Frames from the window's first frame to a menu that takes input: 25 of fading in, 10 of the
// logo zooming in, and a few to spare.
constexpr int MenuReady = 45;

// Holds what the cases share: a launcher answered with Play alone, and the way from the menu to
// the route screen. EnterRouteScreen only queues its steps, so it must come before Play and before
// the steps that rely on the route screen.
class MainProgramTest : public ProgramFixture {
protected:
    // The launcher's boxes keep their defaults here. A case that needs full screen or the gamepad
    // calls RunProgramWith itself, with the box clicked before Play.
    int Play() { return RunProgramWith({launcher::PlayButton}); }

    // From the menu with Play chosen to the route screen, which puts the pointer at (50, 50).
    void EnterRouteScreen()
    {
        // Parks the pointer away from (50, 50), so that the wait below can only be met by the
        // route screen moving it.
        Mouse(400, 300);
        WaitFrames(MenuReady);
        Tap(KKey::Return);
        WaitUntil([this] { return headless.input.Mouse().x == 50 && headless.input.Mouse().y == 50; });
        WaitFrames(15);
    }
};

// The launcher writes its own settings even when it is left with Quit, so fullscreen.stt exists,
// while preferences.raw belongs to the part of the program that was never entered.
TEST_F(MainProgramTest, QuitInTheLauncherOpensNoWindowAndWritesNoPreferences)
{
    EXPECT_EQ(RunProgramWith({launcher::QuitButton}), 0);
    EXPECT_EQ(headless.window.FrameCount(), 0u);
    EXPECT_TRUE(headless.window.Title().empty());
    EXPECT_FALSE(Exists("preferences.raw"));
    EXPECT_TRUE(Exists("data\\fullscreen.stt"));
}

// Leaving by the window must release as much as a normal exit: the cursor comes back, samples and
// streams are gone and the audio device is closed. The preferences saved are the defaults, since
// the game folder starts without a file.
TEST_F(MainProgramTest, ClosingTheWindowInTheMenuStillTearsDownAndSavesThePreferences)
{
    WaitFrames(MenuReady);
    Do([this] { EXPECT_FALSE(headless.input.IsCursorVisible()); });
    CloseWindow();
    EXPECT_EQ(Play(), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(headless.window.Title(), "Quorvex");
    EXPECT_EQ(headless.window.Icon(), PathOf("resources\\quorvex-64.png"));
    EXPECT_FALSE(headless.window.IsOpen());
    EXPECT_TRUE(headless.input.IsCursorVisible());
    EXPECT_TRUE(audio->Samples().empty());  // the sound bank is freed
    // The music stopped with it, so the device closed before the program ended.
    EXPECT_TRUE(audio->Streams().empty());
    EXPECT_FALSE(audio->IsOpen());
    const std::vector<unsigned char> saved = ReadBytes("preferences.raw");
    // The size is asserted first because it ends the test on a short file; indexing past the end
    // of the vector below would be undefined.
    ASSERT_EQ(saved.size(), kPreferencesSize);
    EXPECT_EQ(saved[0], 2);   // normal
    EXPECT_EQ(saved[2], 100); // music
    EXPECT_EQ(saved[4], 80);  // effects
    EXPECT_EQ(saved[6], 1);   // route
}

// Without a settings file the launcher starts out windowed, so one click on the full screen box
// turns that off and the window request must say windowed false.
TEST_F(MainProgramTest, WindowModeAndTitleFollowTheLauncher)
{
    WaitFrames(2);
    Do([this] {
        EXPECT_FALSE(headless.window.Request().windowed);
        EXPECT_EQ(headless.window.Request().width, 800);
        EXPECT_EQ(headless.window.Request().height, 600);
    });
    RunProgramWith({launcher::FullScreenBox, launcher::PlayButton});
    EXPECT_TRUE(ScriptFinished());
}

// The choice starts at 1 and a key counts once per press, however long it is held. The held Down
// gives 2, the two taps give 3 and then 1 again, and Up wraps from 1 back to 3. That is four
// moves, hence four clicks heard.
TEST_F(MainProgramTest, DownHeldMovesOneItemPerPressAndWraps)
{
    WaitFrames(MenuReady);
    Key(KKey::Down, true);
    // Long enough for a key that repeats on every frame to have moved the choice several times.
    WaitFrames(20);
    Do([this] {
        EXPECT_EQ(shellGlobals.MenuChoice, 2);
        EXPECT_EQ(ClickCount(), 1);
    });
    Key(KKey::Down, false);
    WaitFrames(2);
    Tap(KKey::Down);
    Do([] { EXPECT_EQ(shellGlobals.MenuChoice, 3); });
    Tap(KKey::Down);
    Do([] { EXPECT_EQ(shellGlobals.MenuChoice, 1); });
    Tap(KKey::Up);
    Do([this] {
        EXPECT_EQ(shellGlobals.MenuChoice, 3);
        EXPECT_EQ(ClickCount(), 4);
    });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

// The mouse changes the choice only when it moves. Otherwise a pointer resting on Options would
// pull the choice back to 2 on the frame after each key press.
TEST_F(MainProgramTest, HoverSelectsSilentlyAndAStillMouseKeepsTheKeyboardChoice)
{
    // Starts the pointer on an empty part of the page, so that the move onto Options is a real
    // one.
    Mouse(100, 100);
    WaitFrames(MenuReady);
    Mouse(400, 480);  // over Options
    WaitFrames(2);
    Do([this] {
        EXPECT_EQ(shellGlobals.MenuChoice, 2);
        EXPECT_EQ(ClickCount(), 0);
    });
    Tap(KKey::Down);
    // The pointer still rests over Options during these frames, and the choice must stay at 3.
    WaitFrames(20);
    Do([] { EXPECT_EQ(shellGlobals.MenuChoice, 3); });
    // A single pixel is enough of a move to hand the choice back to the mouse.
    Mouse(401, 480);
    WaitFrames(2);
    Do([] { EXPECT_EQ(shellGlobals.MenuChoice, 2); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

// A close request must be noticed inside the fade-in loop as well. Five frames are waited for, so
// a limit of seven leaves room for the closing itself but not for the rest of the 25 frames of
// fading.
TEST_F(MainProgramTest, ClosingTheWindowDuringTheFadeInEndsAtOnce)
{
    WaitFrames(5);
    CloseWindow();
    EXPECT_EQ(Play(), 0);
    EXPECT_LE(headless.window.FrameCount(), 7u);  // no items, no fade-out
    EXPECT_TRUE(Exists("preferences.raw"));
}

// The system cursor is visible exactly when the game's own pointer has no place on the 800 by 600
// screen. 900 lies to the right of it, and (799, 599) is the last pixel inside.
TEST_F(MainProgramTest, TheGamePointerShowsOnlyOverTheScreen)
{
    WaitFrames(MenuReady);
    Mouse(900, 300);
    WaitFrames(2);
    Do([this] { EXPECT_TRUE(headless.input.IsCursorVisible()); });
    Mouse(799, 599);
    WaitFrames(2);
    Do([this] { EXPECT_FALSE(headless.input.IsCursorVisible()); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

// With the gamepad box ticked, the stick acts like the Down key and the button like a confirm. The
// stick moves the choice from 1 to 2, so the button press then opens the options.
TEST_F(MainProgramTest, TheGamepadSteersTheMenusOnlyWhenChosen)
{
    headless.input.PlugJoystick(0, true);
    platform::JoystickState down;
    // The far end of the axis, which the menu takes as down.
    down.y = 65535;
    platform::JoystickState button;
    button.buttons = 1;
    WaitFrames(MenuReady);
    Do([this] { EXPECT_TRUE(headless.input.IsJoystickOpen(0)); });
    Do([this, down] { headless.input.SetJoystick(0, down); });
    WaitFrames(3);
    // A default state lets the stick go, so the push counts as one move and the button press that
    // follows comes with a centred stick.
    Do([this] { headless.input.SetJoystick(0, {}); });
    WaitFrames(3);
    Do([] { EXPECT_EQ(shellGlobals.MenuChoice, 2); });
    Do([this, button] { headless.input.SetJoystick(0, button); });  // opens the options
    WaitFrames(3);
    Do([this] { headless.input.SetJoystick(0, {}); });
    WaitFrames(20);
    Do([this] { EXPECT_EQ(ClickCount(), 2); });  // the move and the options screen opening
    EXPECT_EQ(RunProgramWith({launcher::GamepadBox, launcher::PlayButton}), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_FALSE(headless.input.IsJoystickOpen(0));  // released at exit
}

// The counterpart with the gamepad box left alone: the device is plugged in and pushed the same
// way, yet it is never opened and the choice stays at 1.
TEST_F(MainProgramTest, WithoutTheGamepadTheJoystickIsLeftAlone)
{
    headless.input.PlugJoystick(0, true);
    platform::JoystickState down;
    down.y = 65535;
    WaitFrames(MenuReady);
    Do([this, down] {
        EXPECT_FALSE(headless.input.IsJoystickOpen(0));
        headless.input.SetJoystick(0, down);
    });
    WaitFrames(3);
    Do([] { EXPECT_EQ(shellGlobals.MenuChoice, 1); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

// The button is held for 20 frames over no item. A menu that confirmed its current choice on any
// click would have left the page by then.
TEST_F(MainProgramTest, AClickOnAnEmptyPartOfThePageDoesNothing)
{
    WaitFrames(MenuReady);
    Mouse(100, 100, true);
    WaitFrames(20);
    Mouse(100, 100, false);
    Do([this] { EXPECT_TRUE(MenuPageShown()); });  // still the menu page
    Play();
    EXPECT_TRUE(ScriptFinished());
}

// The route screen must not take the key press that opened it as its own confirm. While Space is
// still down it shows no frames at all, and only the release lets it start drawing.
TEST_F(MainProgramTest, TheRouteScreenWaitsForTheReleaseOfTheConfirmThatOpenedIt)
{
    Mouse(400, 300);
    WaitFrames(MenuReady);
    Key(KKey::Space, true);
    WaitUntil([this] { return headless.input.Mouse().x == 50; });
    // Shared between steps that run at different times: one step fills in the value and later ones
    // compare against it.
    auto framesAtEntry = std::make_shared<uint64_t>();
    Do([this, framesAtEntry] { *framesAtEntry = headless.window.FrameCount(); });
    // The script's count goes on while the program waits for input, but the window's frame count
    // does not. That difference is what the next step checks.
    WaitFrames(60);  // hook calls while the screen waits: no frame is shown
    Do([this, framesAtEntry] { EXPECT_EQ(headless.window.FrameCount(), *framesAtEntry); });
    Key(KKey::Space, false);
    WaitFrames(15);
    // 15 script frames after the release must have shown more than 10 new window frames, so the
    // screen is running and not just redrawn once.
    Do([this, framesAtEntry] { EXPECT_GT(headless.window.FrameCount(), *framesAtEntry + 10); });
    // Held until the menu page is seen, and only then let go, so the press cannot be too short for
    // the route screen to notice.
    Key(KKey::Escape, true);  // back to the menu: the route was never taken
    WaitUntil([this] { return MenuPageShown(); });
    Key(KKey::Escape, false);
    Play();
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(session.levelNumber, 1);
}

// The arrows stop at routes 1 and 3 instead of wrapping as the menu does. Three presses of Right
// from route 1 give 2, 3 and 3, so only two of them are heard.
TEST_F(MainProgramTest, RouteArrowsStopSilentlyAtEitherEnd)
{
    EnterRouteScreen();
    auto clicks = std::make_shared<int>();
    Do([this, clicks] {
        EXPECT_EQ(session.currentRoute, 1);
        *clicks = ClickCount();
    });
    Tap(KKey::Left);
    Do([this, clicks] {
        EXPECT_EQ(session.currentRoute, 1);
        EXPECT_EQ(ClickCount(), *clicks);
    });
    Tap(KKey::Right);
    Tap(KKey::Right);
    Tap(KKey::Right);
    Do([this, clicks] {
        EXPECT_EQ(session.currentRoute, 3);
        EXPECT_EQ(ClickCount(), *clicks + 2);
    });
    // The 800 pixels split at about 267 and 533, so 300 falls in the middle third and selects
    // route 2.
    Mouse(300, 50);  // the middle third
    WaitFrames(2);
    Do([this, clicks] {
        EXPECT_EQ(session.currentRoute, 2);
        *clicks = ClickCount();
    });
    // A move within the same third selects nothing new, so it must not click again.
    Mouse(301, 50);  // one pixel within the same third
    WaitFrames(2);
    Do([this, clicks] { EXPECT_EQ(ClickCount(), *clicks); });
    Key(KKey::Escape, true);
    WaitFrames(3);
    Play();
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(ReadBytes("preferences.raw").at(6), 2);  // the last route is kept
}

// The mouse button stays down from the first slider until after Back, so moving the held pointer
// is enough to work each control in turn. The file read at the end shows that the values set here
// are the ones saved.
TEST_F(MainProgramTest, OptionSlidersRunFromSilenceToFullAndBackLeaves)
{
    WaitFrames(MenuReady);
    Tap(KKey::Down);
    Tap(KKey::Return);
    WaitFrames(20);  // past the fade-in
    // The left end of the music slider, where both the stored preference and the volume in use
    // must reach 0.
    Mouse(351, 270, true);
    WaitFrames(2);
    Do([] {
        EXPECT_EQ(preferences.musicVolumePref, 0);
        EXPECT_EQ(soundGlobals.MusicVolume, 0);
    });
    Mouse(552, 330, true);
    WaitFrames(2);
    Do([] {
        // At the right end the volume in use is 99 while the stored preference is 100, and it is
        // the 100 that reaches byte 4 of the file.
        EXPECT_EQ(soundGlobals.EffectsVolume, 99);
        EXPECT_EQ(preferences.effectsVolumePref, 100);  // the knob stands at the end of the track
    });
    Mouse(455, 470, true);  // Normal, already chosen: no sound
    auto clicks = std::make_shared<int>();
    Do([this, clicks] { *clicks = ClickCount(); });
    WaitFrames(2);
    Mouse(545, 470, true);  // Hard
    WaitFrames(2);
    Do([this, clicks] {
        EXPECT_EQ(session.difficulty, 3);
        EXPECT_EQ(ClickCount(), *clicks + 1);
    });
    Mouse(700, 550, true);  // Back
    WaitFrames(2);
    // The release comes before the wait for the menu, so the menu does not start with a button
    // held over it.
    Mouse(700, 550, false);
    WaitUntil([this] { return MenuPageShown(); });
    Mouse(400, 445);  // the menu still follows the mouse
    WaitFrames(2);
    Do([] { EXPECT_EQ(shellGlobals.MenuChoice, 1); });
    Play();
    EXPECT_TRUE(ScriptFinished());
    const std::vector<unsigned char> saved = ReadBytes("preferences.raw");
    ASSERT_EQ(saved.size(), kPreferencesSize);
    EXPECT_EQ(saved[0], 3);
    EXPECT_EQ(saved[2], 0);
    EXPECT_EQ(saved[4], 100);
}

// Two separate guards are checked: the options page shows no frame until the opening click is
// released, and a press that comes and goes during the fade-in changes nothing. The same press on
// the finished page then selects Hard, which shows that the position itself was right.
TEST_F(MainProgramTest, OptionsIgnoreTheOpeningClickAndClicksDuringTheFadeIn)
{
    Mouse(400, 300);
    WaitFrames(MenuReady);
    Mouse(400, 478, true);  // hover and click Options, and keep holding
    auto frames = std::make_shared<uint64_t>();
    WaitFrames(5);
    Do([this, frames] { *frames = headless.window.FrameCount(); });
    WaitFrames(30);
    Do([this, frames] { EXPECT_EQ(headless.window.FrameCount(), *frames); });  // waiting for the release
    // Lets go over Hard, so the release itself must not select it either.
    Mouse(545, 470, false);
    WaitFrames(1);
    Mouse(545, 470, true);  // Hard, during the fade-in
    WaitFrames(4);
    Mouse(545, 470, false);
    WaitFrames(20);
    Do([] { EXPECT_EQ(session.difficulty, 2); });
    Mouse(545, 470, true);  // and once the page is in place
    WaitFrames(2);
    Do([] { EXPECT_EQ(session.difficulty, 3); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

// Each field is pulled to its nearest limit: difficulty 7 becomes 3, route 0 becomes 1 and effects
// 250 become 100. Music at 40 is in range and stays as it is.
TEST_F(MainProgramTest, OutOfRangePreferencesAreClampedAndTheirVolumesApplied)
{
    PreferencesRecord stored;
    stored.difficulty = 7;
    stored.currentRoute = 0;
    stored.musicVolumePref = 40;
    stored.effectsVolumePref = 250;
    // Slot 4 of the flat list comes back as [1][1], which fits rows of three: 1 * 3 + 1.
    stored.highScores[4] = 123456;
    const PreferencesBytes bytes = EncodePreferences(stored);
    WriteBytes("preferences.raw", {bytes.begin(), bytes.end()});
    WaitFrames(3);
    Do([] {
        EXPECT_EQ(session.difficulty, 3);
        EXPECT_EQ(session.currentRoute, 1);
        EXPECT_EQ(session.highScores[1][1], 123456);
        EXPECT_EQ(soundGlobals.MusicVolume, 40);
        EXPECT_EQ(soundGlobals.EffectsVolume, 100);
    });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

// Reports Mesa's software renderer, which brings up the driver notice between the launcher and the
// menu. The constructor sets it, so it is in place before any test body runs the program.
class DriverCheckTest : public MainProgramTest {
protected:
    DriverCheckTest() { headless.renderer.SetInfo({"Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", ""}); }
};

// Choosing the driver button ends the program with exit code 0 and saves no preferences, unlike
// closing the window on the same notice.
TEST_F(DriverCheckTest, DriverHelpOpensTheAddressAndEndsAtOnce)
{
    WaitFrames(5);
    Mouse(560, 400, true);
    WaitFrames(3);
    Mouse(560, 400, false);
    // These frames never pass: the program is over before the menu, which is why the script counts
    // as unfinished below.
    WaitFrames(MenuReady);
    EXPECT_EQ(Play(), 0);
    EXPECT_FALSE(ScriptFinished());  // ended before the menu
    ASSERT_EQ(headless.dialogs.OpenedDocuments().size(), 1u);
    EXPECT_EQ(headless.dialogs.OpenedDocuments()[0], DriverHelpAddress());
    EXPECT_FALSE(Exists("preferences.raw"));
    EXPECT_FALSE(headless.window.IsOpen());
}

// Takes the x of the click as its parameter. The height is 400 throughout, the same as in the
// driver button case, where x is 560.
class DriverCheckClickTest : public DriverCheckTest, public ::testing::WithParamInterface<int> {};

TEST_P(DriverCheckClickTest, PlayAnywayAndClicksElsewhereGoOnToTheMenu)
{
    const int x = GetParam();
    WaitFrames(5);
    Do([this] { EXPECT_TRUE(headless.input.IsCursorVisible()); });  // to aim at the buttons
    Mouse(x, 400, true);
    WaitFrames(3);
    Mouse(x, 400, false);
    WaitFrames(MenuReady);
    Do([this] { EXPECT_TRUE(MenuPageShown()); });
    EXPECT_EQ(Play(), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_TRUE(headless.dialogs.OpenedDocuments().empty());
    EXPECT_TRUE(Exists("preferences.raw"));
}

// On the play-anyway button, beside the driver button, and below both.
INSTANTIATE_TEST_SUITE_P(Places, DriverCheckClickTest, ::testing::Values(400, 100, 639));

// Closing the window here goes through the normal teardown: no document is opened, but the
// preferences are saved.
TEST_F(DriverCheckTest, ClosingTheWindowOnTheNoticeEndsTheProgramWithTheTeardown)
{
    WaitFrames(5);
    CloseWindow();
    EXPECT_EQ(Play(), 0);
    EXPECT_TRUE(headless.dialogs.OpenedDocuments().empty());
    EXPECT_TRUE(Exists("preferences.raw"));
}

TEST_F(DriverCheckTest, AHardwareRendererShowsNoNotice)
{
    // Replaces the software renderer set by the constructor. It must be done before Play, while
    // the program has not yet looked at it.
    headless.renderer.SetInfo({"Vendor", "Some GPU", ""});
    WaitFrames(3);
    // The notice would show the system cursor for its buttons, so a hidden one after three frames
    // means the notice was skipped.
    Do([this] { EXPECT_FALSE(headless.input.IsCursorVisible()); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

}  // namespace
