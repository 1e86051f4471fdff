/*
 * Checks the level held in memory and how it is read from a file. The first group sets the fields
 * of a LevelData directly and reads them back through the accessors, so bounds, counts and path
 * building are tested without a file. The second group turns a LevelData into a file image, cuts
 * or pads it to a chosen size, and loads it into another LevelData. The headless platform records
 * message boxes, so a refused load is judged by its message and by the fields it left alone.
 */
#include "session/LevelModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "GameFolder.h"
#include "platform/headless/HeadlessPlatform.h"
#include "session/LevelFile.h"

namespace {

class LevelDataTest : public ::testing::Test {
protected:
    std::unique_ptr<LevelData> level = std::make_unique<LevelData>();
};

TEST_F(LevelDataTest, NewLevelIsEmptyWithTheDefaultTimeline)
{
    EXPECT_EQ(level->GetLayerCount(), 0);
    EXPECT_EQ(level->GetTimelineStart(), 480);
    EXPECT_EQ(level->GetLayer(0), nullptr);
    EXPECT_TRUE(level->GetLevelName().empty());
}

TEST_F(LevelDataTest, IndicesOutsideTheUsedLayersAndSlotsFindNothing)
{
    level->layerCount = 2;
    level->layers[1].segmentCount = 3;
    level->layers[1].aliens[0] = {.kind = 5, .active = 1};
    // Layer 2 holds an active alien but lies past the layer count of 2, so the count alone has to
    // make the lookup return null.
    level->layers[2].aliens[0] = {.kind = 5, .active = 1};
    const struct {
        int32_t layer;
        int32_t slot;
        bool found;
    } cases[] = {{0, 0, true}, {1, 31, true}, {-1, 0, false}, {2, 0, false}, {32, 0, false},
                 {1, -1, false}, {1, 32, false}, {1000000, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(level->GetAlien(c.layer, c.slot) != nullptr, c.found) << c.layer << "/" << c.slot;
    }
    EXPECT_EQ(level->GetLayer(1), &level->layers[1]);
    EXPECT_EQ(level->GetLayer(2), nullptr);
    EXPECT_EQ(level->CountActiveAliens(1), 1);
    EXPECT_EQ(level->CountActiveAliens(2), 0);
    EXPECT_EQ(level->GetSegmentCount(1), 3);
    EXPECT_EQ(level->GetSegmentCount(-1), 0);
    EXPECT_TRUE(level->GetPath(5).empty());
    level->BuildPath(2);
    EXPECT_TRUE(level->layers[2].pathPoints.empty());
}

TEST_F(LevelDataTest, CountsOnlySlotsThatAreExactlyActive)
{
    level->layerCount = 1;
    auto& aliens = level->layers[0].aliens;
    aliens[0] = {.kind = 1, .active = 1};  // a gap marker still counts
    aliens[1] = {.kind = 0, .active = 1};
    aliens[2] = {.kind = 5, .active = 2};
    aliens[3] = {.kind = 9, .active = 1};
    aliens[4] = {.kind = 9, .active = 0};
    // Active must equal 1, so slot 2 with its value of 2 is left out. Slot 1 fails on kind 0 and
    // slot 4 on active 0, which leaves slots 0 and 3.
    EXPECT_EQ(level->CountActiveAliens(0), 2);
}

TEST_F(LevelDataTest, SegmentsAreReadOnlyWithinTheStoredTen)
{
    level->layerCount = 1;
    // A segment stores nine numbers. GetSegment skips the first and hands out the other eight as
    // floats, here 1 to 8.
    level->layers[0].segments[9] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0};
    std::array<float, 8> values{};
    ASSERT_TRUE(level->GetSegment(0, 9, values));
    EXPECT_EQ(values, (std::array<float, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A refused read must leave the caller's array as it was, so the good values are kept for
    // comparison.
    const std::array<float, 8> before = values;
    EXPECT_FALSE(level->GetSegment(0, 10, values));
    EXPECT_FALSE(level->GetSegment(0, 63, values));
    EXPECT_FALSE(level->GetSegment(0, -1, values));
    EXPECT_FALSE(level->GetSegment(1, 0, values));
    EXPECT_EQ(values, before);
}

TEST_F(LevelDataTest, PathIsBuiltFromTheUsedSegmentsAndFreed)
{
    level->layerCount = 1;
    level->layers[0].segmentCount = 1;
    level->layers[0].segments[0] = {0.0, 0.0, 0.0, 0.0, 100.0, 0.0, 300.0, 0.0, 200.0};
    // Segment 1 lies beyond the segment count of 1. If it were used, the path would run on past y
    // 500 instead of stopping at 299, the last point before the end at 300, which is itself left
    // out.
    level->layers[0].segments[1] = {0.0, 500.0, 500.0, 500.0, 600.0, 500.0, 800.0, 500.0, 700.0};
    level->BuildPath(0);
    const std::span<const PathPoint> path = level->GetPath(0);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front().y, 0);
    EXPECT_EQ(path.back().y, 299);
    level->FreePath(0);
    EXPECT_TRUE(level->GetPath(0).empty());
}

TEST_F(LevelDataTest, UnterminatedNameStopsAtItsStorage)
{
    // Fills every byte and leaves no terminator, so the length has to come from the size of the
    // storage.
    std::memset(level->levelName.data(), 'x', level->levelName.size());
    EXPECT_EQ(level->GetLevelName().size(), 256u);
    std::strcpy(level->levelName.data(), "Reef");
    EXPECT_EQ(level->GetLevelName(), "Reef");
}

class LevelFileLoadTest : public ::testing::Test {
protected:
    void WriteLevelOfSize(const std::string& gamePath, std::size_t size)
    {
        LevelData source;
        source.layerCount = 4;
        source.timelineStart = 321;
        std::strcpy(source.levelName.data(), "Loaded");
        std::vector<std::byte> image = WriteLevelImage(source);
        image.resize(size, std::byte{0x77});
        folder.WriteBytes(gamePath, image);
    }

    platform::headless::HeadlessPlatform headless;
    GameFolder folder;
    std::unique_ptr<LevelData> level = std::make_unique<LevelData>();
};

TEST_F(LevelFileLoadTest, ExactAndLongerFilesLoad)
{
    for (std::size_t size : {kLevelFileSize, kLevelFileSize + 1, kLevelFileSize + 5000}) {
        WriteLevelOfSize("l.lev", size);
        level->Clear();
        // Stands for a path left by an earlier level. A successful load has to drop it, because it
        // was built from the old segments.
        level->layers[0].pathPoints = {{1, 2, 3}};
        ASSERT_TRUE(level->LoadFile(folder.PathOf("l.lev").c_str())) << size;
        EXPECT_EQ(level->layerCount, 4);
        EXPECT_EQ(level->timelineStart, 321);
        EXPECT_EQ(level->GetLevelName(), "Loaded");
        EXPECT_TRUE(level->layers[0].pathPoints.empty());
    }
    EXPECT_TRUE(headless.dialogs.Messages().empty());
}

TEST_F(LevelFileLoadTest, ShortOrMissingFilesAreRefusedAndChangeNothing)
{
    WriteLevelOfSize("short.lev", kLevelFileSize - 1);
    WriteLevelOfSize("empty.lev", 0);
    for (const char* name : {"short.lev", "empty.lev", "missing.lev"}) {
        headless.dialogs.Clear();
        level->Clear();
        // The markers 2 and 99 differ from the 4 and 321 stored in short.lev, so a partly applied
        // load would show.
        level->layerCount = 2;
        level->timelineStart = 99;
        EXPECT_FALSE(level->LoadFile(folder.PathOf(name).c_str())) << name;
        EXPECT_EQ(level->layerCount, 2) << name;
        EXPECT_EQ(level->timelineStart, 99) << name;
        ASSERT_EQ(headless.dialogs.Messages().size(), 1u) << name;
        EXPECT_EQ(headless.dialogs.Messages()[0].title, "error");
        EXPECT_EQ(headless.dialogs.Messages()[0].text, "level size is not matching");
    }
}

}  // namespace
