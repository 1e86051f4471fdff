// The whole program on the headless backends when the machine or the data let it down: no data
// folder, a damaged or missing level file, music that is no Ogg Vorbis, no sound card, a gamepad
// chosen but none plugged in, a game folder that cannot be written. Each time the game plays on, shows only the messages it owes, and
// quits cleanly.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "player/PlayerShip.h"
#include "platform/Platform.h"
#include "platform/headless/VirtualAudio.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "shell/Launcher.h"
#include "shell/Preferences.h"
#include "shell/ShellGlobals.h"

namespace {

// Frames from the window's first frame to a menu that takes input.
constexpr int MenuReady = 45;

// A message box as caption and text.
using Message = std::pair<std::string, std::string>;

class FailurePathTest : public ProgramFixture {
protected:
    bool MenuShown() const { return MenuPageShown(); }
    bool RouteScreenShown() { return headless.input.Mouse().x == 50 && headless.input.Mouse().y == 50; }
    // The options screen draws its knobs and the difficulty marker as warm-lit squares.
    bool OptionsShown() const
    {
        for (const platform::headless::DrawRecord& draw : headless.renderer.Draws())
            if (draw.kind == platform::headless::DrawRecord::Kind::Quad &&
                draw.color == platform::Color{1.0f, 0.86f, 0.4f, 1.0f})
                return true;
        return false;
    }

    // From the menu with Play chosen into a game on route 1.
    void StartGame()
    {
        WaitUntil([this] { return MenuShown(); });
        WaitFrames(MenuReady);
        Tap(KKey::Return);
        WaitUntil([this] { return RouteScreenShown(); });
        WaitFrames(15);
        Tap(KKey::Return);
        WaitUntil([] { return session.playerShip != nullptr; });
    }

    // Holding Right moves the ship: the game goes on and takes its controls.
    void ShipStillFlies()
    {
        auto before = std::make_shared<float>();
        Do([before] { *before = session.playerShip->shipX; });
        Key(KKey::Right, true);
        WaitFrames(30);
        Key(KKey::Right, false);
        Do([before] { EXPECT_GT(session.playerShip->shipX, *before + 20.0f); });
    }

    // Escape gives up the ship; held into the game-over screen it leaves for the menu at once.
    void GiveUpToTheMenu()
    {
        Key(KKey::Escape, true);
        WaitUntil([] { return session.playerShip == nullptr; });
        Key(KKey::Escape, false);
        WaitUntil([this] { return MenuShown(); });
    }

    // Every sound object gone, the window closed, the desktop's pointer back, the settings saved.
    void ExpectCleanTeardown()
    {
        EXPECT_FALSE(headless.window.IsOpen());
        EXPECT_TRUE(headless.input.IsCursorVisible());
        EXPECT_TRUE(audio->Samples().empty());
        EXPECT_TRUE(audio->Streams().empty());
        EXPECT_EQ(ReadBytes("preferences.raw").size(), kPreferencesSize);
    }

