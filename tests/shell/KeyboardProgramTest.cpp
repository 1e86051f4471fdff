#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProgramFixture.h"
#include "audio/SoundGlobals.h"
#include "input/KControls.h"
#include "player/ControlBindings.h"
#include "player/PlayerShip.h"
#include "session/Background.h"
#include "session/SessionGlobals.h"
#include "shell/ControlsLayout.h"
#include "shell/Launcher.h"
#include "shell/Preferences.h"
#include "shell/ShellGlobals.h"

// The whole program played with the keyboard and the gamepad alone: the options page, the
// Controls page, the driver notice, and pads plugged in and pulled out.
namespace {

constexpr int MenuReady = 45;
constexpr int PageReady = 15;  // the options and Controls pages zoom in for ten frames

class KeyboardProgramTest : public ProgramFixture {
protected:
    int Play() { return RunProgramWith({launcher::PlayButton}); }
    int PlayWithGamepad() { return RunProgramWith({launcher::GamepadBox, launcher::PlayButton}); }

    void OpenOptions()
    {
        WaitFrames(MenuReady);
        Tap(KKey::Down);
        Tap(KKey::Return);
        WaitFrames(PageReady);
    }
    // From the options page with Music lit.
    void OpenControlsPage()
    {
        for (int step = 0; step < 3; ++step)
            Tap(KKey::Down);
        Tap(KKey::Return);
        WaitFrames(PageReady);
    }
    // From the menu into a game on route 1 whose one wave never comes.
    void StartEndlessGame()
    {
        WriteEagleRoute({EndlessLevel()});
        WaitFrames(MenuReady);
        Tap(KKey::Return);
        WaitUntil([this] { return headless.input.Mouse().x == 50 && headless.input.Mouse().y == 50; });
        WaitFrames(15);
        Tap(KKey::Return);
        WaitUntil([] { return session.playerShip != nullptr; });
        WaitFrames(20);
    }
    void TapTimes(KKey key, int times)
    {
        for (int i = 0; i < times; ++i)
            Tap(key);
    }

