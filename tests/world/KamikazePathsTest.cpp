/*
 * Checks how dive paths are read from disk and kept. The tests write numbered path files into a
 * game folder, each laid out as a level layer record, and LoadKamikazePaths turns them into the
 * shared kamikaze table with its count. Tests of a single file load a local KamikazePath through
 * PathOf instead. Points are then read back with GetPoint, where a path's starting x names the
 * file it came from. Because the table is global, the fixture empties it after every test.
 */
#include "world/KamikazePaths.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "GameFolder.h"
#include "session/LevelFile.h"

namespace {

// A straight vertical segment from (x, 0) down to (x, length).
PathSegment Drop(double x, double length)
{
    // The pairs are start, first inner point, far end, second inner point. With the inner points
    // at one and two thirds, a cubic curve runs at an even speed: a length of 300 puts them at 100
    // and 200.
    return {0.0, x, 0.0, x, length / 3.0, x, length, x, 2.0 * length / 3.0};
}

// Builds the bytes of a path file by writing the segments through the level writer. A smaller size
// cuts the record short; a larger one adds filler after it, so both damaged and overlong files
// come from here.
std::vector<std::byte> PathFile(std::vector<PathSegment> segments, std::size_t size = kLayerRecordSize)
{
    LevelLayer block;
    block.segmentCount = static_cast<int32_t>(segments.size());
    // The second bound keeps the copy inside the fixed segment array, although segmentCount still
    // gets the full number asked for.
    for (std::size_t s = 0; s < segments.size() && s < block.segments.size(); ++s) {
        block.segments[s] = segments[s];
    }
    block.aliens[0].kind = 5;  // ignored by the dive
    std::vector<std::byte> record(kLayerRecordSize);
    WriteLayerRecord(block, std::span<std::byte, kLayerRecordSize>(record.data(), kLayerRecordSize));
    record.resize(size, std::byte{0x41});
    return record;
}

std::string PathName(int n)
{
    return "data\\kamikaze\\kami" + std::to_string(n) + ".spl";
}

class KamikazePathsTest : public ::testing::Test {
protected:
    // The loaded set outlives the fixture, so its tables and count are cleared here; otherwise one
    // test's paths would still be there in the next.
    void TearDown() override
    {
        for (KamikazePath& path : kamikaze.kamikazePaths) {
            path.FreePath();
        }
        kamikaze.kamikazePathCount = 0;
    }

    // Each path starts at x = its number, so a loaded path tells which file it came from.
    void WritePaths(std::initializer_list<int> numbers) const
    {
        for (int n : numbers) {
            folder.WriteBytes(PathName(n), PathFile({Drop(n, 100)}));
        }
    }

    // Takes a place in the loaded table, not a file number. GetPoint leaves x alone when it
    // refuses, so an empty entry gives -1.
    static int32_t StartX(int32_t entry)
    {
        int32_t x = -1, y = -1, heading = -1;
        kamikaze.kamikazePaths[static_cast<std::size_t>(entry)].GetPoint(0, x, y, heading);
        return x;
    }

