/*
 * Checks the system layer: how relative names become full paths, where the base folder comes from,
 * and how time, error messages and documents pass to the installed platform. The path tests share
 * a fixture that resets the global state and chooses a known base folder before each test.
 * MakePath joins that folder with the name, turning backslashes into slashes. The Bezier tests at
 * the end need no fixture, since they work only on the points passed in.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "system/KSystem.h"

namespace {

class SystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The state outlives a single test, so it is reset before the folder is chosen and again
        // in TearDown; otherwise one test's folder could leak into the next.
        systemState = {};
        KSystem::SetBaseFolder("/games/quorvex");
    }
    void TearDown() override { systemState = {}; }

    // Built before SetUp and destroyed after TearDown, so it is in place for the whole test. Calls
    // on KSystem reach its clock and dialogs, where the tests can set the time or read what was
    // shown.
    platform::headless::HeadlessPlatform headless;
};

struct PathCase {
    const char* relative;
    const char* expected;
};

TEST_F(SystemTest, MakePathJoinsWithSlashes)
{
    // A single leading slash, backslash or colon is dropped before joining, because the join adds
    // its own slash. An empty name therefore gives the folder with a slash at its end.
    const PathCase cases[] = {
        {"data\\gfx\\mouse.tga", "/games/quorvex/data/gfx/mouse.tga"},
        {"/data/levels/eagle/levels.ini", "/games/quorvex/data/levels/eagle/levels.ini"},
        {"\\data\\x.bmp", "/games/quorvex/data/x.bmp"},
        {":x", "/games/quorvex/x"},
        {"//double", "/games/quorvex//double"},  // only one leading character is dropped
        {"preferences.raw", "/games/quorvex/preferences.raw"},
        {"", "/games/quorvex/"},
    };
    for (const PathCase& c : cases)
        EXPECT_STREQ(KSystem::MakePath(c.relative), c.expected) << c.relative;
}

TEST_F(SystemTest, MakePathOverwritesOneSharedBuffer)
{
    const char* first = KSystem::MakePath("a.tga");
    const char* second = KSystem::MakePath("b.tga");
    // Both calls return the same address, so a caller that needs the first path after a second
    // call must copy it.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "/games/quorvex/b.tga");
}

TEST_F(SystemTest, MakePathCutsOverlongPathsWithoutOverflow)
{
    const std::string huge(3 * KSystem::PathCapacity, 'x');
    const char* path = KSystem::MakePath(huge.c_str());
    // PathCapacity counts the terminating zero, so the longest path has one character fewer. The
    // beginning is kept and the tail is cut.
    EXPECT_EQ(std::strlen(path), static_cast<size_t>(KSystem::PathCapacity - 1));
    EXPECT_EQ(std::string(path).rfind("/games/quorvex/xxx", 0), 0u);

    // Here the folder alone already overfills the buffer, so the limit must hold for that part of
    // the join as well.
    KSystem::SetBaseFolder(huge.c_str());
    EXPECT_EQ(std::strlen(KSystem::MakePath("data\\a.tga")), static_cast<size_t>(KSystem::PathCapacity - 1));
}

TEST_F(SystemTest, MakePathToleratesNull)
{
    EXPECT_STREQ(KSystem::MakePath(nullptr), "/games/quorvex/");
}

TEST_F(SystemTest, InitPathsFindsTheExecutablesFolderUnlessOneWasChosen)
{
    KSystem::InitPaths();
    EXPECT_STREQ(KSystem::GetBaseFolder(), "/games/quorvex");  // chosen folders survive InitPaths

    // Null withdraws the choice, and GetBaseFolder then finds a folder by itself: an absolute one
    // without a trailing slash, so that MakePath can add its own.
    KSystem::SetBaseFolder(nullptr);
    const std::string folder = KSystem::GetBaseFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_STREQ(KSystem::MakePath("x"), (folder + "/x").c_str());
}

TEST_F(SystemTest, ChosenFolderLosesItsTrailingSlash)
{
    KSystem::SetBaseFolder("/tmp/run/");
    EXPECT_STREQ(KSystem::MakePath("data\\a"), "/tmp/run/data/a");
    // The root is nothing but a trailing slash. With that removed, the join gives "/data/a" and
    // not "//data/a".
    KSystem::SetBaseFolder("/");
    EXPECT_STREQ(KSystem::MakePath("data\\a"), "/data/a");
}

TEST_F(SystemTest, MillisecondsComeFromTheInstalledClock)
{
    headless.clock.Set(0xFFFFFFF0u);
    EXPECT_EQ(KSystem::GetMilliseconds(), 0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10. Unsigned differences between
    // two readings still come out right across the wrap.
    headless.clock.Advance(0x20);
    EXPECT_EQ(KSystem::GetMilliseconds(), 0x10u);  // wraps like the 32-bit original
}

TEST_F(SystemTest, ErrorsAndDocumentsGoThroughTheDialogs)
{
    KSystem::ShowError("Title", "Text");
    KSystem::OpenDocument("/games/quorvex/data/help/index.html", true);
    ASSERT_EQ(headless.dialogs.Messages().size(), 1u);
    EXPECT_EQ(headless.dialogs.Messages()[0].title, "Title");
    EXPECT_EQ(headless.dialogs.Messages()[0].text, "Text");
    ASSERT_EQ(headless.dialogs.OpenedDocuments().size(), 1u);
    EXPECT_EQ(headless.dialogs.OpenedDocuments()[0], "/games/quorvex/data/help/index.html");
}

TEST(Bezier, QuadraticEndsAndMiddle)
{
    // The curve takes its points as end, control, start, so t = 0 gives the last argument and t =
    // 1 the first point passed.
    const KVector2 start{0, 0}, control{10, 20}, end{20, 0};
    KVector2 out;
    KSystem::QuadBezier(&out, end, control, start, 0.0);
    EXPECT_DOUBLE_EQ(out.x, 0.0);
    EXPECT_DOUBLE_EQ(out.y, 0.0);
    KSystem::QuadBezier(&out, end, control, start, 1.0);
    EXPECT_DOUBLE_EQ(out.x, 20.0);
    EXPECT_DOUBLE_EQ(out.y, 0.0);
    KSystem::QuadBezier(&out, end, control, start, 0.5);
    EXPECT_DOUBLE_EQ(out.x, 10.0);
    EXPECT_DOUBLE_EQ(out.y, 10.0);  // 20 * 2 * 0.5 * 0.5
    // A null result pointer must be tolerated; the test passes by getting past the call.
    KSystem::QuadBezier(nullptr, end, control, start, 0.5);
}

TEST(Bezier, CubicTakesStartEndThenControls)
{
    const KVector2 p0{0, 0}, p3{30, 0}, p1{0, 30}, p2{30, 30};
    KVector2 out;
    KSystem::CubicBezier(&out, p0, p3, p1, p2, 0.0);
    EXPECT_DOUBLE_EQ(out.x, 0.0);
    EXPECT_DOUBLE_EQ(out.y, 0.0);
    KSystem::CubicBezier(&out, p0, p3, p1, p2, 1.0);
    EXPECT_DOUBLE_EQ(out.x, 30.0);
    EXPECT_DOUBLE_EQ(out.y, 0.0);
    KSystem::CubicBezier(&out, p0, p3, p1, p2, 0.5);
    EXPECT_DOUBLE_EQ(out.x, 15.0);
    EXPECT_DOUBLE_EQ(out.y, 22.5);  // 30 * (3/8 + 3/8)
    KSystem::CubicBezier(&out, p0, p3, p1, p2, 0.25);
    // At a quarter of the way p1 adds nothing to x, leaving p2 with weight 3 * 0.75 * 0.0625 and
    // p3 with 0.015625, or 4.6875 in all. Swapped controls would give a different x, which the
    // symmetric middle cannot show.
    EXPECT_DOUBLE_EQ(out.x, 30 * (3 * 0.75 * 0.0625 + 0.015625));
    KSystem::CubicBezier(nullptr, p0, p3, p1, p2, 0.5);
}

}  // namespace
