/*
 * Supplies the level tests with made-up pictures, a compiler call on a string, readers for single
 * fields of a binary image, and a temporary folder. The field readers share one template that puts
 * a value together byte by byte, so they do not depend on the byte order of the machine. Linking
 * this code also registers a clean-up step that runs once after the last test.
 */
#include "TestLevels.h"

#include <bit>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "AlienKinds.h"
#include "Preview.h"
#include "TomlReader.h"

using namespace leveltool;

namespace {

// The review pictures leave font caches for the whole process; the sanitizer build wants them
// gone by the end.
class TextCaches : public ::testing::Environment {
public:
    void TearDown() override { ReleaseTextCaches(); }
};

// Registered while the globals are set up, because it has to happen before the tests start.
// GoogleTest takes ownership of the object and deletes it, so nothing here may do so.
const ::testing::Environment* const textCaches = ::testing::AddGlobalTestEnvironment(new TextCaches);

}  // namespace

DecodedPicture PlainPicture(int width, int height)
{
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.hasAlpha = true;
    // 0xFF in all four channels gives white and full opacity at once.
    picture.rgba.assign(static_cast<std::size_t>(width * height * 4), 0xFF);
    return picture;
}

AlienPictures PicturesOfSizes(const std::vector<Size>& sizes)
{
    AlienPictures pictures;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // Picture numbers start at 1, and a fraction in a size is cut off.
        pictures.Add(static_cast<int32_t>(i + 1),
                     PlainPicture(static_cast<int>(sizes[i].width), static_cast<int>(sizes[i].height)));
    }
    return pictures;
}

AlienPictures UniformPictures(float width, float height)
{
    // Numbers 1 to 36. The round brackets matter: they ask for 36 copies of one size.
    return PicturesOfSizes(std::vector<Size>(36, Size{width, height}));
}

CompiledLevel CompileLevel(const std::string& text, const AlienPictures& pictures)
{
    // The expected messages of the error tests begin with this file name, so the two must change
    // together.
    return ReadLevelText(TomlDocument::FromText(text, "test.toml"), pictures);
}

namespace {

// Picks the unsigned type of the same size, since the final bit_cast needs equal sizes, and
// collects the bytes lowest first: 2C 01 00 00 gives 0x2C + 0x01 * 256 = 300. An offset past the
// end throws from at() instead of reading foreign memory.
template <typename T>
T ValueAt(const std::vector<std::byte>& image, std::size_t offset)
{
    using Bits = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    Bits bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        // The shift is done in 64 bits; for the last byte of a double it is 56, too far for an
        // int.
        bits = static_cast<Bits>(
            bits | static_cast<Bits>(std::to_integer<uint64_t>(image.at(offset + i)) << (8 * i)));
    }
    return std::bit_cast<T>(bits);
}

}  // namespace

int32_t Int32At(const std::vector<std::byte>& image, std::size_t offset)
{
    return ValueAt<int32_t>(image, offset);
}
int16_t Int16At(const std::vector<std::byte>& image, std::size_t offset)
{
    return ValueAt<int16_t>(image, offset);
}
float FloatAt(const std::vector<std::byte>& image, std::size_t offset)
{
    return ValueAt<float>(image, offset);
}
double DoubleAt(const std::vector<std::byte>& image, std::size_t offset)
{
    return ValueAt<double>(image, offset);
}
uint8_t ByteAt(const std::vector<std::byte>& image, std::size_t offset)
{
    return ValueAt<uint8_t>(image, offset);
}

ScratchFolder::ScratchFolder()
{
    std::random_device seed;
    root = std::filesystem::temp_directory_path() / ("quorvex-levels-" + std::to_string(seed()));
    std::filesystem::create_directories(root);
}

ScratchFolder::~ScratchFolder()
{
    // With an error code the removal does not throw, which would end the program if it left a
    // destructor.
    std::error_code ignored;
    // Symbolic links are removed, not followed, so a link to real data in the folder leaves that
    // data alone.
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path ScratchFolder::Write(const std::string& name, const std::string& text) const
{
    // The name may contain folders, which are created as needed.
    const std::filesystem::path file = root / name;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the line ends as given. The stream is a temporary, so the file is closed
    // before its path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}