    GameFolder folder;
};

// File 5 is absent, so file 6 is not reached even though it exists, and entry 5 stays empty.
TEST_F(KamikazePathsTest, LoadingStopsAtTheFirstMissingNumber)
{
    WritePaths({0, 1, 2, 3, 4, 6});
    LoadKamikazePaths();
    EXPECT_EQ(kamikaze.kamikazePathCount, 5);
    for (int32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(StartX(n), n);
    }
    EXPECT_EQ(kamikaze.kamikazePaths[5].GetPointCount(), 0);
    EXPECT_TRUE(DivesPossible());
}

TEST_F(KamikazePathsTest, NoPathsMeansNoDives)
{
    LoadKamikazePaths();
    EXPECT_EQ(kamikaze.kamikazePathCount, 0);
    EXPECT_FALSE(DivesPossible());
}

// The loop writes 101 files, 0 to 100, so the count of 100 also shows that the last one is left
// out.
TEST_F(KamikazePathsTest, AllHundredLoad)
{
    for (int n = 0; n <= 100; ++n) {
        WritePaths({n});
    }
    LoadKamikazePaths();
    EXPECT_EQ(kamikaze.kamikazePathCount, 100);
    EXPECT_EQ(StartX(99), 99);
}

// Unlike a missing number, a file that is too short does not end the load. The kept paths close
// ranks, so file 3 lands in entry 1.
TEST_F(KamikazePathsTest, PathsTooShortToFlyAreLeftOut)
{
    WritePaths({0, 3});
    folder.WriteBytes(PathName(1), PathFile({Drop(1, 100)}, 100));  // cut before its segments
    folder.WriteBytes(PathName(2), PathFile({Drop(2, 1.5)}));       // two points only
    LoadKamikazePaths();
    ASSERT_EQ(kamikaze.kamikazePathCount, 2);
    EXPECT_EQ(StartX(0), 0);
    EXPECT_EQ(StartX(1), 3);
    for (int32_t n = 0; n < kamikaze.kamikazePathCount; ++n) {
        EXPECT_GE(kamikaze.kamikazePaths[static_cast<std::size_t>(n)].GetPointCount(), kMinKamikazePathPoints);
    }
}

TEST_F(KamikazePathsTest, OnlyOneFileWithTooFewPointsMeansNoDives)
{
    folder.WriteBytes(PathName(0), PathFile({}));
    LoadKamikazePaths();
    EXPECT_FALSE(DivesPossible());
}

// Sampling gives about one point per pixel, so point k lies at y = k. The count may be one off 400
// either way, and straight down reads as a heading of 179.
TEST_F(KamikazePathsTest, StraightDropIsSampledPixelByPixelHeadingDown)
{
    folder.WriteBytes(PathName(0), PathFile({Drop(0, 400)}));
    LoadKamikazePaths();
    const KamikazePath& path = kamikaze.kamikazePaths[0];
    EXPECT_GE(path.GetPointCount(), 399);
    EXPECT_LE(path.GetPointCount(), 401);
    for (int32_t k = 1; k < path.GetPointCount(); ++k) {
        int32_t x = -1, y = -1, heading = -1;
        ASSERT_TRUE(path.GetPoint(k, x, y, heading));
        ASSERT_EQ(x, 0);
        ASSERT_EQ(y, k);
        ASSERT_EQ(heading, 179);
    }
}

// A refused index must leave the three outputs as they were, which the values 7, 8 and 9 reveal.
// The same holds for index 0 once the path is freed.
TEST_F(KamikazePathsTest, PointsOutsideTheTableAreRefused)
{
    folder.WriteBytes(PathName(0), PathFile({Drop(0, 50)}));
    KamikazePath path;
    ASSERT_TRUE(path.Load(folder.PathOf(PathName(0)).c_str()));
    const int32_t count = path.GetPointCount();
    ASSERT_GT(count, 3);
    for (int32_t index : {-1, count, count + 1, std::numeric_limits<int32_t>::max(),
                          std::numeric_limits<int32_t>::min()}) {
        int32_t x = 7, y = 8, heading = 9;
        EXPECT_FALSE(path.GetPoint(index, x, y, heading)) << index;
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 8);
        EXPECT_EQ(heading, 9);
    }
    path.FreePath();
    int32_t x = 7, y = 8, heading = 9;
    EXPECT_FALSE(path.GetPoint(0, x, y, heading));
    EXPECT_EQ(path.GetPointCount(), 0);
}

TEST_F(KamikazePathsTest, LongFilesAndHugeSegmentCountsStayWithinTheRecord)
{
    std::vector<std::byte> file = PathFile({Drop(0, 30)}, kLayerRecordSize + 1000);
    // A segment count of 50 in a record that holds 10.
    file[6688] = std::byte{50};
    folder.WriteBytes(PathName(0), file);
    KamikazePath path;
    ASSERT_TRUE(path.Load(folder.PathOf(PathName(0)).c_str()));
    // One real segment and nine empty ones at (0, 0), which add the jump back to the origin.
    EXPECT_LE(path.GetPointCount(), 32);
    EXPECT_GE(path.GetPointCount(), 30);
}

// Four bytes of 0xFF make the 32-bit count -1, which must be taken as no segments and not as a
// huge unsigned number.
TEST_F(KamikazePathsTest, NegativeSegmentCountGivesAnEmptyPathThatIsLeftOut)
{
    std::vector<std::byte> file = PathFile({Drop(0, 30)});
    for (std::size_t i = 6688; i < 6692; ++i) {
        file[i] = std::byte{0xFF};  // -1
    }
    folder.WriteBytes(PathName(0), file);
    WritePaths({1});
    LoadKamikazePaths();
    EXPECT_EQ(kamikaze.kamikazePathCount, 1);
    EXPECT_EQ(StartX(0), 1) << "the next file takes its place";
}

// A failed load also drops the points of the earlier successful one, and building again afterwards
// must not bring them back.
TEST_F(KamikazePathsTest, MissingFileLeavesAnEmptyPath)
{
    folder.WriteBytes(PathName(0), PathFile({Drop(0, 50)}));
    KamikazePath path;
    ASSERT_TRUE(path.Load(folder.PathOf(PathName(0)).c_str()));
    EXPECT_FALSE(path.Load(folder.PathOf("nothing.spl").c_str()));
    EXPECT_EQ(path.GetPointCount(), 0);
    path.BuildPath();
    EXPECT_EQ(path.GetPointCount(), 0);
}

// With file 2 gone the second load stops there, so file 3 is not read again and its old table must
// be freed, not left behind the new count.
TEST_F(KamikazePathsTest, ReloadingFreesThePreviousTablesAndCountsAgain)
{
    WritePaths({0, 1, 2, 3});
    LoadKamikazePaths();
    ASSERT_EQ(kamikaze.kamikazePathCount, 4);
    folder.Remove(PathName(2));
    LoadKamikazePaths();
    EXPECT_EQ(kamikaze.kamikazePathCount, 2);
    EXPECT_EQ(kamikaze.kamikazePaths[2].GetPointCount(), 0);
    EXPECT_EQ(kamikaze.kamikazePaths[3].GetPointCount(), 0);
}

}  // namespace