    std::vector<Message> Messages() const
    {
        std::vector<Message> shown;
        for (const auto& message : headless.dialogs.Messages())
            shown.emplace_back(message.title, message.text);
        return shown;
    }
};

// A level that is over as soon as it starts: one wave without aliens whose time has come.
LevelData QuickLevel()
{
    LevelData level;
    std::strncpy(level.levelName.data(), "Quick", level.levelName.size() - 1);
    level.layerCount = 1;
    level.timelineStart = -80;
    return level;
}

// No data folder at all (nor the launcher's resources): every screen still comes, without
// pictures and without a word, and the program ends as usual. With no route list there is no
// level 1: the one message box says so, and the game is back in the main menu with nothing
// recorded.
class MissingDataTest : public FailurePathTest {
protected:
    MissingDataTest()
    {
        // The game folder holds only links into the build: removing them leaves the build whole.
        std::filesystem::remove_all(root / "data");
        std::filesystem::remove_all(root / "resources");
        headless.renderer.SetInfo({"Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", ""});
    }
};

TEST_F(MissingDataTest, EveryScreenComesSilentlyAndTheGameQuitsCleanly)
{
    // The driver notice, on a software renderer: play anyway.
    WaitFrames(5);
    Do([this] { EXPECT_TRUE(headless.input.IsCursorVisible()); });
    Click(400, 420);
    // The main menu, then the options and back.
    WaitUntil([this] { return MenuShown(); });
    WaitFrames(MenuReady);
    Tap(KKey::Down);
    Tap(KKey::Return);
    WaitUntil([this] { return OptionsShown(); });
    Click(700, 550);
    // Play: the route screen, a route, and straight back to the menu.
    WaitUntil([this] { return MenuShown(); });
    WaitFrames(MenuReady);
    Tap(KKey::Up);
    Tap(KKey::Return);
    WaitUntil([this] { return RouteScreenShown(); });
    WaitFrames(15);
    Tap(KKey::Return);
    WaitUntil([this] { return !Messages().empty(); });
    Do([] { EXPECT_EQ(session.playerShip, nullptr); });
    // The menu again, then Quit (Up from Play goes round to it), which ends the program long
    // before the script would close the window.
    WaitUntil([this] { return MenuShown(); });
    WaitFrames(MenuReady);
    Tap(KKey::Up);
    Tap(KKey::Return);
    WaitFrames(600);

    EXPECT_EQ(RunProgramWith({launcher::PlayButton}), 0);
    EXPECT_FALSE(ScriptFinished());
    ExpectCleanTeardown();
    const std::vector<Message> expected = {{PathOf("data\\levels\\eagle\\levels.ini"), "this route has no level 1"}};
    EXPECT_EQ(Messages(), expected);
    EXPECT_TRUE(headless.dialogs.OpenedDocuments().empty());
    EXPECT_FALSE(musicGlobals.CurrentMusicPath.ends_with("congrats.ogg"));
    EXPECT_EQ(session.highScores[0][1], 1100);  // nothing recorded
    EXPECT_FALSE(session.routeFinished);
}

// A level file that is missing or too short: its two boxes one after the other when the level
// starts (here from inside the play, once the first level is over) and its path on standard
// error, then play goes on in an empty level, which ends once its title has passed: the route
// goes on to its next level.
class BrokenLevelFileTest : public FailurePathTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(BrokenLevelFileTest, ShowsBothBoxesThenTheRouteGoesOn)
{
    WriteEagleRoute({QuickLevel(), EndlessLevel(), EndlessLevel()});
    const std::string broken = "data\\levels\\eagle\\level2.lev";
    const std::vector<unsigned char> whole = ReadBytes(broken);
    std::filesystem::remove(PathOf(broken));
    if (GetParam() > 0)
        WriteBytes(broken, {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(GetParam())});
    StartGame();
    WaitUntil([] { return session.levelNumber == 2; });
    Do([this, broken] {
        const std::vector<Message> expected = {{"error", "level size is not matching"},
                                               {PathOf(broken), "error opening level"}};
        EXPECT_EQ(Messages(), expected);
        EXPECT_EQ(levelModel.layerCount, 0);
    });
    ShipStillFlies();
    WaitUntil([] { return session.levelNumber == 3; });
    Do([] {
        EXPECT_EQ(levelModel.layerCount, 1);
        EXPECT_FALSE(session.routeFinished);
    });
    GiveUpToTheMenu();

    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgramWith({launcher::PlayButton}), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ScriptFinished());
    ExpectCleanTeardown();
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_NE(said.find(PathOf(broken)), std::string::npos) << said;
}

// Missing, empty, one byte short of a level.
INSTANTIATE_TEST_SUITE_P(Files, BrokenLevelFileTest, ::testing::Values(0, 1000, 238119));

// Music that is no Ogg Vorbis: its box once, then silence, and the level plays.
TEST_F(FailurePathTest, MusicThatIsNoOggVorbisShowsItsBoxThenPlaysInSilence)
{
    WriteEagleRoute({EndlessLevel()});
    const std::string notMusic = "data\\levels\\eagle\\notmusic.ogg";
    const std::string text = "not music at all";
    WriteBytes(notMusic, {text.begin(), text.end()});
    std::vector<unsigned char> ini = ReadBytes("data\\levels\\eagle\\levels.ini");
    const std::string music = "M1=" + notMusic + "\r\n";
    ini.insert(ini.end(), music.begin(), music.end());
    WriteBytes("data\\levels\\eagle\\levels.ini", ini);

    StartGame();
    WaitFrames(10);
    Do([this] {
        EXPECT_EQ(Messages(), (std::vector<Message>{{"error", "error could not detect ogg file"}}));
        ASSERT_NE(musicGlobals.CurrentMusic, nullptr);
        EXPECT_FALSE(musicGlobals.CurrentMusic->IsPlaying());
    });
    ShipStillFlies();
    GiveUpToTheMenu();

    EXPECT_EQ(RunProgramWith({launcher::PlayButton}), 0);
    EXPECT_TRUE(ScriptFinished());
    ExpectCleanTeardown();
    EXPECT_EQ(Messages().size(), 1u);
}

// No sound card: the game's own choice of device falls back to the virtual one and plays the
// same, silently; with no device at all every sound is simply silent.
class NoSoundCardTest : public FailurePathTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NoSoundCardTest, TheGamePlaysTheSameWithoutAWord)
{
    const bool fallback = GetParam();
    if (fallback) {
        // No such OpenAL backend: nothing opens, as on a machine without sound. OpenAL reads this
        // when it is first used, which is later in this test's own process.
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        InstallAudioDevice();
    } else {
        platform::Current().audio = nullptr;
    }
    WriteEagleRoute({EndlessLevel()});
    StartGame();
    Do([this, fallback] { EXPECT_EQ(audio->Samples().empty(), !fallback); });
    ShipStillFlies();
    GiveUpToTheMenu();

