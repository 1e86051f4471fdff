/*
 * Checks the codec between a level file image of 238120 bytes and the LevelData model: values at
 * fixed offsets, round trips, clamped counts, and run-time state that must not pass through. The
 * image is a 544-byte header, 32 layer records of 7424 bytes and 8 trailing bytes. The helpers at
 * the top read and place little-endian bytes without the codec, so the same mistake made in both
 * its reader and its writer would still show.
 */
#include "session/LevelFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

namespace {

// Little-endian field access on a file image, written independently of the codec.
uint32_t U32At(const std::vector<std::byte>& image, std::size_t offset)
{
    uint32_t value = 0;
    // Goes from the highest byte down, so the bytes 04 03 02 01 give 0x01020304. An offset past
    // the end throws from at() instead of reading beyond the image.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | std::to_integer<uint32_t>(image.at(offset + static_cast<std::size_t>(i)));
    }
    return value;
}

int32_t I32At(const std::vector<std::byte>& image, std::size_t offset)
{
    return static_cast<int32_t>(U32At(image, offset));
}

float F32At(const std::vector<std::byte>& image, std::size_t offset)
{
    return std::bit_cast<float>(U32At(image, offset));
}

double F64At(const std::vector<std::byte>& image, std::size_t offset)
{
    const uint64_t low = U32At(image, offset);
    // The upper half is widened to 64 bits before it is shifted, because shifting a 32-bit value
    // by 32 is undefined.
    const uint64_t high = U32At(image, offset + 4);
    return std::bit_cast<double>(low | (high << 32));
}

uint8_t U8At(const std::vector<std::byte>& image, std::size_t offset)
{
    return std::to_integer<uint8_t>(image.at(offset));
}

void PutU32(std::vector<std::byte>& image, std::size_t offset, uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) {
        image.at(offset + i) = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
    }
}

// For example, LayerAt(2) = 544 + 2 * 7424 = 15392.
constexpr std::size_t LayerAt(std::size_t i) { return 544 + 7424 * i; }
// AlienAt(2, 31) = 15392 + 288 + 31 * 200 = 21880. The 32 aliens take 6400 bytes and end at 6688
// in the layer, where the segment count is stored.
constexpr std::size_t AlienAt(std::size_t i, std::size_t j) { return LayerAt(i) + 288 + 200 * j; }
// A segment is nine doubles, 72 bytes: SegmentAt(2, 1) = 15392 + 6696 + 72 = 22160. Ten segments
// end at 7416, which leaves 8 bytes of the record.
constexpr std::size_t SegmentAt(std::size_t i, std::size_t s) { return LayerAt(i) + 6696 + 72 * s; }

// The span does not own the bytes: the vector must hold at least kLevelFileSize of them and
// outlive its use.
std::span<const std::byte, kLevelFileSize> AsImage(const std::vector<std::byte>& bytes)
{
    return std::span<const std::byte, kLevelFileSize>(bytes.data(), kLevelFileSize);
}

// Bytes the codec does not keep: padding and the run-time fields of a running game.
bool IsNotKept(std::size_t offset)
{
    if (offset < 544) {
        return offset >= 542;
    }
    // Must come before the modulo, which would take the trailing bytes for the start of another
    // layer: 238112 - 544 = 32 * 7424, so inLayer would be 0 and the byte would count as kept.
    if (offset >= 238112) {
        return true;
    }
    const std::size_t inLayer = (offset - 544) % 7424;
    if (inLayer >= 6692 && inLayer < 6696) {
        return true;
    }
    if (inLayer >= 7416) {
        return true;  // path table pointer and count
    }
    if (inLayer >= 288 && inLayer < 6688) {
        const std::size_t inAlien = (inLayer - 288) % 200;
        // Gaps of 1, 2, 2 and 11 bytes, 16 for each alien. Offset 83, for instance, fills up the
        // single bytes at 80 to 82 so that the next field starts at 84.
        return inAlien == 83 || (inAlien >= 118 && inAlien < 120) || (inAlien >= 146 && inAlien < 148) ||
               (inAlien >= 189);
    }
    return false;
}

