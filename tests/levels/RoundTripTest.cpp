#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "ContentError.h"
#include "ContentFiles.h"
#include "DivePathText.h"
#include "TestLevels.h"
#include "session/LevelFile.h"

using namespace leveltool;

namespace {

// Random bytes with bit 30 of every little-endian 32-bit word cleared, so that no float or
// double field holds a NaN or an infinity: everything else a damaged or foreign file may hold.
std::vector<std::byte> RandomImage(std::size_t size, uint32_t seed)
{
    // The standard fixes the sequence of this generator for a given seed, so a failing seed gives
    // the same bytes again on another machine.
    std::mt19937 random(seed);
    std::vector<std::byte> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        const auto value = static_cast<uint8_t>(random());
        // Byte 3 of a word is its highest, and 0xBF clears bit 6 of it: 0x7F becomes 0x3F. That
        // bit is the top exponent bit of a float, and of a double in its upper word, so the
        // exponent cannot be all ones.
        bytes[i] = static_cast<std::byte>(i % 4 == 3 ? value & 0xBF : value);
    }
    return bytes;
}

// The span has a fixed length, so the image must hold kLevelFileSize bytes.
std::unique_ptr<LevelData> LevelOf(const std::vector<std::byte>& image)
{
    auto level = std::make_unique<LevelData>();
    ReadLevelImage(std::span<const std::byte, kLevelFileSize>(image.data(), kLevelFileSize), *level);
    return level;
}

class ForeignLevels : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ForeignLevels, ComeBackByteForByteThroughTheirText)
{
    const auto level = LevelOf(RandomImage(kLevelFileSize, GetParam()));
    // The reference is the level written out again, not the random input, so the comparison covers
    // what the structure holds.
    const std::vector<std::byte> expected = LevelImage(*level);
    // Run without pictures and with them, since the text may leave out what a picture supplies.
    // Both directions need the same catalogue, or a value left out would be filled in differently.
    for (const AlienPictures& pictures : {AlienPictures(), UniformPictures()}) {
        const std::string text = ExactLevelText(*level, pictures);
        const CompiledLevel back = CompileLevel(text, pictures);
        EXPECT_EQ(LevelImage(*back.level), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ForeignLevels, ::testing::Values(1u, 2u, 3u, 77u));

TEST(ForeignDivePaths, ComeBackByteForByteThroughTheirText)
{
    for (uint32_t seed = 10; seed < 14; ++seed) {
        const std::vector<std::byte> record = RandomImage(kLayerRecordSize, seed);
        LevelLayer path;
        ReadLayerRecord(std::span<const std::byte, kLayerRecordSize>(record.data(), kLayerRecordSize), path);
        const std::vector<std::byte> expected = DivePathImage(path);
        const std::string text = ExactDivePathText(path, AlienPictures());
        const auto back = ReadDivePathText(TomlDocument::FromText(text, "dive.toml"), AlienPictures());
        EXPECT_EQ(DivePathImage(*back), expected) << "seed " << seed;
    }
}

// The parameterised suite is registered as Seeds/ForeignLevels, so this plain test can use the
// same name.
TEST(ForeignLevels, ALevelTextCannotHoldIsRefusedRatherThanChanged)
{
    auto level = std::make_unique<LevelData>();
    level->layerCount = 1;
    level->layers[0].aliens[0].kind = 4;
    level->layers[0].aliens[0].x = std::bit_cast<float>(0x7FC01234u);  // a NaN with a payload
    try {
        ExactLevelText(*level, AlienPictures());
        FAIL() << "a NaN payload went unnoticed";
    } catch (const ContentError& error) {
        // First layer, its alien slots, then the x of slot 0: the message must name byte 844.
        const std::size_t offset = 544 + 288 + 12;
        EXPECT_NE(std::string(error.what()).find("byte " + std::to_string(offset)), std::string::npos)
            << error.what();
    }
}

// The whole text is compared, so spacing and line breaks count. What can be derived must not
// appear: the clock value 900 + 80 - 12 = 968, the picture sizes, and the second segment's start
// and first control point, 2 * (400, 200) - (500, 320) = (300, 80).
TEST(LevelText, TheDecompiledTextOfACompiledLevelUsesItsShorthands)
{
    const AlienPictures pictures = UniformPictures();
    const CompiledLevel compiled = CompileLevel(R"(name = "Short"
timeline_start = 900
[[wave]]
start = 12
path = [
    { from = [-40, 120], c1 = [200, 40], c2 = [500, 320], to = [400, 200] },
    { c2 = [300, 60], to = [120, 150] },
]
aliens = [ { kind = "phantom", at = [160, 80] }, "gap", { kind = "leviathan" } ]
)",
                                                pictures);
    const std::string text = ExactLevelText(*compiled.level, pictures);
    EXPECT_EQ(text, R"(name = "Short"
timeline_start = 900

[[wave]]
start = 12
path = [
    { from = [-40, 120], c1 = [200, 40], c2 = [500, 320], to = [400, 200] },
    { c2 = [300, 60], to = [120, 150] },
]
aliens = [
    { kind = "phantom", at = [160, 80] },
    "gap",
    { kind = "leviathan" },
]
)");
}

}  // namespace