    // The top-left corner of the untextured quads of this colour drawn this frame in screen
    // pixels, or (-1, -1).
    std::pair<int, int> TopLeftOf(const platform::Color& color) const
    {
        int x = 100000;
        int y = 100000;  // the renderer's y runs upwards from the bottom
        for (const platform::headless::DrawRecord& draw : headless.renderer.Draws()) {
            if (draw.kind != platform::headless::DrawRecord::Kind::Quad || draw.texture != 0 || !(draw.color == color))
                continue;
            for (const platform::Vertex& corner : draw.corners) {
                x = std::min(x, static_cast<int>(corner.x));
                y = std::min(y, 600 - static_cast<int>(corner.y));
            }
        }
        return x == 100000 ? std::pair(-1, -1) : std::pair(x, y);
    }
    // The highlight frame.
    std::pair<int, int> Highlight() const { return TopLeftOf({1.0f, 0.7f, 0.1f, 1.0f}); }
    void ExpectHighlight(int x, int y, const char* what)
    {
        Do([this, x, y, what] { EXPECT_EQ(Highlight(), std::pair(x, y)) << what; });
    }
    // The Controls page's light over the lit row, and the brightest ring of the halo round the
    // cell that waits for a key.
    void ExpectGlows(std::pair<int, int> row, std::pair<int, int> halo, const char* what)
    {
        Do([this, row, halo, what] {
            const controls_layout::Glow lit = controls_layout::LitRowGlow;
            const controls_layout::Glow waiting = controls_layout::WaitingHalo;
            EXPECT_EQ(TopLeftOf({lit.r, lit.g, lit.b, lit.a}), row) << what;
            EXPECT_EQ(TopLeftOf({waiting.r, waiting.g, waiting.b, waiting.a}), halo) << what;
        });
    }
    bool InMenu() const { return MenuPageShown(); }
    std::string ControlsFile() const
    {
        const std::vector<unsigned char> bytes = ReadBytes("controls.ini");
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(KeyboardProgramTest, OptionsTakeArrowsWithALitRowAndRepeatingSteps)
{
    OpenOptions();
    ExpectHighlight(338, 250, "music lit at first");
    Tap(KKey::Right);
    Do([] { EXPECT_EQ(preferences.musicVolumePref, 100); });  // already at the top
    Tap(KKey::Left);
    Do([] {
        EXPECT_EQ(preferences.musicVolumePref, 95);
        EXPECT_EQ(soundGlobals.MusicVolume, 95);
    });
    Key(KKey::Left, true);
    WaitFrames(40);
    Key(KKey::Left, false);
    WaitFrames(2);
    Do([] {
        const int volume = preferences.musicVolumePref;
        EXPECT_EQ(volume % 5, 0);
        EXPECT_LE(volume, 80) << "held, the key repeats";
        EXPECT_GE(volume, 40) << "but only after a pause and not every frame";
    });
    Tap(KKey::Down);
    ExpectHighlight(338, 312, "effects");
    Tap(KKey::Right);
    Do([] { EXPECT_EQ(preferences.effectsVolumePref, 85); });
    Tap(KKey::Down);
    ExpectHighlight(330, 432, "difficulty");
    auto clicks = std::make_shared<int>();
    Do([this, clicks] { *clicks = ClickCount(); });
    TapTimes(KKey::Left, 2);
    Do([this, clicks] {
        EXPECT_EQ(session.difficulty, 1);
        EXPECT_EQ(ClickCount(), *clicks + 1);  // the second step had nowhere to go
    });
    TapTimes(KKey::Right, 2);
    Do([] { EXPECT_EQ(session.difficulty, 3); });
    Tap(KKey::Down);
    ExpectHighlight(8, 516, "the Controls button");
    TapTimes(KKey::Down, 2);
    ExpectHighlight(680, 516, "Back, the last row");
    Tap(KKey::Up);
    Tap(KKey::Up);
    Tap(KKey::Return);  // on the difficulty: Return acts on Back
    WaitUntil([this] { return InMenu(); });
    WaitFrames(30);
    Do([this] { EXPECT_TRUE(InMenu()) << "the Return that left must not open the options again"; });
    Play();
    EXPECT_TRUE(ScriptFinished());
    const std::vector<unsigned char> saved = ReadBytes("preferences.raw");
    ASSERT_EQ(saved.size(), kPreferencesSize);
    EXPECT_EQ(saved[0], 3);
    EXPECT_EQ(saved[4], 85);
}

TEST_F(KeyboardProgramTest, EscapeOrTheGamepadsBackLeavesTheOptions)
{
    headless.input.PlugJoystick(0, true);
    OpenOptions();
    Tap(KKey::Escape);
    WaitUntil([this] { return InMenu(); });
    WaitFrames(10);
    Tap(KKey::Return);  // Options is still the menu's choice
    WaitFrames(PageReady);
    Do([this] { EXPECT_FALSE(InMenu()); });
    platform::JoystickState back;
    back.buttons = PadButtonMask(KPadButton::B);
    back.standardLayout = true;
    Do([this, back] { headless.input.SetJoystick(0, back); });
    WaitFrames(3);
    Do([this] { headless.input.SetJoystick(0, {}); });
    WaitUntil([this] { return InMenu(); });
    PlayWithGamepad();
    EXPECT_TRUE(ScriptFinished());
}

TEST_F(KeyboardProgramTest, TheGamepadsBackLeavesTheRouteMap)
{
    headless.input.PlugJoystick(0, true);
    platform::JoystickState confirm;
    confirm.buttons = PadButtonMask(KPadButton::A);
    confirm.standardLayout = true;
    platform::JoystickState back;
    back.buttons = PadButtonMask(KPadButton::B);
    back.standardLayout = true;
    WaitFrames(MenuReady);
    Do([this, confirm] { headless.input.SetJoystick(0, confirm); });  // Play
    WaitFrames(3);
    Do([this] { headless.input.SetJoystick(0, {}); });
    WaitUntil([this] { return headless.input.Mouse().x == 50 && headless.input.Mouse().y == 50; });
    WaitFrames(15);
    Do([this, back] { headless.input.SetJoystick(0, back); });
    WaitFrames(3);
    Do([this] { headless.input.SetJoystick(0, {}); });
    WaitUntil([this] { return InMenu(); });
    Do([] { EXPECT_EQ(session.playerShip, nullptr); });
    PlayWithGamepad();
    EXPECT_TRUE(ScriptFinished());
}

TEST_F(KeyboardProgramTest, TheControlsPageRebindsSwapsCancelsAndSaves)
{
    Mouse(400, 300);  // over a key cell, and still: the keyboard's choice stands
    OpenOptions();
    OpenControlsPage();
    ExpectHighlight(316, 138, "move up's key");
    ExpectGlows({40, 138}, {-1, -1}, "move up's row glows");
    TapTimes(KKey::Down, 4);
    Tap(KKey::Return);  // fire's first key: waits for the new key
    ExpectGlows({40, 138 + 4 * 38}, {315, 138 + 4 * 38 - 1}, "fire's row glows, its first key has a halo");
    Tap(KKey::F);
    Do([] { EXPECT_EQ(controlBindings.At(Action::Fire, 0), KKey::F); });
    Tap(KKey::Right);
    Tap(KKey::Return);
    Tap(KKey::Escape);  // cancels, and does not leave the page
    Do([] { EXPECT_EQ(controlBindings.At(Action::Fire, 1), KKey::Z); });
    Tap(KKey::Left);
    Tap(KKey::Down);
    Tap(KKey::Return);
    Tap(KKey::F);  // F goes to the shield, fire gets Left Shift
    Do([this] {
        EXPECT_EQ(controlBindings.At(Action::Shield, 0), KKey::F);
        EXPECT_EQ(controlBindings.At(Action::Fire, 0), KKey::LeftShift);
        EXPECT_FALSE(InMenu());
        EXPECT_TRUE(ControlsFile().empty());  // saved on the way out
    });
    ExpectGlows({40, 138 + 5 * 38}, {-1, -1}, "the key taken, the halo is gone");
    Tap(KKey::Escape);  // back to the options
    WaitFrames(PageReady);
    Do([this] {
        EXPECT_NE(ControlsFile().find("shield1=F\r\n"), std::string::npos);
        EXPECT_NE(ControlsFile().find("fire1=Left Shift\r\n"), std::string::npos);
    });
    ExpectHighlight(8, 516, "the options page, with the Controls button lit");
    Tap(KKey::Escape);
    WaitUntil([this] { return InMenu(); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

TEST_F(KeyboardProgramTest, DefaultsBringBackTheOriginalKeys)
{
    WriteBytes("controls.ini", {'[', 'k', 'e', 'y', 's', ']', '\r', '\n', 'u', 'p', '1', '=', 'W', '\r', '\n'});
    OpenOptions();
    Do([] { EXPECT_EQ(controlBindings.At(Action::MoveUp, 0), KKey::W); });
    OpenControlsPage();
    TapTimes(KKey::Down, 8);
    Tap(KKey::Return);
    Do([] { EXPECT_EQ(controlBindings, DefaultBindings()); });
    Tap(KKey::Down);
    Tap(KKey::Return);  // Back
    WaitFrames(PageReady);
    Do([this] { EXPECT_EQ(ControlsFile().find("up1=W"), std::string::npos); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

TEST_F(KeyboardProgramTest, ThePointerPicksACellOnTheControlsPage)
{
    OpenOptions();
    Click(60, 550);  // the Controls button
    WaitFrames(2 * PageReady);  // some of the frames pass while the page waits for the release
    Click(570, 138 + 7 * 38 + 19);  // give up the ship, second key
    Tap(KKey::Q);
    Do([] { EXPECT_EQ(controlBindings.At(Action::GiveUp, 1), KKey::Q); });
    Click(740, 550);  // Back
    WaitFrames(PageReady);
    Do([this] { EXPECT_NE(ControlsFile().find("giveup2=Q\r\n"), std::string::npos); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

// Start a game with the keyboard; the bindings of controls.ini apply in it.
TEST_F(KeyboardProgramTest, AHandWrittenControlsFileRulesTheGame)
{
    const std::string file = "[keys]\r\ngiveup1=G\r\npause1=Keypad 0\r\nfire1=F\r\n";
    WriteBytes("controls.ini", std::vector<unsigned char>(file.begin(), file.end()));
    StartEndlessGame();
    auto scroll = std::make_shared<float>();
    Tap(KKey::P);  // no longer the pause key
    Do([scroll] { *scroll = backgroundScroll.mainOffset; });
    WaitFrames(5);
    Do([scroll] { EXPECT_NE(backgroundScroll.mainOffset, *scroll); });
    Tap(KKey::Numpad0);
    Do([scroll] { *scroll = backgroundScroll.mainOffset; });
    WaitFrames(5);
    Do([scroll] { EXPECT_EQ(backgroundScroll.mainOffset, *scroll) << "Keypad 0 pauses"; });
    Tap(KKey::Numpad0);
    Tap(KKey::Escape);  // no longer gives up the ship
    Do([] { EXPECT_GT(session.playerShip->power, 0.0f); });
    Tap(KKey::G);
    Do([] { EXPECT_LE(session.playerShip->power, 0.0f); });
    WaitFrames(150);  // the ship bursts; the game-over screen counts down
    Tap(KKey::F);     // the player's fire key continues
    Do([] { EXPECT_GT(session.playerShip->power, 0.0f); });
    Tap(KKey::G);
    WaitFrames(150);
    Tap(KKey::Escape);
    WaitUntil([this] { return InMenu(); });
    Play();
    EXPECT_TRUE(ScriptFinished());
}

class DriverNoticeKeyTest : public KeyboardProgramTest, public ::testing::WithParamInterface<KKey> {
protected:
    DriverNoticeKeyTest() { headless.renderer.SetInfo({"Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", ""}); }
};

TEST_P(DriverNoticeKeyTest, ReturnOrSpacePlaysAnyway)
{
    WaitFrames(5);
    Do([this] { EXPECT_FALSE(InMenu()); });
    Tap(GetParam());
    WaitFrames(MenuReady);
    Do([this] {
        EXPECT_TRUE(InMenu());
        EXPECT_EQ(shellGlobals.MenuChoice, 1) << "the key did not reach the menu";
    });
    EXPECT_EQ(Play(), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_TRUE(headless.dialogs.OpenedDocuments().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, DriverNoticeKeyTest, ::testing::Values(KKey::Return, KKey::Space));

// With "Use gamepad" ticked the pad's confirm answers the notice as Return does, and the press
// that answered it does not go on to choose in the menu.
TEST_F(KeyboardProgramTest, ThePadsConfirmOnTheDriverNoticePlaysAnyway)
{
    headless.renderer.SetInfo({"Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", ""});
    headless.input.PlugJoystick(0, true);
    platform::JoystickState confirm;
    confirm.buttons = PadButtonMask(KPadButton::A);
    confirm.standardLayout = true;
    WaitFrames(5);
    Do([this] { EXPECT_FALSE(InMenu()); });
    Do([this, confirm] { headless.input.SetJoystick(0, confirm); });
    WaitFrames(3);
    Do([this] { headless.input.SetJoystick(0, {}); });
    WaitFrames(MenuReady);
    Do([this] {
        EXPECT_TRUE(InMenu()) << "the notice is still up, or the press went on past the menu";
        EXPECT_EQ(shellGlobals.MenuChoice, 1);
    });
    EXPECT_EQ(PlayWithGamepad(), 0);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_TRUE(headless.dialogs.OpenedDocuments().empty());
}

TEST_F(KeyboardProgramTest, APadPluggedInAfterStartIsTakenAtOnce)
{
    platform::JoystickState down;
    down.y = 65535;
    WaitFrames(MenuReady);
    Do([this] { EXPECT_FALSE(headless.input.IsJoystickOpen(0)); });
    Do([this] { headless.input.PlugJoystick(0, true); });
    WaitFrames(2);
    Do([this, down] {
        EXPECT_TRUE(headless.input.IsJoystickOpen(0));
        headless.input.SetJoystick(0, down);
    });
    WaitFrames(3);
    Do([] { EXPECT_EQ(shellGlobals.MenuChoice, 2); });
    PlayWithGamepad();
    EXPECT_TRUE(ScriptFinished());
}

// Pulled out during play, the pad pauses the game until it (or another) returns or P is pressed.
TEST_F(KeyboardProgramTest, APadPulledOutPausesTheGameUntilItReturns)
{
    headless.input.PlugJoystick(0, true);
    StartEndlessGame();
    platform::JoystickState firing;
    firing.buttons = PadButtonMask(KPadButton::A);
    firing.x = 0;
    firing.standardLayout = true;
    Do([this, firing] { headless.input.SetJoystick(0, firing); });
    WaitFrames(3);
    Do([this] { headless.input.PlugJoystick(0, false); });  // in the middle of the press
    auto scroll = std::make_shared<float>();
    WaitFrames(3);
    Do([scroll] { *scroll = backgroundScroll.mainOffset; });
    WaitFrames(30);
    Do([scroll] {
        EXPECT_EQ(backgroundScroll.mainOffset, *scroll) << "paused";
        EXPECT_FALSE(IsActionDown(Action::Fire)) << "nothing stays held";
        EXPECT_FALSE(IsActionDown(Action::MoveLeft));
    });
    Do([this] {
        headless.input.SetJoystick(0, {});
        headless.input.PlugJoystick(0, true);
    });
    WaitFrames(5);
    Do([scroll] { EXPECT_NE(backgroundScroll.mainOffset, *scroll) << "going on"; });
    Do([this] { headless.input.PlugJoystick(0, false); });
    WaitFrames(5);
    Do([scroll] { *scroll = backgroundScroll.mainOffset; });
    WaitFrames(10);
    Do([scroll] { EXPECT_EQ(backgroundScroll.mainOffset, *scroll) << "paused again"; });
    Tap(KKey::P);
    WaitFrames(5);
    Do([scroll] { EXPECT_NE(backgroundScroll.mainOffset, *scroll) << "P goes on without a pad"; });
    PlayWithGamepad();
    EXPECT_TRUE(ScriptFinished());
}

}  // namespace
