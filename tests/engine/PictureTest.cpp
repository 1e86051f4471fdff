/*
 * Writes sample pictures and hand-made bytes, then checks what the decoder, the header reader and
 * KGraphic make of them. The plain tests go from a file or a byte buffer straight to the decoding
 * functions, so they need no screen. The fixture tests load through KGraphic and look at the
 * texture that the headless renderer recorded, by the handle the picture returns. Screen and
 * display settings are shared state outside the picture, so they must be set before a picture is
 * created or loaded.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EngineFixture.h"
#include "PictureWriter.h"
#include "graphics/PictureDecoder.h"
#include "graphics/PictureHeader.h"

namespace {

using platform::TextureTarget;

std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "picture_" + name;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Binary mode matters, since text mode on Windows would add a byte before each 10 in the data.
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The writeAlpha flag goes to the writer, while keepsAlpha is what the decoder must report
// afterwards.
struct FormatCase {
    const char* name;
    PictureType type;
    bool writeAlpha;
    bool keepsAlpha;
};

const FormatCase Formats[] = {
    {"a.tga", PictureType::Tga, true, true},   {"b.tga", PictureType::Tga, false, false},
    {"a.png", PictureType::Png, true, true},   {"b.png", PictureType::Png, false, false},
    {"a.bmp", PictureType::Bmp, false, false}, {"a.jpg", PictureType::Jpg, false, false},
    {"a.pcx", PictureType::Pcx, false, false}, {"a.tif", PictureType::Tif, true, true},
};

// The place in the name does not decide: a.bmp.tga and a.tga.bmp both give Bmp, so Bmp is
// preferred to Tga wherever it stands. Case is ignored, and x.tiff counts as Tif. An empty or null
// path gives None.
TEST(PictureType, ChosenByTheLastExtensionInListOrder)
{
    const struct {
        const char* path;
        PictureType type;
    } cases[] = {
        {"data\\gfx\\mouse.tga", PictureType::Tga}, {"DATA\\GFX\\MOUSE.TGA", PictureType::Tga},
        {"a.jpg", PictureType::Jpg},                {"a.bmp.tga", PictureType::Bmp},
        {"a.tga.bmp", PictureType::Bmp},            {"x.tif", PictureType::Tif},
        {"x.tiff", PictureType::Tif},               {"x.pcx", PictureType::Pcx},
        {"x.png", PictureType::Png},                {"x.gif", PictureType::None},
        {"", PictureType::None},                    {nullptr, PictureType::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureTypeFromPath(c.path), c.type) << (c.path ? c.path : "null");
}

TEST(PictureDecoder, EveryFormatDecodesWithItsAlphaRule)
{
    // The sides differ, 6 by 4, so swapped width and height or a wrong row length would show up in
    // the checks below.
    const SamplePicture sample = MakeQuadrants(6, 4, true);
    for (const FormatCase& format : Formats) {
        const std::string path = TempPath(format.name);
        ASSERT_TRUE(WritePicture(path.c_str(), format.type, sample, format.writeAlpha)) << format.name;
        DecodedPicture picture;
        ASSERT_TRUE(DecodePicture(path.c_str(), format.type, picture)) << format.name;
        EXPECT_EQ(picture.width, 6);
        EXPECT_EQ(picture.height, 4);
        EXPECT_EQ(picture.hasAlpha, format.keepsAlpha) << format.name;
        // Row 3, column 0 is the bottom-left texel: (3 * 6) * 4 + 3 = 75 is its alpha byte. The
        // sample is transparent there, so a format that drops alpha must fill in 255 instead of 0.
        const uint8_t bottomAlpha = picture.rgba[(3 * 6) * 4 + 3];
        EXPECT_EQ(bottomAlpha, format.keepsAlpha ? 0 : 255) << format.name;
        if (format.type != PictureType::Jpg) {  // lossless formats keep the exact colours
            EXPECT_EQ(picture.rgba[0], 255) << format.name;                // top-left red
            // Texel 5 is the last of the top row, and its green byte is at 5 * 4 + 1 = 21. A
            // picture decoded mirrored or upside down would fail here or at the red check.
            EXPECT_EQ(picture.rgba[(5) * 4 + 1], 255) << format.name;      // top-right green
            if (!format.keepsAlpha) {  // TIFF premultiplies the colour of transparent texels
                EXPECT_EQ(picture.rgba[(3 * 6) * 4 + 2], 255) << format.name;  // bottom-left blue
                EXPECT_EQ(picture.rgba[(3 * 6) * 4 + 0], 0) << format.name;
            }
        }
    }
}

TEST(PictureDecoder, DamagedAndHostileFilesAreRefused)
{
    const std::string garbage = TempPath("garbage.png");
    WriteBytes(garbage, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    DecodedPicture picture;
    EXPECT_FALSE(DecodePicture(garbage.c_str(), PictureType::Png, picture));
    // A refused file must leave the picture without a size, so that a caller does not go on to
    // read pixels that were never decoded.
    EXPECT_EQ(picture.width, 0);

    // A valid header that claims 60000 x 60000 pixels.
    std::vector<uint8_t> huge = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x60, 0xEA, 0x60, 0xEA, 32, 0x28};
    // Only 1000 - 18 = 982 bytes follow the header, while the claimed size at 4 bytes a pixel
    // needs 14.4 billion. The claim has to be refused without an attempt to decode that much.
    huge.resize(1000, 0x7F);
    const std::string hugePath = TempPath("huge.tga");
    WriteBytes(hugePath, huge);
    EXPECT_FALSE(DecodePicture(hugePath.c_str(), PictureType::Tga, picture));

    // A picture cut off in the middle of its pixels.
    const std::string cut = TempPath("cut.png");
    ASSERT_TRUE(WritePicture(cut.c_str(), PictureType::Png, MakeQuadrants(64, 64, true), true));
    FILE* file = std::fopen(cut.c_str(), "rb");
    std::vector<uint8_t> bytes(4096);
    // The vector shrinks to the count actually read, so the halving below cuts real file data and
    // not the unused end of the buffer.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    bytes.resize(bytes.size() / 2);
    WriteBytes(cut, bytes);
    DecodePicture(cut.c_str(), PictureType::Png, picture);  // may or may not decode, must not crash

    // The sizes cover no data at all, a single byte, 17 bytes, which is one short of the 18-byte
    // TGA header, and enough bytes for a header filled with senseless values. Each format must
    // refuse all four.
    for (PictureType type : {PictureType::Tga, PictureType::Jpg, PictureType::Bmp, PictureType::Png,
                             PictureType::Pcx, PictureType::Tif})
        for (size_t size : {0u, 1u, 17u, 200u}) {
            std::vector<uint8_t> junk(size, 0xFF);
            EXPECT_FALSE(DecodePictureBytes(junk.data(), junk.size(), type, picture));
        }
}

// A TIFF directory of its own entries (tag, type, value), little-endian, after the 8-byte header.
struct TiffEntry {
    // There is no count here because TiffWith writes 1 for each entry, which keeps the value
    // inside the entry instead of at an offset.
    uint16_t tag, type;
    uint32_t value;
};

// Builds the header, a 2-byte entry count, 12 bytes for each entry and a 4-byte end mark, so two
// entries give 8 + 2 + 24 + 4 = 38 bytes. No pixel data follows, as only the sizes are to be read.
// Entries are written in the order given, and duplicates are kept on purpose.
std::vector<uint8_t> TiffWith(std::initializer_list<TiffEntry> entries)
{
    std::vector<uint8_t> bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};
    // Appends the low byte first: put(322, 2) adds 0x42 and then 0x01.
    const auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    put(static_cast<uint32_t>(entries.size()), 2);
    for (const TiffEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.type, 2);
        put(1, 4);
        // Four bytes suit a Short as well, because in little-endian order its value fills the
        // first two and the rest are zero.
        put(entry.value, 4);
    }
    // A next-directory offset of zero ends the chain.
    put(0, 4);
    return bytes;
}

// The image library takes the first of two size entries, and allocates for it before reading a
// pixel: a directory that names a size twice, or tiles larger than any picture, is damaged.
TEST(PictureHeaderTest, TiffSizesAreReadOnceAndTilesBounded)
{
    // These are the TIFF type codes. Among the tags below, 256 is the width, 257 the length, and
    // 322 and 323 are the tile width and length.
    constexpr uint16_t Long = 4, Short = 3;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool readable;
    } cases[] = {
        {"plain", TiffWith({{256, Long, 7}, {257, Short, 2}}), true},
        {"length twice", TiffWith({{256, Long, 7}, {257, Long, 0x12000001}, {257, Short, 2}}), false},
        {"width twice", TiffWith({{256, Short, 7}, {256, Short, 5000}, {257, Short, 2}}), false},
        {"huge tiles", TiffWith({{256, Long, 7}, {257, Short, 2}, {322, Long, 65536}, {323, Long, 16}}), false},
        {"fair tiles", TiffWith({{256, Long, 7}, {257, Short, 2}, {322, Short, 16}, {323, Short, 16}}), true},
    };
    for (const auto& c : cases) {
        int width = 0;
        int height = 0;
        EXPECT_EQ(ReadPictureSize(c.bytes.data(), c.bytes.size(), PictureType::Tif, width, height), c.readable)
            << c.what;
        // The sizes are compared only after a successful read; for a refused directory the test
        // asks nothing of them.
        if (c.readable) {
            EXPECT_EQ(width, 7) << c.what;
            EXPECT_EQ(height, 2) << c.what;
        }
    }
}

class PictureTest : public EngineFixture {
protected:
    // The screen is set up before each test body runs, so pictures made there do not raise the
    // warning that the last test expects.
    PictureTest() { UseScreen(); }
};

TEST_F(PictureTest, LoadGivesRealSizesHeadless)
{
    const std::string path = TempPath("sized.tga");
    ASSERT_TRUE(WritePicture(path.c_str(), PictureType::Tga, MakeQuadrants(100, 60, true), true));
    KGraphic picture;
    ASSERT_TRUE(picture.LoadPicture(path.c_str(), true, true));
    EXPECT_EQ(picture.GetWidth(), 100.0f);
    EXPECT_EQ(picture.GetHeight(), 60.0f);
    // A picture of 100 by 60 gets a texture of 128 by 128, so the picture size and the texture
    // size must not be mixed up when texture coordinates are worked out.
    EXPECT_EQ(picture.GetTextureWidth(), 128.0f);
    EXPECT_EQ(picture.GetTextureHeight(), 128.0f);
    const auto* texture = headless.renderer.Texture(picture.GetTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->description.target, TextureTarget::Texture2D);
    EXPECT_EQ(texture->description.format, platform::TextureFormat::Rgba8);
    EXPECT_FALSE(texture->description.wrapRepeat);
    EXPECT_FALSE(texture->linearFilter);
}

TEST_F(PictureTest, CapitalLettersLoadTheSameAndFlagsReachTheTexture)
{
    // The writer is told the type, but LoadPicture gets only the path, so it must recognise the
    // capital extension by itself.
    const std::string path = TempPath("UPPER.BMP");
    ASSERT_TRUE(WritePicture(path.c_str(), PictureType::Bmp, MakeQuadrants(8, 8, false), false));
    // The filter is set for the class and the wrapping for one picture, and both are set before
    // the load that creates the texture.
    KGraphic::SetTextureFilter(true);
    KGraphic picture;
    picture.SetWrapRepeat(true);
    ASSERT_TRUE(picture.LoadPicture(path.c_str(), false, false));
    EXPECT_EQ(picture.GetWidth(), 8.0f);
    const auto* texture = headless.renderer.Texture(picture.GetTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->description.format, platform::TextureFormat::Rgb);
    EXPECT_TRUE(texture->description.wrapRepeat);
    EXPECT_TRUE(texture->linearFilter);
}

TEST_F(PictureTest, RectangleTexturesAreExactlyThePictureSize)
{
    // This must be set before the load, which then picks the rectangle target and does not round
    // 100 by 60 up to 128 by 128.
    displayState.hasTextureRectangle = true;
    const std::string path = TempPath("rect.png");
    ASSERT_TRUE(WritePicture(path.c_str(), PictureType::Png, MakeQuadrants(100, 60, false), true));
    KGraphic picture;
    ASSERT_TRUE(picture.LoadPicture(path.c_str(), true, true));
    EXPECT_EQ(picture.GetTarget(), TextureTarget::Rectangle);
    EXPECT_EQ(picture.GetTextureWidth(), 100.0f);
    EXPECT_EQ(picture.GetTextureHeight(), 60.0f);
}

// The two failures differ. An unknown extension returns false and creates no texture, while a
// missing file returns true with a size of zero and a small texture of its own. The return value
// alone therefore does not tell a caller that the file was found.
TEST_F(PictureTest, UnknownExtensionFailsAndMissingFileGivesAnEmptyPicture)
{
    KGraphic picture;
    EXPECT_FALSE(picture.LoadPicture(TempPath("picture.gif").c_str(), true, true));
    EXPECT_EQ(picture.GetTexture(), 0u);
    EXPECT_EQ(headless.renderer.LiveTextureCount(), 0u);

    EXPECT_TRUE(picture.LoadPicture(TempPath("missing.tga").c_str(), true, true));
    EXPECT_EQ(picture.GetWidth(), 0.0f);
    EXPECT_EQ(picture.GetHeight(), 0.0f);
    EXPECT_EQ(picture.GetTextureWidth(), 4.0f);
    EXPECT_NE(picture.GetTexture(), 0u);
    EXPECT_TRUE(headless.dialogs.Messages().empty());
}

TEST_F(PictureTest, TexturesAreReleasedOnFreeReloadAndDestruction)
{
    const std::string path = TempPath("free.tga");
    ASSERT_TRUE(WritePicture(path.c_str(), PictureType::Tga, MakeQuadrants(8, 8, false), false));
    {
        KGraphic picture;
        ASSERT_TRUE(picture.LoadPicture(path.c_str(), true, true));
        // Loading again into the same object must release the texture of the first load, or the
        // count below would be 2.
        ASSERT_TRUE(picture.LoadPicture(path.c_str(), true, true));
        EXPECT_EQ(headless.renderer.LiveTextureCount(), 1u);
        picture.FreePicture();
        // Freeing a picture that is already free must change nothing.
        picture.FreePicture();
        EXPECT_EQ(headless.renderer.LiveTextureCount(), 0u);
        EXPECT_EQ(picture.GetWidth(), 0.0f);
        // The load of a missing file still owns a texture, and leaving the block tests that the
        // destructor releases that one too.
        ASSERT_TRUE(picture.LoadPicture(TempPath("missing.bmp").c_str(), true, true));
        EXPECT_EQ(headless.renderer.LiveTextureCount(), 1u);
    }
    EXPECT_EQ(headless.renderer.LiveTextureCount(), 0u);  // empty pictures do not leak theirs
}

TEST_F(PictureTest, GrabScreenMakesAScreenSizedOpaquePicture)
{
    headless.renderer.Start(800, 600, false);
    KGraphic picture;
    ASSERT_TRUE(picture.GrabScreen());
    ASSERT_TRUE(picture.GrabScreen());
    EXPECT_EQ(headless.renderer.LiveTextureCount(), 1u);  // the older grab was released
    EXPECT_EQ(picture.GetWidth(), 800.0f);
    EXPECT_EQ(picture.GetHeight(), 600.0f);
    // The next power of two above 800 is 1024, while the picture itself keeps the size of the
    // screen.
    EXPECT_EQ(picture.GetTextureWidth(), 1024.0f);
    const auto* texture = headless.renderer.Texture(picture.GetTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->description.format, platform::TextureFormat::Rgb);
    EXPECT_FALSE(texture->linearFilter);
}

TEST(PictureWithoutScreen, ConstructorWarnsOnce)
{
    // The fixture tests set up a screen in this shared state, so it is cleared first; otherwise
    // the result would depend on which tests ran before.
    graphicsState = {};
    // The platform has to exist before the first KGraphic, since the constructor's warning is read
    // back from its dialogs.
    platform::headless::HeadlessPlatform headless;
    KGraphic first;
    ASSERT_EQ(headless.dialogs.Messages().size(), 1u);
    EXPECT_EQ(headless.dialogs.Messages()[0].title, "Screen Dimensions not specified, you will not see anything");
    EXPECT_EQ(headless.dialogs.Messages()[0].text, "KGraphic::SetScreenSize Not Called!");
}

}  // namespace
