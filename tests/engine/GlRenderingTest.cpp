/*
 * Draws through KGraphic into the real OpenGL window and reads single pixels back, so blending,
 * placement and texture handling are tested as they reach the screen. Most tests write a picture
 * with red, green, blue and white quadrants (top-left, top-right, bottom-left, bottom-right), load
 * it, blit it and probe points inside and just outside it. SetView with true as its last argument
 * clears the frame, so a new clear colour needs such a call before it shows. The window and the
 * static drawing state outlive each test; the fixture resets only colour, clear colour and view.
 */
#include <string>

#include "GlFixture.h"
#include "PictureWriter.h"

namespace {

// The prefix keeps these pictures apart from those that other suites write to the same directory.
std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "gl_" + name;
}

class GlRenderingTest : public GlFixture {
protected:
    // A 64 x 64 quadrant picture of that kind, loaded.
    std::unique_ptr<KGraphic> Quadrants(PictureType type, const char* name, bool fadingAlpha)
    {
        const std::string path = TempPath(name);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void.
        // After a failure the picture is therefore still returned and the caller goes on.
        EXPECT_TRUE(WritePicture(path.c_str(), type, MakeQuadrants(64, 64, fadingAlpha), fadingAlpha));
        auto picture = std::make_unique<KGraphic>();
        EXPECT_TRUE(picture->LoadPicture(path.c_str(), true, true));
        EXPECT_EQ(picture->GetWidth(), 64.0f);
        return picture;
    }
};

// Holds only where the suite runs on a software renderer; on a machine with a hardware driver this
// expectation fails.
TEST_F(GlRenderingTest, ContextReportsTheSoftwareRenderer)
{
    EXPECT_FALSE(KDisplay::IsHardwareAccelerated());  // llvmpipe
}

