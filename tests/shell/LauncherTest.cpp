/*
 * Runs the launcher dialog against headless dialogs: each test queues a list of clicks, lets the
 * dialog run to its end, then looks at the return value, the globals and the two settings files.
 * Play turns the boxes into settings, while Quit and the close box write back what was read. In
 * fullscreen.stt a 0 means full screen and a 1 means a window; in gamepad.stt a 1 means the
 * gamepad is used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShellFixture.h"
#include "shell/Launcher.h"
#include "shell/ShellGlobals.h"
#include "system/KSystem.h"

namespace {

using platform::dialog_command::Cancel;
using platform::dialog_command::Close;

class LauncherTest : public ShellFixture {
protected:
    // The clicks have to be queued first, because RunLauncherDialog returns only once one of them
    // has ended the dialog. The result is true for Play and false for Quit or the close box.
    bool Run(std::vector<int> clicks)
    {
        headless.dialogs.SetDialogClicks(std::move(clicks));
        return RunLauncherDialog();
    }
    // Needs an earlier Run: back() on an empty list is undefined. After several runs it gives the
    // latest dialog.
    const platform::headless::ShownDialog& Shown() const { return headless.dialogs.ShownDialogs().back(); }
    // Joins the two files with the full-screen byte in front, so {1, 0} reads as window, no
    // gamepad.
    std::vector<unsigned char> Settings() const
    {
        std::vector<unsigned char> both = ReadBytes("data\\fullscreen.stt");
        const std::vector<unsigned char> gamepad = ReadBytes("data\\gamepad.stt");
        both.insert(both.end(), gamepad.begin(), gamepad.end());
        return both;
    }
};

TEST_F(LauncherTest, FirstRunShowsNothingTickedAndPlayWritesWindowNoGamepad)
{
    EXPECT_TRUE(Run({launcher::PlayButton}));
    EXPECT_EQ(Shown().caption, "Welcome to Quorvex !");
    EXPECT_TRUE(Shown().checkedAfterInit.empty());
    EXPECT_EQ(Settings(), (std::vector<unsigned char>{1, 0}));
    EXPECT_TRUE(shellGlobals.WindowedMode);
    EXPECT_FALSE(shellGlobals.UseGamepad);
}

TEST_F(LauncherTest, TicksChosenBeforePlayBecomeTheSettings)
{
    EXPECT_TRUE(Run({launcher::FullScreenBox, launcher::GamepadBox, launcher::PlayButton}));
    EXPECT_FALSE(shellGlobals.WindowedMode);
    EXPECT_TRUE(shellGlobals.UseGamepad);
    EXPECT_EQ(Settings(), (std::vector<unsigned char>{0, 1}));

    // The next start shows them ticked.
    shellGlobals = ShellGlobals();
    // With the globals reset, the ticks can only come from the files the first run wrote. Quit
    // leaves them ready to be compared.
    EXPECT_FALSE(Run({launcher::QuitButton}));
    EXPECT_EQ(Shown().checkedAfterInit, (std::vector<int>{launcher::FullScreenBox, launcher::GamepadBox}));
}

TEST_F(LauncherTest, QuitRewritesTheValuesReadAndIgnoresTicks)
{
    WriteBytes("data\\fullscreen.stt", {0});
    WriteBytes("data\\gamepad.stt", {1});
    // The click on the full-screen box must reach neither the file nor the globals, so the 0 read
    // at the start still stands for full screen afterwards.
    EXPECT_FALSE(Run({launcher::FullScreenBox, launcher::QuitButton}));
    EXPECT_EQ(Settings(), (std::vector<unsigned char>{0, 1}));
    EXPECT_FALSE(shellGlobals.WindowedMode);
}

// Quit, or the close box, writes back the very bytes read, whatever they are.
struct QuitBytesCase {
    // Both bytes serve twice: as the files' content before the run and as the content expected
    // after it.
    unsigned char fullScreen;
    unsigned char gamepad;
    // What ends the dialog: the Quit button or the Close command.
    int button;
};

class QuitBytesTest : public LauncherTest, public ::testing::WithParamInterface<QuitBytesCase> {};

TEST_P(QuitBytesTest, QuitWritesBackTheBytesAsRead)
{
    const QuitBytesCase& c = GetParam();
    WriteBytes("data\\fullscreen.stt", {c.fullScreen});
    WriteBytes("data\\gamepad.stt", {c.gamepad});
    EXPECT_FALSE(Run({launcher::FullScreenBox, launcher::GamepadBox, c.button}));
    EXPECT_EQ(Settings(), (std::vector<unsigned char>{c.fullScreen, c.gamepad}));
}

// The bytes 2, 255 and 7 would be lost if Quit wrote a bool as 0 or 1 instead of the byte it read.
// The last case takes the same path through the close box.
INSTANTIATE_TEST_SUITE_P(Bytes, QuitBytesTest,
                         ::testing::Values(QuitBytesCase{2, 2, launcher::QuitButton},
                                           QuitBytesCase{255, 7, launcher::QuitButton},
                                           QuitBytesCase{1, 0, launcher::QuitButton},
                                           QuitBytesCase{0, 2, Close}));

// Each file falls back by itself: the absent fullscreen.stt comes out as 1, while the 2 in
// gamepad.stt is kept.
TEST_F(LauncherTest, QuitWritesTheDefaultForAMissingFileBesideAnOddByte)
{
    WriteBytes("data\\gamepad.stt", {2});
    EXPECT_FALSE(Run({launcher::QuitButton}));
    EXPECT_EQ(Settings(), (std::vector<unsigned char>{1, 2}));
}

// A 2 counts as neither full screen nor gamepad, so both boxes start clear. Play then writes plain
// values, turning {2, 2} into {1, 0}, where Quit would have kept the 2s.
TEST_F(LauncherTest, OddBytesMeanWindowAndNoGamepad)
{
    WriteBytes("data\\fullscreen.stt", {2});
    WriteBytes("data\\gamepad.stt", {2});
    EXPECT_TRUE(Run({launcher::PlayButton}));
    EXPECT_TRUE(Shown().checkedAfterInit.empty());
    EXPECT_TRUE(shellGlobals.WindowedMode);
    EXPECT_FALSE(shellGlobals.UseGamepad);
    EXPECT_EQ(Settings(), (std::vector<unsigned char>{1, 0}));
}

TEST_F(LauncherTest, EscapeIsSwallowedAndTheCloseBoxQuits)
{
    EXPECT_FALSE(Run({Cancel, Cancel, Close}));
    // Both Cancels reach the dialog's procedure but do not end it; the third command does.
    EXPECT_EQ(Shown().commands, (std::vector<int>{Cancel, Cancel, Close}));
    EXPECT_EQ(Shown().result, launcher::QuitResult);
    EXPECT_EQ(Settings(), (std::vector<unsigned char>{1, 0}));
}

TEST_F(LauncherTest, HelpAsksTheDesktopEachTimeAndStaysOpen)
{
    EXPECT_TRUE(Run({launcher::HelpButton, launcher::HelpButton, launcher::PlayButton}));
    const std::vector<std::string>& opened = headless.dialogs.OpenedDocuments();
    // An ASSERT, since the lines below index the list and must not run if it is short.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], PathOf("data\\help\\index.html"));
    EXPECT_EQ(opened[1], opened[0]);
}

TEST_F(LauncherTest, ShowsThePictureBesideTheExecutable)
{
    Run({launcher::QuitButton});
    ASSERT_FALSE(Shown().controls.empty());
    EXPECT_EQ(Shown().controls[0].kind, platform::DialogControlKind::Picture);
    // The texts run parallel to the controls, so the picture's entry holds the path of its bitmap.
    EXPECT_EQ(Shown().texts[0], PathOf("resources\\launcher.bmp"));
}

TEST_F(LauncherTest, UnwritableGameFolderKeepsTheSettingsInTheUserFolder)
{
    // Nobody, not even root, creates files under /proc.
    KSystem::SetBaseFolder("/proc");
    const std::filesystem::path user = MakeFolder("user");
    headless.dialogs.SetUserDataFolder(user.string() + "/");
    EXPECT_TRUE(Run({launcher::FullScreenBox, launcher::PlayButton}));
    // Only the full-screen byte is checked: 0, because the box was ticked before Play.
    EXPECT_EQ(ReadBytes((user / "data/fullscreen.stt").string()), (std::vector<unsigned char>{0}));

    // Forgetting the globals makes the second run read the setting again, which shows that the
    // user folder is used for reading as well as for writing.
    shellGlobals = ShellGlobals();
    Run({launcher::QuitButton});
    EXPECT_EQ(Shown().checkedAfterInit, (std::vector<int>{launcher::FullScreenBox}));
}

}  // namespace