class LevelFileTest : public ::testing::Test {
protected:
    std::unique_ptr<LevelData> level = std::make_unique<LevelData>();
};

TEST_F(LevelFileTest, HandBuiltLevelLandsAtItsOffsets)
{
    level->headerWord0 = 0x01020304;
    std::strcpy(level->editorText.data(), "edited");
    level->headerWords1 = {11, 12, 13};
    level->timelineStart = 1234;
    level->headerWord5 = -5;
    std::strcpy(level->levelName.data(), "The Swamp");
    level->layerCount = 3;

    // Layer 2, alien 31 and segment 1 are not the first of their kind, so a wrong record size
    // shows up as well as a wrong start.
    LevelLayer& layer = level->layers[2];
    layer.layerWord0 = 77;
    layer.startTime = 900;
    layer.editorData[0] = 0xAB;
    layer.editorData[263] = 0xCD;
    layer.layerWord1 = 88;
    layer.wavePraise = -1;
    layer.layerWords2 = {21, 22};
    layer.segmentCount = 2;
    layer.segments[1] = {0.5, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0};
    // Path points belong to the running game, so the bytes at 7416 and 7420 must still be written
    // as 0.
    layer.pathPoints = {{1, 2, 3}};

    Alien& alien = layer.aliens[31];
    alien.kind = 7;
    alien.x = 12.5f;
    alien.targetY = -3.25f;
    alien.actionTimer = -42;
    alien.height = 32.0f;
    alien.pathPos = -80.0f;
    alien.freeFlight = 1;
    alien.active = 1;
    alien.spare82 = 9;
    alien.state = 4;
    alien.skipTarget = 1;
    alien.modeFlag = 2;
    alien.frame = 5;
    alien.firstFrame = 3;
    alien.specialFlag = 1;
    alien.specialFlagNext = 1;
    alien.diveDelay = 60;
    alien.hitInsetBottom = 16.0f;
    alien.drawAngle = 179.0f;
    alien.spare172 = {1.0f, 2.0f, 3.0f, 4.0f};
    alien.spare188 = 0x5A;

    const std::vector<std::byte> image = WriteLevelImage(*level);
    ASSERT_EQ(image.size(), 238120u);

    EXPECT_EQ(U8At(image, 0), 0x04);
    EXPECT_EQ(U8At(image, 3), 0x01);
    EXPECT_EQ(std::memcmp(&image[4], "edited", 7), 0);
    EXPECT_EQ(I32At(image, 264), 11);
    EXPECT_EQ(I32At(image, 272), 13);
    EXPECT_EQ(I32At(image, 276), 1234);
    EXPECT_EQ(I32At(image, 280), -5);
    EXPECT_EQ(std::memcmp(&image[284], "The Swamp", 10), 0);
    EXPECT_EQ(U8At(image, 540), 3);
    EXPECT_EQ(U8At(image, 541), 0);

    const std::size_t l = LayerAt(2);
    EXPECT_EQ(I32At(image, l + 0), 77);
    EXPECT_EQ(I32At(image, l + 4), 900);
    EXPECT_EQ(U8At(image, l + 8), 0xAB);
    EXPECT_EQ(U8At(image, l + 271), 0xCD);
    EXPECT_EQ(I32At(image, l + 272), 88);
    EXPECT_EQ(I32At(image, l + 276), -1);
    EXPECT_EQ(I32At(image, l + 280), 21);
    EXPECT_EQ(I32At(image, l + 284), 22);
    EXPECT_EQ(I32At(image, l + 6688), 2);
    EXPECT_EQ(I32At(image, l + 7416), 0);
    EXPECT_EQ(I32At(image, l + 7420), 0);

    const std::size_t s = SegmentAt(2, 1);
    const double expected[] = {0.5, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0};
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(F64At(image, s + 8 * k), expected[k]) << "segment value " << k;
    }

    const std::size_t a = AlienAt(2, 31);
    EXPECT_EQ(I32At(image, a + 0), 7);
    EXPECT_EQ(F32At(image, a + 12), 12.5f);
    EXPECT_EQ(F32At(image, a + 32), -3.25f);
    EXPECT_EQ(I32At(image, a + 56), -42);
    EXPECT_EQ(F32At(image, a + 64), 32.0f);
    EXPECT_EQ(F32At(image, a + 76), -80.0f);
    EXPECT_EQ(U8At(image, a + 80), 1);
    EXPECT_EQ(U8At(image, a + 81), 1);
    EXPECT_EQ(U8At(image, a + 82), 9);
    EXPECT_EQ(I32At(image, a + 84), 4);
    EXPECT_EQ(U8At(image, a + 116), 1);
    EXPECT_EQ(U8At(image, a + 117), 2);
    EXPECT_EQ(I32At(image, a + 120), 5);
    EXPECT_EQ(I32At(image, a + 128), 3);
    EXPECT_EQ(U8At(image, a + 144), 1);
    EXPECT_EQ(U8At(image, a + 145), 1);
    EXPECT_EQ(I32At(image, a + 148), 60);
    EXPECT_EQ(F32At(image, a + 164), 16.0f);
    EXPECT_EQ(F32At(image, a + 168), 179.0f);
    EXPECT_EQ(F32At(image, a + 172), 1.0f);
    EXPECT_EQ(F32At(image, a + 184), 4.0f);
    EXPECT_EQ(U8At(image, a + 188), 0x5A);
    EXPECT_EQ(I32At(image, a + 192), 0);
}

