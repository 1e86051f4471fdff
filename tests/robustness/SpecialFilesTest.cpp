// A data or settings path that names a FIFO, a device or a folder: every reader of outside files
// takes it for a missing file, at once. Opening a FIFO the usual way waits for a writer for ever.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ContentError.h"
#include "ContentFiles.h"
#include "MakeTemporaryFolder.h"
#include "audio/FileBytes.h"
#include "audio/OggFileDecoder.h"
#include "graphics/PictureDecoder.h"
#include "session/LevelFile.h"
#include "shell/SettingsFolder.h"
#include "system/KConfigFile.h"
#include "system/KSystem.h"
#include "system/RegularFile.h"

namespace {

namespace fs = std::filesystem;

struct Reader {
    const char* name;
    // Reads the file at this absolute path; true when it found a file to read.
    std::function<bool(const std::string& path)> reads;
};

bool Picture(const std::string& path)
{
    DecodedPicture picture;
    return DecodePicture(path.c_str(), PictureType::Tga, picture);
}

bool ConfigFile(const std::string& path)
{
    KConfigFile ini;
    return ini.Open(path.c_str());
}

bool SoundBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path.c_str(), bytes);
}

bool OggSound(const std::string& path)
{
    platform::PcmFormat format;
    std::vector<uint8_t> pcm;
    return DecodeOggFile(path.c_str(), format, pcm);
}

bool LevelOrDivePath(const std::string& path)
{
    std::array<std::byte, 64> start{};
    return ReadFileStart(path.c_str(), start).has_value();
}

// The settings reader takes a game path: the file's name in the game folder (here its parent).
bool Settings(const std::string& path)
{
    KSystem::SetBaseFolder(fs::path(path).parent_path().c_str());
    unsigned char byte = 0;
    const long count = settings::ReadFile(fs::path(path).filename().c_str(), &byte, 1);
    KSystem::SetBaseFolder(nullptr);
    return count >= 0;
}

bool LevelToolContent(const std::string& path)
{
    try {
        leveltool::ReadFileBytes(path);
        return true;
    } catch (const leveltool::ContentError&) {
        return false;
    }
}

const Reader Readers[] = {
    {"picture", Picture},          {"ini", ConfigFile},       {"sound", SoundBytes},
    {"ogg_sound", OggSound},       {"level", LevelOrDivePath}, {"settings", Settings},
    {"level_tool", LevelToolContent},
};

class SpecialFiles : public ::testing::TestWithParam<Reader> {
protected:
    SpecialFiles() : folder(MakeTemporaryFolder("special-files"))
    {
        mkfifo((folder / "fifo").c_str(), 0644);
        fs::create_directory(folder / "folder");
        fs::create_symlink(folder / "fifo", folder / "link-to-fifo");
    }
    ~SpecialFiles() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_P(SpecialFiles, AreTakenForMissingFiles)
{
    for (const std::string& path : {(folder / "fifo").string(), (folder / "link-to-fifo").string(),
                                   (folder / "folder").string(), std::string("/dev/zero")})
        EXPECT_FALSE(GetParam().reads(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Readers, SpecialFiles, ::testing::ValuesIn(Readers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpenRegularFile, OpensRegularFilesAndLinksToThem)
{
    const fs::path folder = MakeTemporaryFolder("regular-file");
    std::ofstream(folder / "regular") << "abc";
    fs::create_symlink(folder / "regular", folder / "link");
    for (const char* name : {"regular", "link"}) {
        std::FILE* file = OpenRegularFile((folder / name).c_str());
        ASSERT_NE(file, nullptr) << name;
        char text[4] = {};
        EXPECT_EQ(std::fread(text, 1, 3, file), 3u) << name;
        EXPECT_STREQ(text, "abc");
        std::fclose(file);
    }
    EXPECT_EQ(OpenRegularFile((folder / "missing").c_str()), nullptr);
    EXPECT_EQ(OpenRegularFile(nullptr), nullptr);
    fs::remove_all(folder);
}

}  // namespace
