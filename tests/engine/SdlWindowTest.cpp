#include <SDL.h>

#include <chrono>
#include <csignal>

#include "GlFixture.h"
#include "input/KControls.h"
#include "platform/Window.h"

namespace {

class SdlWindowTest : public GlFixture {
protected:
    void TearDown() override { displayState.quitRequested = false; }
};

TEST_F(SdlWindowTest, CloseBoxAndSignalsSetTheQuitFlag)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;  // what SIGTERM, SIGINT and closing the last window arrive as
    SDL_PushEvent(&quit);
    KDisplay::PumpMessage();
    EXPECT_TRUE(KDisplay::IsQuitRequested());
    EXPECT_TRUE(platform::Current().window->IsOpen());  // the window stays until teardown
}

TEST_F(SdlWindowTest, TerminationSignalActsAsTheCloseBox)
{
    std::raise(SIGTERM);  // the program goes on and winds down through its teardown
    KDisplay::FlipBackBuffer(false);
    EXPECT_TRUE(KDisplay::IsQuitRequested());
}

TEST_F(SdlWindowTest, FrameEndDrainsTheWholeQueue)
{
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    for (int i = 0; i < 50; ++i)
        SDL_PushEvent(&user);
    KDisplay::FlipBackBuffer(false);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

TEST_F(SdlWindowTest, MouseIsInGamePixels)
{
    KControls::SetMousePos(123, 234);
    // The pointer is read against where the window lies on the screen, which SDL learns from the
    // X server's events: a busy server, or a window manager that places the window, may send
    // them late.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        KDisplay::PumpMessage();
    } while ((KControls::GetMouseX() != 123 || KControls::GetMouseY() != 234) &&
             std::chrono::steady_clock::now() < until);
    EXPECT_EQ(KControls::GetMouseX(), 123);
    EXPECT_EQ(KControls::GetMouseY(), 234);
    KControls::HideMouse();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    KControls::ShowMouse();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(SdlWindowTest, NoJoystickMeansNoCapture)
{
    if (SDL_NumJoysticks() > 0)
        GTEST_SKIP() << "a joystick is plugged in";
    EXPECT_FALSE(KControls::JoyCapture(0));
    EXPECT_FALSE(KControls::JoyButton(0, 1));
}

TEST_F(SdlWindowTest, TitleCanChange)
{
    KDisplay::SetTitle("Quorvex paused");
    auto* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Quorvex paused");
}

}  // namespace