TEST_F(LevelFileTest, ReadingAWrittenLevelGivesTheSameModel)
{
    level->timelineStart = -17;
    level->layerCount = 32;
    level->layers[31].aliens[0].kind = 22;
    level->layers[31].aliens[0].hitPoints = 1e9f;
    level->layers[0].segments[9].control2Y = -0.125;
    level->layers[0].segmentCount = 10;

    auto back = std::make_unique<LevelData>();
    // The written image is a temporary that lives until the end of this statement, which is long
    // enough for the span over it.
    ReadLevelImage(AsImage(WriteLevelImage(*level)), *back);
    EXPECT_EQ(back->timelineStart, -17);
    EXPECT_EQ(back->layerCount, 32);
    EXPECT_EQ(back->layers[31].aliens[0].kind, 22);
    EXPECT_EQ(back->layers[31].aliens[0].hitPoints, 1e9f);
    EXPECT_EQ(back->layers[0].segments[9].control2Y, -0.125);
    EXPECT_EQ(back->layers[0].segmentCount, 10);
}

TEST_F(LevelFileTest, GarbageSurvivesAReadAndWriteInEveryKeptByte)
{
    std::mt19937 noise(20240601u);
    std::vector<std::byte> garbage(kLevelFileSize);
    for (std::byte& b : garbage) {
        b = static_cast<std::byte>(noise() & 0xFF);
    }
    // Counts in their range, so nothing is clamped; NaNs and odd floats stay as they are.
    garbage[540] = std::byte{17};
    garbage[541] = std::byte{0};
    for (std::size_t i = 0; i < 32; ++i) {
        // i % 11 gives counts from 0 to 10, which are kept as they are; a random count would be
        // clamped on reading and come back different.
        PutU32(garbage, LayerAt(i) + 6688, static_cast<uint32_t>(i % 11));
    }

    ReadLevelImage(AsImage(garbage), *level);
    const std::vector<std::byte> rewritten = WriteLevelImage(*level);
    std::size_t compared = 0;
    for (std::size_t offset = 0; offset < kLevelFileSize; ++offset) {
        if (IsNotKept(offset)) {
            // Dropped bytes must be written as zero, not carried over from the input. ASSERT stops
            // at the first bad offset, since one shifted field could otherwise report thousands.
            ASSERT_EQ(rewritten[offset], std::byte{0}) << "offset " << offset;
        } else {
            ASSERT_EQ(rewritten[offset], garbage[offset]) << "offset " << offset;
            ++compared;
        }
    }
    // Padding: 2 + 8 bytes in the header; per layer 4 + 8 bytes and 16 per alien.
    EXPECT_EQ(compared, kLevelFileSize - (2 + 8 + 32 * (4 + 8 + 32 * 16)));
}