    EXPECT_EQ(RunProgramWith({launcher::PlayButton}), 0);
    EXPECT_TRUE(ScriptFinished());
    ExpectCleanTeardown();
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, NoSoundCardTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FallsBackToTheVirtualDevice" : "NoDeviceAtAll"; });

// "Use gamepad" ticked with no joystick plugged in: nothing is captured, and the keyboard works
// the menus and the ship as always.
TEST_F(FailurePathTest, GamepadChosenWithoutAJoystickPlaysWithTheKeyboard)
{
    WriteEagleRoute({EndlessLevel()});
    StartGame();
    Do([this] {
        EXPECT_TRUE(shellGlobals.UseGamepad);
        EXPECT_FALSE(headless.input.IsJoystickOpen(0));
    });
    ShipStillFlies();
    GiveUpToTheMenu();

    EXPECT_EQ(RunProgramWith({launcher::GamepadBox, launcher::PlayButton}), 0);
    EXPECT_TRUE(ScriptFinished());
    ExpectCleanTeardown();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadBytes("data\\gamepad.stt"), (std::vector<unsigned char>{1}));
}

// The game's folder cannot be written (an installed game, a read-only disk): the settings saved
// there before are read and never touched, the new ones go to the user's own folder (or nowhere
// when there is none), and the game plays as usual. The game runs in a child process as a user
// who cannot write the folder, as even root could otherwise.
class UnwritableFolderTest : public FailurePathTest, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr int CannotDropRights = 77;
    static constexpr uid_t Nobody = 65534;

    UnwritableFolderTest()
    {
        if (GetParam()) {
            user = MakeFolder("user");
            chmod(user.c_str(), 0777);
            headless.dialogs.SetUserDataFolder(user.string() + "/");
        }
    }
    ~UnwritableFolderTest() override { LockFolders(false); }

    void LockFolders(bool locked) const
    {
        for (const auto& folder : {root, root / "data", root / "elsewhere"})
            chmod(folder.c_str(), locked ? 0555 : 0755);
    }

    // The exit code of work run in a child that cannot write the game's folder.
    int RunUnwritable(const std::function<int()>& work)
    {
        LockFolders(true);
        const pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0))
                _exit(CannotDropRights);
            if (access(root.c_str(), W_OK) == 0)
                _exit(CannotDropRights);
            _exit(work());
        }
        int status = 0;
        waitpid(child, &status, 0);
        LockFolders(false);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path user;
};

TEST_P(UnwritableFolderTest, TheSettingsSavedBeforeStayAndTheGamePlays)
{
    PreferencesRecord saved;
    saved.difficulty = 1;
    saved.highScores.fill(5000);
    const PreferencesBytes savedBytes = EncodePreferences(saved);
    const std::vector<unsigned char> preferencesBefore(savedBytes.begin(), savedBytes.end());
    WriteBytes("preferences.raw", preferencesBefore);
    WriteBytes("data\\fullscreen.stt", {1});
    WriteBytes("data\\gamepad.stt", {0});
    WriteEagleRoute({EndlessLevel()});

    // Into the options: Hard, then Back; into a game and out; the window closes in the menu.
    WaitUntil([this] { return MenuShown(); });
    WaitFrames(MenuReady);
    Tap(KKey::Down);
    Tap(KKey::Return);
    WaitUntil([this] { return OptionsShown(); });
    Click(550, 470);
    WaitFrames(3);
    Click(700, 550);
    WaitUntil([this] { return MenuShown(); });
    WaitFrames(MenuReady);
    Tap(KKey::Up);
    Tap(KKey::Return);
    WaitUntil([this] { return RouteScreenShown(); });
    WaitFrames(15);
    Tap(KKey::Return);
    WaitUntil([] { return session.playerShip != nullptr; });
    GiveUpToTheMenu();
    const int played = RunUnwritable([this] {
        const bool clean = RunProgramWith({launcher::PlayButton}) == 0 && ScriptFinished() && Messages().empty();
        return clean && session.difficulty == 3 ? 0 : 1;
    });
    ASSERT_NE(played, CannotDropRights) << "no user who cannot write the folder";
    EXPECT_EQ(played, 0);

    EXPECT_EQ(ReadBytes("preferences.raw"), preferencesBefore);
    EXPECT_EQ(ReadBytes("data\\fullscreen.stt"), (std::vector<unsigned char>{1}));
    EXPECT_EQ(ReadBytes("data\\gamepad.stt"), (std::vector<unsigned char>{0}));
    if (!GetParam())
        return;
    EXPECT_EQ(ReadBytes((user / "data/fullscreen.stt").string()), (std::vector<unsigned char>{1}));
    // The next start takes the user's copy: hard, and the best scores kept from before.
    const int nextStart = RunUnwritable([] {
        ResetSessionGlobals();
        LoadPreferences();
        return session.difficulty == 3 && session.highScores[0][0] == 5000 ? 0 : 1;
    });
    EXPECT_EQ(nextStart, 0);
}

INSTANTIATE_TEST_SUITE_P(UserFolder, UnwritableFolderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WithAUserFolder" : "WithNone"; });

}  // namespace
