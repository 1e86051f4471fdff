// The frame is drawn straight into the window while the window has the frame's size, and off
// screen otherwise; both ways must give the same pixels, grabs included.
#include <SDL.h>

#include <string>

#include "GlFixture.h"
#include "PictureWriter.h"
#include "platform/gl/GlRenderer.h"

namespace {

using Frame = std::vector<uint8_t>;

// Resizes the window and waits for the drawable to follow (Xvfb has no window manager to refuse).
bool ResizeWindow(int width, int height)
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SetWindowSize(window, width, height);
    for (int attempt = 0; attempt < 200; ++attempt) {
        SDL_PumpEvents();
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        if (drawableWidth == width && drawableHeight == height)
            return true;
        SDL_Delay(10);
    }
    return false;
}

class FrameInWindowTest : public GlFixture {
protected:
    static void SetUpTestSuite()
    {
        GlFixture::SetUpTestSuite();
        const std::string path = ::testing::TempDir() + "frame_in_window.tga";
        WritePicture(path.c_str(), PictureType::Tga, MakeQuadrants(64, 48, true), true);
        KGraphic::SetTextureFilter(true);  // as the game has it
        picture = std::make_unique<KGraphic>();
        picture->LoadPicture(path.c_str(), true, true);
        glow = std::make_unique<KGraphic>();
        glow->LoadPicture(path.c_str(), true, true);
        glow->SetBlendMode(false);
    }
    static void TearDownTestSuite()
    {
        picture.reset();
        glow.reset();
        ResizeWindow(800, 600);
        GlFixture::TearDownTestSuite();
    }
    void TearDown() override { ASSERT_TRUE(ResizeWindow(800, 600)); }

    static bool DrawsIntoWindow()
    {
        const auto* renderer = dynamic_cast<platform::gl::GlRenderer*>(platform::Current().renderer);
        return renderer && renderer->DrawsIntoWindow();
    }

    // A window of that size, and a frame end so the renderer has taken it in.
    static void UseWindowOf(int width, int height)
    {
        ASSERT_TRUE(ResizeWindow(width, height));
        KDisplay::FlipBackBuffer(false);
    }

    Frame Read()
    {
        Frame pixels(800 * 600 * 4);
        EXPECT_TRUE(platform::Current().renderer->ReadPixels(pixels.data()));
        return pixels;
    }

    // Every kind of blit, tints and fades, the glow, rectangles and lines, under a shaken and
    // a turned view.
    static void DrawScene()
    {
        KGraphic::SetClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        KGraphic::SetView(3, -2, 0, 1, true);
        picture->Blit(0, 0, 64, 48, 10, 10);
        picture->Blit(0, 0, 64, 48, 90, 10, true, true);
        picture->BlitAlpha(0, 0, 64, 48, 170, 10);
        picture->BlitAlpha(5.5f, 3, 40.5f, 30, 250, 10);
        KGraphic::SetColor(0.3f, 0.9f, 0.5f, 0.6f);
        picture->BlitAlpha(0, 0, 64, 48, 330, 10);
        KGraphic::SetColor(1, 1, 1, 1);
        glow->BlitAlpha(0, 0, 64, 48, 180, 20);
        glow->BlitAlphaRectFx(0, 0, 64, 48, 400, 10, 0, 1, 0.7f);
        picture->BlitAlphaRectFx(0, 0, 64, 48, 10, 100, 33, 1.0f, 1.0f);
        picture->BlitAlphaRectFx(0, 0, 64, 48, 100, 100, 0, 1.7f, 0.8f, true, false);
        picture->BlitAlphaRectFx(0, 0, 64, 48, 220, 100, -71, 0.6f, 0.5f);
        KGraphic::SetColor(0, 0, 0, 0.5f);  // a shadow
        picture->BlitAlphaRectFx(0, 0, 64, 48, 300, 110, 12, 1, 1);
        glow->BlitAlphaRectFx(0, 0, 64, 48, 320, 100, 140, 1.3f, 0.9f);
        KGraphic::DrawRect(500, 20, 560, 80, 0.9f, 0.4f, 0.1f, 1);
        KGraphic::DrawRect(520, 40, 600, 120, 0.2f, 0.5f, 0.7f, 0.4f);
        KGraphic::SetLineWidth(3);
        KGraphic::DrawLine(600, 10, 700, 150, 1, 1, 0, 0.8f);
        KGraphic::SetLineWidth(1);
        KGraphic::DrawLine(610, 10, 790, 90, 0, 1, 1, 1);
        KGraphic::SetView(0, 0, 7, 1.1f, false);
        picture->BlitAlpha(0, 0, 64, 48, 380, 300);
        glow->BlitAlpha(0, 0, 64, 48, 400, 320);
        KGraphic::ResetView();
    }