TEST_F(GlRenderingTest, EveryFormatLoadsAndDraws)
{
    // The lossless formats must match exactly; only JPEG gets a tolerance.
    const struct {
        PictureType type;
        const char* name;
        int tolerance;
    } cases[] = {{PictureType::Tga, "q.tga", 0}, {PictureType::Png, "q.png", 0}, {PictureType::Bmp, "q.bmp", 0},
                 {PictureType::Jpg, "q.jpg", 40}, {PictureType::Pcx, "q.pcx", 0}, {PictureType::Tif, "q.tif", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous format drew, so that a picture that fails to draw cannot pass
        // on old pixels.
        KGraphic::SetView(0, 0, 0, 1, true);
        auto picture = Quadrants(c.type, c.name, false);
        // The picture covers x 100 to 163 and y 50 to 113, in quadrants of 32 pixels. The probes
        // at x 99 and 164 are the first columns outside it.
        picture->Blit(0, 0, 64, 64, 100, 50);
        EXPECT_RGB_NEAR(Pixel(110, 60), 255, 0, 0, c.tolerance);
        EXPECT_RGB_NEAR(Pixel(150, 60), 0, 255, 0, c.tolerance);
        EXPECT_RGB_NEAR(Pixel(110, 100), 0, 0, 255, c.tolerance);
        EXPECT_RGB_NEAR(Pixel(150, 100), 255, 255, 255, c.tolerance);
        EXPECT_RGB_NEAR(Pixel(99, 60), 0, 0, 0, 0);
        EXPECT_RGB_NEAR(Pixel(164, 60), 0, 0, 0, 0);
    }
}

TEST_F(GlRenderingTest, FlipsMirrorThePicture)
{
    auto picture = Quadrants(PictureType::Tga, "flip.tga", false);
    // With both flips, screen pixel (110, 60) shows texel (63 - 10, 63 - 10) = (53, 53), which
    // lies in the white quadrant.
    picture->Blit(0, 0, 64, 64, 100, 50, true, true);
    EXPECT_RGB_NEAR(Pixel(110, 60), 255, 255, 255, 0);
    EXPECT_RGB_NEAR(Pixel(150, 100), 255, 0, 0, 0);
}

TEST_F(GlRenderingTest, OpaqueBlitIgnoresAlphaAndAlphaBlitBlends)
{
    KGraphic::SetClearColor(0, 0, 1, 1);
    // The fixture has already cleared the frame to black; this second clear brings in the blue
    // background.
    KGraphic::SetView(0, 0, 0, 1, true);
    auto picture = Quadrants(PictureType::Tga, "fade.tga", true);
    picture->Blit(0, 0, 64, 64, 0, 0);
    EXPECT_RGB_NEAR(Pixel(10, 30), 255, 0, 0, 0);  // alpha about half there, drawn anyway
    picture->BlitAlpha(0, 0, 64, 64, 200, 0);
    EXPECT_RGB_NEAR(Pixel(210, 0), 255, 0, 0, 1);    // opaque top row
    EXPECT_RGB_NEAR(Pixel(210, 63), 0, 0, 255, 1);   // transparent bottom row: the background
    // With an alpha near 0.51, red gives about 130 and the blue behind keeps 255 - 130 = 125. The
    // tolerance of 6 allows for the exact alpha of this row.
    const auto middle = Pixel(210, 31);              // alpha about half: red over blue
    EXPECT_NEAR(middle[0], 130, 6);
    EXPECT_NEAR(middle[2], 125, 6);
}

TEST_F(GlRenderingTest, CurrentColourFadesAlphaBlits)
{
    auto picture = Quadrants(PictureType::Tga, "tint.tga", false);
    KGraphic::SetColor(1, 1, 1, 0.5f);
    picture->BlitAlpha(0, 0, 64, 64, 0, 0);
    KGraphic::SetColor(1, 1, 1, 1);
    EXPECT_RGB_NEAR(Pixel(40, 40), 128, 128, 128, 2);  // white at half opacity over black
}

TEST_F(GlRenderingTest, GlowBlendAddsToTheScreen)
{
    KGraphic::SetClearColor(0.25f, 0.25f, 0.25f, 1);
    KGraphic::SetView(0, 0, 0, 1, true);
    auto picture = Quadrants(PictureType::Tga, "glow.tga", false);
    // Turns on the additive blend: the source is scaled by its alpha, and the screen is kept whole
    // instead of being dimmed. Grey is 0.25 * 255, about 64, so red comes to 64 + 128 = 192 while
    // green and blue stay at 64.
    picture->SetBlendMode(false);
    picture->BlitAlphaRectFx(0, 0, 64, 64, 0, 0, 0, 1, 0.5f);
    // Red at half strength added to grey: destination alpha reads as 1.
    EXPECT_RGB_NEAR(Pixel(10, 10), 64 + 128, 64, 64, 2);
    picture->BlitAlphaRectFx(0, 0, 64, 64, 0, 0, 0, 1, 1.0f);
    EXPECT_RGB_NEAR(Pixel(10, 10), 255, 64, 64, 2);  // saturates
}

TEST_F(GlRenderingTest, RotatedAndZoomedBlitsTurnAboutTheirCentre)
{
    auto picture = Quadrants(PictureType::Tga, "turn.tga", false);
    picture->BlitAlphaRectFx(0, 0, 64, 64, 300, 200, 180, 1, 1);
    EXPECT_RGB_NEAR(Pixel(310, 210), 255, 255, 255, 0);  // a half turn brings white to the top-left
    KGraphic::SetView(0, 0, 0, 1, true);
    // Zooming about the centre (332, 232) makes the picture cover x 268 to 396 and y 168 to 296.
    // Pixel (270, 170) is thus just inside the red corner and (266, 166) just outside.
    picture->BlitAlphaRectFx(0, 0, 64, 64, 300, 200, 0, 2, 1);
    EXPECT_RGB_NEAR(Pixel(270, 170), 255, 0, 0, 0);      // zoom 2 reaches 32 pixels beyond each side
    EXPECT_RGB_NEAR(Pixel(392, 262), 255, 255, 255, 0);
    EXPECT_RGB_NEAR(Pixel(266, 166), 0, 0, 0, 0);
}

TEST_F(GlRenderingTest, RectanglesSolidAndTranslucent)
{
    KGraphic::SetClearColor(0.5f, 0.5f, 0.5f, 1);
    KGraphic::SetView(0, 0, 0, 1, true);
    KGraphic::DrawRect(10, 10, 50, 50, 1, 0, 0, 1);
    EXPECT_RGB_NEAR(Pixel(20, 20), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(Pixel(50, 20), 128, 128, 128, 1);  // x2 is not covered
    // Translucent rectangles add to the screen: blue is 128 + 128, capped at 255, while red and
    // green keep their 128. An ordinary half-opacity mix would have darkened those two to 64.
    KGraphic::DrawRect(100, 10, 150, 50, 0, 0, 1, 0.5f);
    EXPECT_RGB_NEAR(Pixel(120, 20), 128, 128, 255, 1);  // brightens what is below
}

TEST_F(GlRenderingTest, LinesDrawInTheirColour)
{
    // Three pixels wide so that row 100 is covered whichever neighbouring row the line's edge
    // falls on.
    KGraphic::SetLineWidth(3);
    KGraphic::DrawLine(10, 100, 200, 100, 0, 1, 0, 1);
    // Put back by hand, since the fixture's SetUp does not reset the line width.
    KGraphic::SetLineWidth(1);
    EXPECT_RGB_NEAR(Pixel(100, 100), 0, 255, 0, 0);
    EXPECT_RGB_NEAR(Pixel(100, 110), 0, 0, 0, 0);
}

TEST_F(GlRenderingTest, ViewShiftsAndZoomsTheWholeFrame)
{
    // The shift moves the rectangle from columns 100 to 109 to columns 105 to 114, and the probes
    // sit on both of its new edges.
    KGraphic::SetView(5, 0, 0, 1, true);
    KGraphic::DrawRect(100, 100, 110, 110, 1, 1, 1, 1);
    EXPECT_RGB_NEAR(Pixel(104, 105), 0, 0, 0, 0);
    EXPECT_RGB_NEAR(Pixel(105, 105), 255, 255, 255, 0);
    EXPECT_RGB_NEAR(Pixel(114, 105), 255, 255, 255, 0);

    // The rectangle now covers rows 90 to 99, so (105, 101), which the unshifted one would cover,
    // must be black.
    KGraphic::SetView(0, 10, 0, 1, true);  // positive y moves the picture up
    KGraphic::DrawRect(100, 100, 110, 110, 1, 1, 1, 1);
    EXPECT_RGB_NEAR(Pixel(105, 91), 255, 255, 255, 0);
    EXPECT_RGB_NEAR(Pixel(105, 101), 0, 0, 0, 0);

    // The corner at the centre stays put and the 10-pixel side doubles, so the rectangle reaches
    // from (400, 300) to (420, 320): 418 is inside and 421 outside.
    KGraphic::SetView(0, 0, 0, 2, true);  // about the centre (400, 300)
    KGraphic::DrawRect(400, 300, 410, 310, 1, 1, 1, 1);
    EXPECT_RGB_NEAR(Pixel(401, 301), 255, 255, 255, 0);
    EXPECT_RGB_NEAR(Pixel(418, 318), 255, 255, 255, 0);
    EXPECT_RGB_NEAR(Pixel(421, 321), 0, 0, 0, 0);
    KGraphic::ResetView();
}

TEST_F(GlRenderingTest, GrabScreenReturnsWhatWasDrawn)
{
    KGraphic::DrawRect(0, 0, 400, 300, 1, 0, 0, 1);
    KGraphic::DrawRect(400, 300, 800, 600, 0, 1, 0, 1);
    KDisplay::FlipBackBuffer(false);  // screens grab the frame that was last shown
    KGraphic grab;
    ASSERT_TRUE(grab.GrabScreen());
    EXPECT_EQ(grab.GetWidth(), 800.0f);
    // This flip and the clear after it empty the frame. The black pixel checked next proves that
    // the colours seen later come from the grab and not from the first drawing.
    KDisplay::FlipBackBuffer(false);
    KGraphic::SetView(0, 0, 0, 1, true);
    EXPECT_RGB_NEAR(Pixel(10, 10), 0, 0, 0, 0);
    grab.Blit(0, 0, 800, 600, 0, 0);
    EXPECT_RGB_NEAR(Pixel(10, 10), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(Pixel(790, 590), 0, 255, 0, 0);
    EXPECT_RGB_NEAR(Pixel(790, 10), 0, 0, 0, 0);
    grab.BlitAlpha(0, 0, 800, 600, 0, 0);  // opaque: its texels carry no alpha
    EXPECT_RGB_NEAR(Pixel(10, 10), 255, 0, 0, 0);
}

TEST_F(GlRenderingTest, RectangleTexturesDrawLikeSquareOnes)
{
    // The flag lives in global state shared by the whole suite, so it is saved here and restored
    // at the end.
    const bool before = displayState.hasTextureRectangle;
    for (bool rectangles : {false, true}) {
        SCOPED_TRACE(rectangles);
        // Must be set before the picture is loaded, as the texture target is settled by then.
        // OpenGL addresses rectangle textures in texels and square ones from 0 to 1, yet the same
        // blit has to give the same pixels both ways.
        displayState.hasTextureRectangle = rectangles;
        const std::string path = TempPath("odd.png");
        ASSERT_TRUE(WritePicture(path.c_str(), PictureType::Png, MakeQuadrants(100, 60, false), false));
        KGraphic picture;
        ASSERT_TRUE(picture.LoadPicture(path.c_str(), true, true));
        EXPECT_EQ(picture.GetTarget(),
                  rectangles ? platform::TextureTarget::Rectangle : platform::TextureTarget::Texture2D);
        KGraphic::SetView(0, 0, 0, 1, true);
        // Source columns 50 to 99 land on screen columns 0 to 49, so the left edge shows green
        // over white and column 55 stays black.
        picture.BlitAlpha(50, 0, 100, 60, 0, 0);  // the right half
        EXPECT_RGB_NEAR(Pixel(10, 10), 0, 255, 0, 0);
        EXPECT_RGB_NEAR(Pixel(10, 50), 255, 255, 255, 0);
        EXPECT_RGB_NEAR(Pixel(55, 10), 0, 0, 0, 0);
    }
    displayState.hasTextureRectangle = before;
}

TEST_F(GlRenderingTest, FramesAreAtLeastTheMinimumApart)
{
    // Starts the measurement right at a frame end, so that each of the ten frames counts in full.
    // Only the lower bound of 140 ms is checked, because a busy machine can make frames longer.
    KDisplay::FlipBackBuffer(false);
    const uint32_t start = KSystem::GetMilliseconds();
    for (int frame = 0; frame < 10; ++frame)
        KDisplay::FlipBackBuffer(false);
    EXPECT_GE(KSystem::GetMilliseconds() - start, 10u * 14u);
}

}  // namespace
