/*
 * Checks frame pacing, window set-up and shut-down, and renderer detection against headless
 * backends. Two table tests call plain functions directly; the others build on the fixture, move
 * its clock by hand and end frames with FlipBackBuffer, which runs the window's frame hook and the
 * pacing wait. The results are then read from the headless clock, window, renderer, input and
 * dialogs, or from the global displayState and graphicsState. What a backend should report, such
 * as an open result or the driver strings, has to be set before CreateGameWindow is called.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "graphics/FramePacing.h"

namespace {

// One row of the table: three clock values in milliseconds and the wait expected from them. They
// are unsigned 32-bit so that a difference taken across the wrap of the clock still comes out
// right.
struct PacingCase {
    uint32_t now;
    uint32_t lastFrameEnd;
    uint32_t minFrameMs;
    uint32_t wait;
};

TEST(FramePacing, WaitArithmetic)
{
    // The rows across the wrap rest on modulo arithmetic: 4 - 0xFFFFFFFA is 10, which leaves 14 -
    // 10 = 4 to wait. The same arithmetic turns 999 - 1000 into 0xFFFFFFFF, far more than 14,
    // hence no wait in the last row.
    const PacingCase cases[] = {
        {1005, 1000, 14, 9},               // a 5 ms frame waits 9 ms more
        {1020, 1000, 14, 0},               // a 20 ms frame does not wait
        {1014, 1000, 14, 0},
        {1013, 1000, 14, 1},
        {1000, 1000, 14, 14},
        {4, 0xFFFFFFFAu, 14, 4},           // 10 ms across the wrap of the clock
        {20, 0xFFFFFFFAu, 14, 0},          // 26 ms across the wrap
        {1005, 1000, 0, 0},                // no limiter
        {999, 1000, 14, 0},                // a clock that went back counts as very late
    };
    for (const PacingCase& c : cases)
        EXPECT_EQ(FrameWaitMs(c.now, c.lastFrameEnd, c.minFrameMs), c.wait) << c.now << " after " << c.lastFrameEnd;
}

// Adds nothing to the base. GoogleTest builds a new fixture object for each test, so the base
// constructor puts the global engine states back before every one of them.
class DisplayTest : public EngineFixture {};

TEST_F(DisplayTest, FrameEndHoldsTheMinimumFrameTime)
{
    headless.clock.Set(1000);
    KDisplay::FlipBackBuffer(true);
    EXPECT_EQ(headless.clock.Milliseconds(), 1000u);  // the first frame is long overdue
    // Five of the 14 ms are used up, so the flip has to wait the other 9, and that wait itself
    // moves the headless clock from 1005 to 1014.
    headless.clock.Advance(5);
    KDisplay::FlipBackBuffer(true);
    EXPECT_EQ(headless.clock.Milliseconds(), 1014u);
    // A frame of 20 ms is already too long and ends at 1014 + 20 = 1034 without a wait. The next
    // frame is timed from there, not from an ideal 1028, so lateness is not made up later.
    headless.clock.Advance(20);
    KDisplay::FlipBackBuffer(true);
    EXPECT_EQ(headless.clock.Milliseconds(), 1034u);
    EXPECT_EQ(displayState.lastFrameEnd, 1034u);
    EXPECT_EQ(headless.window.FrameCount(), 3u);
}

TEST_F(DisplayTest, PacingRunsOnAcrossAClockWrap)
{
    headless.clock.Set(0xFFFFFFF0u);
    // Set equal to the clock so that the first frame, too, waits its full 14 ms. The frames end at
    // 0xFFFFFFFE, then past the wrap at 12, 26 and 40, and the unsigned sum in the expectation
    // wraps to the same 40.
    displayState.lastFrameEnd = 0xFFFFFFF0u;
    for (int frame = 0; frame < 4; ++frame)
        KDisplay::FlipBackBuffer(true);
    EXPECT_EQ(headless.clock.Milliseconds(), 0xFFFFFFF0u + 4 * 14);
}

TEST_F(DisplayTest, FrameHookSeesTheFrameAndCanClose)
{
    UseScreen();
    int calls = 0;
    size_t drawsSeen = 0;
    // The count of draws is taken inside the hook because the list is emptied before
    // FlipBackBuffer returns. The close request comes on the second call only, so the first flip
    // shows the flag still clear and the third shows it staying set without a new request.
    headless.window.SetFrameHook([&] {
        ++calls;
        drawsSeen = Draws().size();
        if (calls == 2)
            headless.window.RequestClose();
    });
    KGraphic::DrawRect(0, 0, 10, 10, 1, 0, 0, 1);
    KDisplay::FlipBackBuffer(true);
    EXPECT_EQ(drawsSeen, 1u);
    EXPECT_TRUE(Draws().empty());  // forgotten once the hook has seen them
    EXPECT_FALSE(KDisplay::IsQuitRequested());
    KDisplay::FlipBackBuffer(true);
    EXPECT_TRUE(KDisplay::IsQuitRequested());
    KDisplay::FlipBackBuffer(true);
    EXPECT_TRUE(KDisplay::IsQuitRequested());  // nothing clears it again
}

TEST_F(DisplayTest, WaitsWhileInTheBackgroundUntilBroughtBack)
{
    headless.window.SetInBackground(true);
    int waits = 0;
    // The hook is what ends the wait: its fifth call brings the window back. If it never did, this
    // flip would go on waiting.
    headless.window.SetFrameHook([&] {
        if (++waits == 5)
            headless.window.SetInBackground(false);
    });
    KDisplay::FlipBackBuffer(true);
    EXPECT_EQ(waits, 5);  // one frame end, then four calls while waiting
    headless.window.SetInBackground(true);
    waits = 0;
    KDisplay::FlipBackBuffer(false);
    EXPECT_EQ(waits, 1);  // without waitWhileInactive the frame goes on
}

TEST_F(DisplayTest, ClosingWhileInTheBackgroundEndsTheWait)
{
    headless.window.SetInBackground(true);
    // Nothing brings the window to the foreground here, so only the close request can end the
    // wait. Should that stop working, the test hangs instead of failing an expectation.
    headless.window.SetFrameHook([&] { headless.window.RequestClose(); });
    KDisplay::FlipBackBuffer(true);
    EXPECT_TRUE(KDisplay::IsQuitRequested());
}

TEST_F(DisplayTest, CreateGameWindowSetsUpTheScreen)
{
    KDisplay display;
    // The fourth argument asks for a windowed display, which the recorded request must show. The
    // state checks that follow depend on this call having succeeded, hence the ASSERT.
    ASSERT_TRUE(display.CreateGameWindow(800, 600, 16, true, "Quorvex"));
    EXPECT_EQ(headless.window.Title(), "Quorvex");
    EXPECT_TRUE(headless.window.Request().windowed);
    EXPECT_EQ(graphicsState.screenWidth, 800);
    EXPECT_EQ(graphicsState.screenHeight, 600);
    EXPECT_TRUE(headless.renderer.IsStarted());
    EXPECT_EQ(headless.window.FrameCount(), 1u);  // the window shows black at once
    EXPECT_FALSE(KDisplay::HasTextureRectangle());
    EXPECT_TRUE(KDisplay::IsHardwareAccelerated());  // so headless runs skip the driver notice
    EXPECT_TRUE(headless.dialogs.Messages().empty());
}

// The inner scope makes the destructor run while the headless platform is still alive to be
// examined. The cursor is hidden and the quit flag seen clear beforehand, so both changes must
// come from the destructor.
TEST_F(DisplayTest, DestructorShowsTheCursorAndSetsTheQuitFlag)
{
    {
        KDisplay display;
        ASSERT_TRUE(display.CreateGameWindow(800, 600, 16, true, "Quorvex"));
        KControls::HideMouse();
        EXPECT_FALSE(KDisplay::IsQuitRequested());
    }
    EXPECT_TRUE(headless.input.IsCursorVisible());
    EXPECT_TRUE(KDisplay::IsQuitRequested());
    EXPECT_FALSE(headless.window.IsOpen());
}

// An outcome forced on opening the window, with the dialogs it must raise as title and text pairs,
// in the order they are shown.
struct FailureCase {
    platform::WindowResult result;
    std::vector<std::pair<std::string, std::string>> messages;
};

TEST_F(DisplayTest, FailedSetUpsShowTheirMessages)
{
    using platform::WindowResult;
    const FailureCase cases[] = {
        {WindowResult::WindowFailed, {}},
        {WindowResult::NoPixelFormat,
         {{"Could not initialize openGL", "Please install your video drivers"},
          {"Could not select fixel format", "OpenGl error : video drivers probably missing."}}},
        {WindowResult::ContextFailed, {{"Could not create openGL Context", "OpenGl error"}}},
        {WindowResult::MakeCurrentFailed, {{"Could not make  openGL Context", "OpenGl error"}}},
    };
    // All cases share one fixture, so the dialogs of the case before are cleared first. Texts are
    // compared character for character, spelling and spacing as they stand.
    for (const FailureCase& c : cases) {
        headless.dialogs.Clear();
        headless.window.SetOpenResult({c.result, false});
        KDisplay display;
        EXPECT_FALSE(display.CreateGameWindow(800, 600, 16, true, "Quorvex"));
        const auto& shown = headless.dialogs.Messages();
        // Has to be an ASSERT: the loop below indexes both lists with the same i and would run
        // past the end of the shorter one.
        ASSERT_EQ(shown.size(), c.messages.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].title, c.messages[i].first);
            EXPECT_EQ(shown[i].text, c.messages[i].second);
        }
    }
}

TEST_F(DisplayTest, RectangleTexturesFollowTheExtensionString)
{
    // The strings are in place before the window is created, since creation is what turns them
    // into the stored flag. The NV and EXT names count, the ARB name does not, and a null string
    // means no support.
    headless.renderer.SetInfo({"Mesa", "some card", "GL_ARB_multitexture GL_NV_texture_rectangle"});
    KDisplay display;
    ASSERT_TRUE(display.CreateGameWindow(800, 600, 16, true, "Quorvex"));
    EXPECT_TRUE(KDisplay::HasTextureRectangle());
    EXPECT_TRUE(KDisplay::ExtensionsHaveTextureRectangle("GL_EXT_texture_rectangle"));
    EXPECT_FALSE(KDisplay::ExtensionsHaveTextureRectangle("GL_ARB_texture_rectangle"));
    EXPECT_FALSE(KDisplay::ExtensionsHaveTextureRectangle(nullptr));
}

TEST_F(DisplayTest, SoftwareRendererIsNotAccelerated)
{
    headless.renderer.SetInfo({"Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", ""});
    KDisplay display;
    ASSERT_TRUE(display.CreateGameWindow(800, 600, 16, true, "Quorvex"));
    EXPECT_FALSE(KDisplay::IsHardwareAccelerated());
}

TEST(SoftwareRenderer, NamesInAnyLetterCase)
{
    struct Case {
        const char* vendor;
        const char* renderer;
        bool software;
    };
    // Either string can give a software renderer away: "some card" is caught by its vendor, "gdi
    // GENERIC" by its own name. The AMD and Intel rows guard against matching too much, as real
    // hardware drivers also mention LLVM or Mesa.
    const Case cases[] = {
        {"Microsoft Corporation", "GDI Generic", true},
        {"MICROSOFT CORPORATION", "some card", true},
        {"Vendor", "gdi GENERIC", true},
        {"Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Mesa", "softpipe", true},
        {"Mesa", "Mesa X11 swrast", true},
        {"Mesa", "Software Rasterizer", true},
        {"AMD", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KDisplay::IsSoftwareRenderer(c.vendor, c.renderer), c.software) << (c.renderer ? c.renderer : "-");
}

}  // namespace
