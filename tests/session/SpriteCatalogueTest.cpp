/*
 * Writes small Targa pictures and a sprites.ini into a game folder, loads the catalogue from them
 * and checks which picture numbers and hit points result. Pictures and hit points are read as two
 * separate runs, each ending at its first missing number. The catalogue is global, so the fixture
 * empties it before and after each test. Texture counts and recorded draws come from a headless
 * renderer, so no window is needed.
 */
#include "session/SpriteCatalogue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "GameFolder.h"
#include "graphics/KGraphic.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// An uncompressed 32-bit Targa picture, top row first.
std::vector<std::byte> Targa(int width, int height)
{
    // 18 header bytes and 4 bytes per pixel, so a 7 by 5 picture takes 18 + 140 = 158 bytes. The
    // fill value stays in the pixels, since only the header is overwritten.
    std::vector<std::byte> file(18 + static_cast<std::size_t>(width * height * 4), std::byte{0x80});
    // Type 2 is uncompressed true colour. Width and height are stored low byte first, then come 32
    // bits per pixel and 0x28, which means 8 alpha bits and rows starting at the top.
    const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), 32, 0x28};
    for (std::size_t i = 0; i < 18; ++i) {
        file[i] = static_cast<std::byte>(header[i]);
    }
    return file;
}

class SpriteCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The draw test relies on the height of 600 when it converts y to a coordinate measured
        // from the bottom.
        KGraphic::SetScreenSize(800, 600, 16);
        FreeSpriteCatalogue();
        // Freeing the catalogue leaves the hit points as they are, so they need their own reset or
        // values would leak from one test into the next.
        spriteCatalogue.alienLife = {};
        folder.WriteBytes("data\\sprites\\alien.tga", Targa(7, 5));
        folder.WriteBytes("data\\sprites\\big.tga", Targa(64, 48));
    }

    void TearDown() override
    {
        FreeSpriteCatalogue();
        spriteCatalogue.alienLife = {};
    }

    // The game's INI files end their lines with CR LF.
    void WriteCatalogue(const std::string& pictures, const std::string& sprites)
    {
        // The pictures text must be empty or end with a line break, or the second section header
        // would be glued to the last key.
        folder.WriteText("data\\sprites\\sprites.ini", "[ALIENSGFX]\r\n" + pictures + "[SPRITES]\r\n" + sprites);
    }

    static std::string PictureKeys(int from, int to, const std::string& file = "alien.tga")
    {
        std::string keys;
        for (int n = from; n <= to; ++n) {
            keys += "A" + std::to_string(n) + "=" + file + "\r\n";
        }
        return keys;
    }

    static std::vector<int32_t> LoadedPictures()
    {
        std::vector<int32_t> numbers;
        // Also asks for one number below and one above the valid range, so a picture wrongly
        // returned there shows up in the list.
        for (int32_t n = 0; n <= kLastCatalogueEntry + 1; ++n) {
            if (AlienPicture(n) != nullptr) {
                numbers.push_back(n);
            }
        }
        return numbers;
    }

    static std::vector<int32_t> Range(int32_t from, int32_t to)
    {
        std::vector<int32_t> numbers;
        for (int32_t n = from; n <= to; ++n) {
            numbers.push_back(n);
        }
        return numbers;
    }

    // Declared before the folder and so destroyed after it. TearDown runs before either goes, so
    // the textures are released while the renderer still exists.
    platform::headless::HeadlessPlatform headless;
    GameFolder folder;
};

TEST_F(SpriteCatalogueTest, PicturesLoadUpToTheFirstMissingNumber)
{
    // Number 41 is missing, so A42 is never reached although its file exists.
    WriteCatalogue(PictureKeys(1, 40) + "A42=big.tga\r\n", "");
    LoadSpriteCatalogue();
    EXPECT_EQ(LoadedPictures(), Range(1, 40));
    EXPECT_EQ(AlienPicture(12)->GetWidth(), 7.0f);
    EXPECT_EQ(AlienPicture(12)->GetHeight(), 5.0f);
}

TEST_F(SpriteCatalogueTest, AtMostOneHundredAndFiftyPictures)
{
    WriteCatalogue(PictureKeys(1, 160), "");
    LoadSpriteCatalogue();
    EXPECT_EQ(LoadedPictures(), Range(1, 150));
}

TEST_F(SpriteCatalogueTest, UndecodablePictureLeavesAnEmptyOne)
{
    folder.WriteText("data\\sprites\\broken.tga", "not a picture");
    WriteCatalogue("A1=big.tga\r\nA2=broken.tga\r\nA3=nowhere.tga\r\n", "");
    LoadSpriteCatalogue();
    // Only a missing key ends the run. A broken or absent file still takes its number, with a
    // picture of size 0, and loading goes on to the next.
    EXPECT_EQ(LoadedPictures(), Range(1, 3));
    EXPECT_EQ(AlienPicture(1)->GetWidth(), 64.0f);
    EXPECT_EQ(AlienPicture(2)->GetWidth(), 0.0f);
    EXPECT_EQ(AlienPicture(3)->GetHeight(), 0.0f);
}

