// An installed game (the marker beside its executable) keeps the player's files in the user's
// folder, even where it could write its own folder, as root can.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "session/SessionGlobals.h"
#include "shell/Launcher.h"
#include "shell/Preferences.h"
#include "shell/SettingsFolder.h"
#include "shell/ShellGlobals.h"
#include "system/KSystem.h"
#include "MakeTemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// The parent folders are made first because an ofstream does not create them; an existing file is
// replaced whole.
void Write(const fs::path& file, const Bytes& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as no bytes, so comparing the result with a one-byte content
// also proves that the file exists.
Bytes Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below a folder, relative to it.
std::set<std::string> FilesBelow(const fs::path& folder)
{
    // The folder itself must exist, or the iterator throws. An empty folder gives an empty set,
    // and folders alone never show up in the result.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

// A writable game folder with its data folder, a user folder beside it, and the working folder
// moved to a third one, so that a stray relative write shows.
class InstalledSettingsTest : public ::testing::Test {
protected:
    // The old working folder is noted before the move, since the destructor has to go back to it.
    // The three global structures are reset because they outlive a test and would carry settings
    // or scores into the next one.
    InstalledSettingsTest() : root(MakeTemporaryFolder("quorvex-install"))
    {
        fs::create_directories(game / "data");
        fs::create_directories(user);
        fs::create_directories(working);
        previousWorkingFolder = fs::current_path();
        fs::current_path(working);
        KSystem::SetBaseFolder(game.c_str());
        shellGlobals = ShellGlobals();
        session = SessionGlobals();
        preferences = PreferenceGlobals();
    }
    // The working folder is left before the tree that holds it is removed. The error code overload
    // keeps a failed removal from throwing out of a destructor.
    ~InstalledSettingsTest() override
    {
        KSystem::SetBaseFolder(nullptr);
        fs::current_path(previousWorkingFolder);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void Install() const { Write(game / settings::InstalledMarker, {'x'}); }
    void GiveTheUserAFolder() { headless.dialogs.SetUserDataFolder(user.string() + "/"); }

    platform::headless::HeadlessPlatform headless;
    // Members are initialised in the order they are declared, so root has to stand before the
    // three folders built from it.
    const fs::path root;
    const fs::path game = root / "game";
    const fs::path user = root / "user";
    const fs::path working = root / "working";
    fs::path previousWorkingFolder;
};

TEST_F(InstalledSettingsTest, WhereEachSettingsFileGoes)
{
    struct Case {
        bool installed;
        bool userFolder;
        std::string expected;  // below root; empty: nowhere
    };
    // Without the marker the user folder makes no difference. With the marker but no user folder
    // the write must fail and not fall back on the game folder, writable though it is.
    const Case cases[] = {
        {false, false, "game/data/gamepad.stt"},
        {false, true, "game/data/gamepad.stt"},
        {true, true, "user/data/gamepad.stt"},
        {true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("installed ") + (c.installed ? "yes" : "no") + ", user folder " +
                     (c.userFolder ? "yes" : "no"));
        // Each case starts without files from the one before. The user folder is not made again,
        // so the installed case also shows that writing creates it together with its data folder.
        fs::remove_all(game);
        fs::remove_all(user);
        fs::create_directories(game / "data");
        headless.dialogs.SetUserDataFolder(c.userFolder ? user.string() + "/" : "");
        if (c.installed)
            Install();
        // Taken after Install, so the marker counts as already there and only what WriteFile adds
        // can differ.
        const std::set<std::string> before = FilesBelow(root);

        const bool written = settings::WriteFile("data\\gamepad.stt", Bytes{1}.data(), 1);
        EXPECT_EQ(written, !c.expected.empty());
        std::set<std::string> expected = before;
        if (!c.expected.empty()) {
            expected.insert(c.expected);
            EXPECT_EQ(settings::WritePath("data\\gamepad.stt"), (root / c.expected).string());
        }
        // The whole root is compared, working folder included, so a second copy or a stray file in
        // any of the three folders fails the case.
        EXPECT_EQ(FilesBelow(root), expected);
    }
}

TEST_F(InstalledSettingsTest, TheUsersCopyWinsOverOneShippedBesideTheGame)
{
    Install();
    Write(game / "data/fullscreen.stt", {0});
    GiveTheUserAFolder();
    // Neither file holds 9, so a read that reports success but leaves the byte alone is noticed.
    uint8_t byte = 9;
    // Until the user has a copy, what ships with the game is read.
    EXPECT_EQ(settings::ReadFile("data\\fullscreen.stt", &byte, 1), 1);
    EXPECT_EQ(byte, 0);
    Write(user / "data/fullscreen.stt", {1});
    EXPECT_EQ(settings::ReadFile("data\\fullscreen.stt", &byte, 1), 1);
    EXPECT_EQ(byte, 1);
}

TEST_F(InstalledSettingsTest, LauncherTicksAndBestScoresLiveInTheUsersFolder)
{
    Install();
    GiveTheUserAFolder();
    // Taken once the marker is in place; the launcher and the preferences must leave this set as
    // it is.
    const std::set<std::string> gameFiles = FilesBelow(game);

    headless.dialogs.SetDialogClicks({launcher::FullScreenBox, launcher::PlayButton});
    ASSERT_TRUE(RunLauncherDialog());
    LoadPreferences();
    session.highScores[1][2] = 54321;
    SavePreferences();

    EXPECT_EQ(FilesBelow(game), gameFiles);
    EXPECT_EQ(FilesBelow(working), std::set<std::string>());
    EXPECT_EQ(FilesBelow(user), (std::set<std::string>{"data/fullscreen.stt", "data/gamepad.stt", "preferences.raw"}));
    // The click on the full-screen box ends up as a single zero byte, which the second run below
    // takes as not windowed.
    EXPECT_EQ(Read(user / "data/fullscreen.stt"), Bytes{0});

    // The next run reads them back.
    shellGlobals = ShellGlobals();
    // Clearing the globals makes the files the only place from which the score and the window mode
    // can come back. This time only the play button is clicked, so the box keeps what was loaded.
    session = SessionGlobals();
    headless.dialogs.SetDialogClicks({launcher::PlayButton});
    ASSERT_TRUE(RunLauncherDialog());
    EXPECT_FALSE(shellGlobals.WindowedMode);
    LoadPreferences();
    EXPECT_EQ(session.highScores[1][2], 54321);
}

}  // namespace
