/*
 * Checks how settings files are replaced, read back and placed, in a temporary game folder that
 * the fixture makes for each case. To act as an installed game, a case moves the base folder to
 * /proc, where new files cannot be created, and settings must then go to the user's data folder,
 * or fail if there is none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ShellFixture.h"
#include "shell/SettingsFolder.h"
#include "system/KSystem.h"

namespace {

using SettingsFolderTest = ShellFixture;

// Folders count as well as files, and subfolders are not entered. The failed write case relies on
// this: its blocking folder is the one entry expected.
int FilesIn(const std::filesystem::path& folder)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST_F(SettingsFolderTest, WritesBesideTheExecutableAndReplacesTheOldFileWhole)
{
    const unsigned char first[] = {1, 2, 3, 4};
    const unsigned char second[] = {9};
    ASSERT_TRUE(settings::WriteFile("data\\x.stt", first, sizeof first));
    // Shorter than the first write on purpose, so old bytes left at the end would show in the
    // comparison.
    ASSERT_TRUE(settings::WriteFile("data\\x.stt", second, sizeof second));
    EXPECT_EQ(ReadBytes("data\\x.stt"), (std::vector<unsigned char>{9}));
    EXPECT_EQ(FilesIn(root / "data"), 1);  // no temporary file left behind

    unsigned char read[8] = {};
    // The result is the number of bytes read, not the room in the buffer, and -1 stands for a
    // missing file.
    EXPECT_EQ(settings::ReadFile("data\\x.stt", read, sizeof read), 1);
    EXPECT_EQ(read[0], 9);
    EXPECT_EQ(settings::ReadFile("data\\missing.stt", read, sizeof read), -1);
}

TEST_F(SettingsFolderTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    WriteBytes("preferences.raw", {7, 7});
    // A folder in the way of the rename: the write must fail and say so.
    std::filesystem::create_directories(root / "data" / "blocked.stt");
    const unsigned char bytes[] = {1};
    EXPECT_FALSE(settings::WriteFile("data\\blocked.stt", bytes, 1));
    EXPECT_EQ(FilesIn(root / "data"), 1);
    EXPECT_EQ(ReadBytes("preferences.raw"), (std::vector<unsigned char>{7, 7}));
}

TEST_F(SettingsFolderTest, AnInstalledGameUsesTheUserFolderWithTheSameNames)
{
    KSystem::SetBaseFolder("/proc");
    const std::filesystem::path user = MakeFolder("user");
    headless.dialogs.SetUserDataFolder(user.string() + "/");
    EXPECT_EQ(settings::WritePath("data\\gamepad.stt"), (user / "data/gamepad.stt").string());
    EXPECT_EQ(settings::WritePath("preferences.raw"), (user / "preferences.raw").string());

    // Write and read must agree on the folder: the bytes written to the user's folder come back
    // under the same game path.
    const unsigned char bytes[] = {5, 6};
    ASSERT_TRUE(settings::WriteFile("data\\gamepad.stt", bytes, sizeof bytes));
    unsigned char read[2] = {};
    EXPECT_EQ(settings::ReadFile("data\\gamepad.stt", read, sizeof read), 2);
    EXPECT_EQ(read[1], 6);
}

TEST_F(SettingsFolderTest, WithoutAUserFolderAnUnwritableGameFolderFailsQuietly)
{
    KSystem::SetBaseFolder("/proc");
    const unsigned char bytes[] = {1};
    EXPECT_FALSE(settings::WriteFile("preferences.raw", bytes, 1));
}

}  // namespace