TEST_F(SpriteCatalogueTest, HitPointsOfKindsUpToTheFirstMissingOne)
{
    // Values set beforehand act as markers: if they survive the load, that kind was not read. SP4
    // with an empty value still counts as present, so kind 5 is reached, and LIFE3=3abc is read up
    // to its last leading digit.
    spriteCatalogue.alienLife[1] = -5;
    spriteCatalogue.alienLife[7] = 70;
    WriteCatalogue("", "SP2=a\r\nLIFE2=12\r\nSP3=b\r\nLIFE3=3abc\r\nSP4=\r\nSP5=c\r\nLIFE5=-7\r\n"
                       "LIFE1=99\r\nSP7=d\r\nLIFE7=1\r\n");
    LoadSpriteCatalogue();
    EXPECT_EQ(AlienLife(2), 12);
    EXPECT_EQ(AlienLife(3), 3);
    EXPECT_EQ(AlienLife(4), 0);  // present without hit points
    EXPECT_EQ(AlienLife(5), -7);
    EXPECT_EQ(AlienLife(1), -5);  // kind 1 is never read
    EXPECT_EQ(AlienLife(7), 70);  // after the gap at 6 nothing is read
}

TEST_F(SpriteCatalogueTest, MissingFirstKindReadsNoHitPoints)
{
    // Reading starts at kind 2, which is absent here, so the marker 33 must survive although kind
    // 3 is in the file.
    spriteCatalogue.alienLife[3] = 33;
    WriteCatalogue("", "SP3=x\r\nLIFE3=8\r\n");
    LoadSpriteCatalogue();
    EXPECT_EQ(AlienLife(3), 33);
}

TEST_F(SpriteCatalogueTest, AllOneHundredAndFortyNineKinds)
{
    std::string sprites;
    // Runs past the end on purpose: kinds 2 to 150 are kept, which makes 149, and 151 to 160 must
    // be ignored.
    for (int kind = 2; kind <= 160; ++kind) {
        sprites += "SP" + std::to_string(kind) + "=s\r\nLIFE" + std::to_string(kind) + "=" +
                   std::to_string(kind * 10) + "\r\n";
    }
    WriteCatalogue("", sprites);
    LoadSpriteCatalogue();
    EXPECT_EQ(AlienLife(2), 20);
    EXPECT_EQ(AlienLife(150), 1500);
    EXPECT_EQ(AlienLife(151), 0);
}

TEST_F(SpriteCatalogueTest, MissingCatalogueLoadsNothingAndSaysNothing)
{
    spriteCatalogue.alienLife[2] = 4;
    LoadSpriteCatalogue();
    EXPECT_TRUE(LoadedPictures().empty());
    EXPECT_EQ(AlienLife(2), 4);
    EXPECT_TRUE(headless.dialogs.Messages().empty());
}

TEST_F(SpriteCatalogueTest, ReloadingGivesTheSameTableAndFreeingReleasesEveryTexture)
{
    WriteCatalogue(PictureKeys(1, 30), "SP2=a\r\nLIFE2=5\r\n");
    // Textures are counted relative to this figure, so any the platform already holds do not
    // matter.
    const std::size_t texturesBefore = headless.renderer.LiveTextureCount();
    LoadSpriteCatalogue();
    const std::vector<int32_t> first = LoadedPictures();
    EXPECT_EQ(headless.renderer.LiveTextureCount(), texturesBefore + 30);

    FreeSpriteCatalogue();
    EXPECT_TRUE(LoadedPictures().empty());
    EXPECT_EQ(headless.renderer.LiveTextureCount(), texturesBefore);
    EXPECT_EQ(AlienLife(2), 5);

    LoadSpriteCatalogue();
    EXPECT_EQ(LoadedPictures(), first);
    LoadSpriteCatalogue();  // a session that did not free first leaks nothing
    EXPECT_EQ(headless.renderer.LiveTextureCount(), texturesBefore + 30);
}

TEST_F(SpriteCatalogueTest, DrawsAPictureAndSkipsOneThatIsMissing)
{
    WriteCatalogue("A1=big.tga\r\n", "");
    LoadSpriteCatalogue();
    headless.renderer.ClearDraws();

    DrawAlienPicture(1, 100.9f, 50.2f, 0.0f);
    ASSERT_EQ(headless.renderer.Draws().size(), 1u);
    const auto& quad = headless.renderer.Draws()[0];
    EXPECT_EQ(quad.texture, AlienPicture(1)->GetTexture());
    // Positions lose their fraction: 100.9 becomes 100 and 50.2 becomes 50. The left edge plus the
    // width of 64 gives the right edge at 164.
    EXPECT_EQ(quad.corners[platform::TopLeft].x, 100.0f);
    EXPECT_EQ(quad.corners[platform::TopLeft].y, 600.0f - 50.0f);
    EXPECT_EQ(quad.corners[platform::BottomRight].x, 164.0f);

    // 2 and 150 are valid numbers with no picture loaded, while the others lie outside the table.
    for (int32_t missing : {0, 2, -1, 150, 151, std::numeric_limits<int32_t>::min()}) {
        DrawAlienPicture(missing, 10.0f, 10.0f, 45.0f);
    }
    EXPECT_EQ(headless.renderer.Draws().size(), 1u);
}

TEST_F(SpriteCatalogueTest, FarAwayPositionsAreClampedNotWrapped)
{
    WriteCatalogue("A1=big.tga\r\n", "");
    LoadSpriteCatalogue();
    headless.renderer.ClearDraws();
    DrawAlienPicture(1, 70000.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f);
    ASSERT_EQ(headless.renderer.Draws().size(), 1u);
    // 32767 is the largest signed 16-bit value; wrapping would have given 70000 - 65536 = 4464.
    // The y position that is not a number must not stop the draw.
    EXPECT_EQ(headless.renderer.Draws()[0].corners[platform::TopLeft].x, 32767.0f);
}

}  // namespace