    // The pause and the game-over screens: the frame shown last, grabbed after its frame end and
    // drawn back whole, then zoomed and faded over itself with the game-over picture.
    static void DrawGrabScreens(KGraphic& grab)
    {
        KGraphic::SetView(0, 0, 0, 1, true);
        grab.Blit(0, 0, 800, 600, 0, 0);
        grab.BlitAlphaRectFx(0, 0, 800, 600, 0, 0, 0, 1.4f, 0.35f);
        picture->BlitAlphaRectFx(0, 0, 64, 48, 368, 276, 0, 1.5f, 0.5f);
    }

    // The scene, then its grab drawn back: both frames as they came out.
    std::pair<Frame, Frame> SceneAndGrab()
    {
        DrawScene();
        const Frame scene = Read();
        KDisplay::FlipBackBuffer(false);
        KGraphic grab;
        EXPECT_TRUE(grab.GrabScreen());
        DrawGrabScreens(grab);
        const Frame screens = Read();
        KDisplay::FlipBackBuffer(false);
        return {scene, screens};
    }

    static inline std::unique_ptr<KGraphic> picture;
    static inline std::unique_ptr<KGraphic> glow;
};

// The colour at screen pixel (x, y) of a frame, origin top-left.
std::array<int, 3> At(const Frame& frame, int x, int y)
{
    const uint8_t* p = &frame[((599 - y) * 800 + x) * 4];
    return {p[0], p[1], p[2]};
}

// First in the suite: a window that has never changed size.
TEST_F(FrameInWindowTest, DrawnIntoTheWindowOrOffScreenTheFramesAreTheSame)
{
    ASSERT_TRUE(displayState.windowHoldsFrame) << "the window's back buffer cannot hold the frame";
    UseWindowOf(800, 600);
    ASSERT_TRUE(DrawsIntoWindow());
    const auto [directScene, directScreens] = SceneAndGrab();
    EXPECT_RGB_NEAR(At(directScene, 16, 14), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(At(directScene, 790, 590), 26, 51, 77, 1);
    EXPECT_RGB_NEAR(At(directScreens, 10, 590), 26, 51, 77, 1);  // the grab, drawn back
    EXPECT_FALSE(directScene == directScreens);

    for (const auto& [width, height] : {std::pair{1600, 1200}, {801, 600}, {800, 600}}) {
        SCOPED_TRACE(width);
        UseWindowOf(width, height);
        EXPECT_FALSE(DrawsIntoWindow());  // once off screen, for good
        const auto [scene, screens] = SceneAndGrab();
        EXPECT_TRUE(scene == directScene) << "the scene differs";
        EXPECT_TRUE(screens == directScreens) << "the grab screens differ";
    }
}

// The window changes size between a frame and the grab that follows its frame end: the frame has
// gone off screen with the change, and the grab still finds it.
TEST_F(FrameInWindowTest, AGrabAfterTheWindowChangedSizeFindsTheFrameShownLast)
{
    platform::Renderer& renderer = *platform::Current().renderer;
    renderer.Stop();
    ASSERT_TRUE(renderer.Start(800, 600, displayState.windowHoldsFrame));
    UseWindowOf(800, 600);
    ASSERT_TRUE(DrawsIntoWindow());
    DrawScene();
    const Frame scene = Read();
    ASSERT_TRUE(ResizeWindow(1600, 1200));
    KDisplay::FlipBackBuffer(false);
    EXPECT_FALSE(DrawsIntoWindow());
    KGraphic grab;
    ASSERT_TRUE(grab.GrabScreen());
    KGraphic::SetView(0, 0, 0, 1, true);
    grab.Blit(0, 0, 800, 600, 0, 0);
    EXPECT_TRUE(Read() == scene);
}

}  // namespace