struct CountCase {
    int32_t stored;
    int32_t kept;
};

TEST_F(LevelFileTest, SegmentCountsAreClampedToTheStoredSegments)
{
    // Covers both limits and their neighbours: 10 stays, 11 becomes 10 and -1 becomes 0. One image
    // serves every case, as each overwrites the same four bytes.
    const CountCase cases[] = {{-1, 0}, {std::numeric_limits<int32_t>::min(), 0}, {0, 0}, {10, 10},
                               {11, 10}, {64, 10}, {std::numeric_limits<int32_t>::max(), 10}};
    std::vector<std::byte> image(kLevelFileSize);
    for (const CountCase& c : cases) {
        PutU32(image, LayerAt(5) + 6688, static_cast<uint32_t>(c.stored));
        ReadLevelImage(AsImage(image), *level);
        EXPECT_EQ(level->layers[5].segmentCount, c.kept) << "stored " << c.stored;
        EXPECT_EQ(level->layers[5].UsedSegments().size(), static_cast<std::size_t>(c.kept));
    }
}

TEST_F(LevelFileTest, LayerCountsAreClampedToTheStoredLayers)
{
    const CountCase cases[] = {{-32768, 0}, {-1, 0}, {0, 0}, {1, 1}, {32, 32}, {33, 32}, {32767, 32}};
    std::vector<std::byte> image(kLevelFileSize);
    for (const CountCase& c : cases) {
        // The count is a signed 16-bit value, low byte first. 33 is stored as 21 00 in hex and
        // read as 32; -1 is stored as FF FF and must give 0, where an unsigned reading would see
        // 65535 and give 32.
        image[540] = static_cast<std::byte>(c.stored & 0xFF);
        image[541] = static_cast<std::byte>((c.stored >> 8) & 0xFF);
        ReadLevelImage(AsImage(image), *level);
        EXPECT_EQ(level->layerCount, c.kept) << "stored " << c.stored;
    }
}

TEST_F(LevelFileTest, ReadingDropsRunTimeState)
{
    level->layers[4].pathPoints = {{1, 1, 1}, {2, 2, 2}};
    // The address only has to be non-null: it is compared and never followed.
    level->layers[4].aliens[3].divePath = reinterpret_cast<const KamikazePath*>(level.get());
    // Bytes of FF also fill the places of the stored pointers, so a reader that copied them from
    // the file would fail the null check.
    std::vector<std::byte> image(kLevelFileSize, std::byte{0xFF});
    ReadLevelImage(AsImage(image), *level);
    EXPECT_TRUE(level->layers[4].pathPoints.empty());
    EXPECT_EQ(level->layers[4].aliens[3].divePath, nullptr);
}

TEST_F(LevelFileTest, LayerRecordRoundTripsOnItsOwn)
{
    LevelLayer layer;
    layer.segmentCount = 1;
    layer.segments[0] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0};
    layer.aliens[0].kind = 3;
    // Filling the record with EE first proves that the zeros found at 6692 and 7416 were put there
    // by WriteLayerRecord.
    std::vector<std::byte> record(kLayerRecordSize, std::byte{0xEE});
    WriteLayerRecord(layer, std::span<std::byte, kLayerRecordSize>(record.data(), kLayerRecordSize));
    EXPECT_EQ(I32At(record, 6688), 1);
    // The sixth double of the segment starts 5 * 8 = 40 bytes in; it is the one read back as endX
    // below.
    EXPECT_EQ(F64At(record, 6696 + 40), 5.0);
    EXPECT_EQ(I32At(record, 6692), 0);
    EXPECT_EQ(I32At(record, 7416), 0);

    LevelLayer back;
    ReadLayerRecord(std::span<const std::byte, kLayerRecordSize>(record.data(), kLayerRecordSize), back);
    EXPECT_EQ(back.segmentCount, 1);
    EXPECT_EQ(back.segments[0].endX, 5.0);
    EXPECT_EQ(back.segments[0].control2Y, 8.0);
    EXPECT_EQ(back.aliens[0].kind, 3);
}

}  // namespace
