/*
 * Steps a session's Background frame by frame and checks its fade, scene change, scroll speed,
 * tiling and tint. The constructor creates the session objects and points background into the
 * ship; Frames then runs update and draw, leaving the last frame's draws in the headless renderer,
 * where DrawsOf picks out those of one picture. Tests steer by writing shared state directly, such
 * as fadeState, liveEffectCount or the ship's brightness. A full fade takes 20 frames, so several
 * tests run 20 first to get past the opening fade.
 */
#include "session/Background.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/SessionGlobals.h"
#include "world/Playfield.h"

namespace {

using platform::headless::DrawRecord;

class BackgroundTest : public GameFixture {
protected:
    BackgroundTest()
    {
        // Ship() dereferences the session's ship, so the session objects must exist before
        // background can point into it.
        CreateSessionObjects();
        background = &Ship().background;
    }

    // Frames of the background alone: update, then draw.
    void Frames(int count, int32_t scene, int32_t speed)
    {
        for (int i = 0; i < count; ++i) {
            background->UpdateBackground(scene, speed);
            // Clearing between update and draw leaves the records of one frame, so tile counts
            // don't add up over the loop.
            headless.renderer.ClearDraws();
            background->DrawBackground(Ship().brightness, Ship().brightnessStep);
        }
    }

    // The draws of the last frame that come from a picture.
    std::vector<DrawRecord> DrawsOf(const KGraphic* picture) const
    {
        std::vector<DrawRecord> found;
        for (const DrawRecord& draw : headless.renderer.Draws()) {
            if (picture != nullptr && draw.texture == picture->GetTexture()) {
                found.push_back(draw);
            }
        }
        return found;
    }

    Background* background = nullptr;
};

TEST_F(BackgroundTest, SessionStartFadesTheJungleInAndTilesTheWholeScreen)
{
    ASSERT_EQ(background->sceneShown, 0);
    ASSERT_EQ(background->fadeState, Background::fadingIn);
    Frames(20, 0, 0);
    EXPECT_EQ(background->fadeState, Background::steady);
    EXPECT_EQ(background->fadeLevel, 1.0f);
    // A 64 x 64 picture: 13 columns (x < 801) and 11 rows from offset - 64 (y < 601).
    const auto tiles = DrawsOf(background->backgroundPicture.get());
    // Columns start at 0, 64 and so on to 768, which makes 13. The last of the 11 rows starts at
    // offset + 576, which is under 601 while the offset is below 25.
    EXPECT_EQ(tiles.size(), 13u * 11u);
    for (const DrawRecord& tile : tiles) {
        EXPECT_FALSE(tile.blend.enabled) << "the jungle is opaque";
    }
}

TEST_F(BackgroundTest, SlowerLevelBrakesByAHundredthPerFrameDownTo04)
{
    Frames(20, 0, 0);
    background->scrollSpeedNow = 1.0f;
    Frames(1, 0, 0);
    EXPECT_FLOAT_EQ(background->scrollSpeedNow, 0.99f);
    // With the frame above this makes 60 steps of 0.01, from 1.0 to 0.4. The 5 frames after it
    // must stop at exactly 0.4.
    Frames(59, 0, 0);
    EXPECT_NEAR(background->scrollSpeedNow, 0.4f, 1e-4);
    Frames(5, 0, 0);
    EXPECT_EQ(background->scrollSpeedNow, 0.4f);
}

TEST_F(BackgroundTest, SceneChangeWaitsForTheLastExplosionThenFadesOutAndIn)
{
    Frames(20, 0, 0);
    Field().liveEffectCount = 3;
    background->fadeState = Background::fadingOut;
    // 40 frames is twice a full fade, so an unchanged level means the fade is held back, not slow.
    Frames(40, 1, 0);
    EXPECT_EQ(background->fadeLevel, 1.0f) << "nothing happens while particles live";
    EXPECT_EQ(background->sceneShown, 0);
    Field().liveEffectCount = 0;
    // The swap belongs to the frame that reaches black: after 19 frames scene 0 is still shown,
    // and the 20th brings in scene 1.
    Frames(19, 1, 0);
    EXPECT_EQ(background->sceneShown, 0);
    EXPECT_EQ(background->scrollTarget, 1.0f) << "it speeds up while changing";
    Frames(1, 1, 0);
    EXPECT_EQ(background->sceneShown, 1);
    EXPECT_EQ(background->underwater, 1);
    EXPECT_EQ(background->fadeState, Background::fadingIn);
    Frames(20, 1, 0);
    EXPECT_EQ(background->fadeState, Background::steady);
    EXPECT_FALSE(DrawsOf(background->overlayPicture.get()).empty()) << "the water is drawn";
}

TEST_F(BackgroundTest, JungleAfterTheSeaStopsTheWaterAtOnce)
{
    // The session starts at the dark end of its fade, so forcing fadingOut here changes the scene
    // within one frame instead of 20.
    background->fadeState = Background::fadingOut;
    Frames(1, 1, 0);
    ASSERT_EQ(background->underwater, 1);
    const KGraphic* water = background->overlayPicture.get();
    background->fadeState = Background::fadingOut;
    background->fadeLevel = 0.0f;
    Frames(1, 0, 0);
    EXPECT_EQ(background->underwater, 0);
    EXPECT_EQ(background->overlayPicture.get(), water) << "the overlay is kept";
    EXPECT_TRUE(DrawsOf(water).empty());
}

TEST_F(BackgroundTest, FadedOutToTheSceneAlreadyShownFadesBackIn)
{
    Frames(20, 0, 0);
    background->fadeState = Background::fadingOut;
    // The 20th frame reaches black, finds the wanted scene already shown and turns the fade round;
    // without that turn the screen would stay dark.
    Frames(20, 0, 0);
    EXPECT_EQ(background->fadeState, Background::fadingIn);
    Frames(20, 0, 0);
    EXPECT_EQ(background->fadeState, Background::steady);
    EXPECT_EQ(background->fadeLevel, 1.0f);
}

TEST_F(BackgroundTest, MissingPictureDrawsNothingInsteadOfTilingForever)
{
    // The file has to go before the frame that changes the scene, because the picture is loaded
    // then.
    folder.Remove("data\\gfx\\volcano.tga");
    background->fadeState = Background::fadingOut;
    Frames(1, 2, 0);
    ASSERT_EQ(background->sceneShown, 2);
    ASSERT_EQ(background->backgroundPicture->GetWidth(), 0.0f);
    Frames(3, 2, 0);
    EXPECT_TRUE(DrawsOf(background->backgroundPicture.get()).empty());
    EXPECT_FALSE(DrawsOf(background->overlayPicture.get()).empty()) << "the lava is still there";
}

TEST_F(BackgroundTest, UnknownSceneIsTakenAsShownWithoutPicture)
{
    background->fadeState = Background::fadingOut;
    Frames(1, 7, 0);
    EXPECT_EQ(background->sceneShown, 7);
    EXPECT_EQ(background->backgroundPicture->GetWidth(), 0.0f);
    EXPECT_EQ(background->underwater, 0);
    EXPECT_EQ(background->lavaScene, 0);
}

TEST_F(BackgroundTest, RedTintFollowsTheBrightnessWithinItsRange)
{
    Frames(20, 0, 0);
    Ship().brightnessStep = -0.01f;
    Frames(10, 0, 0);
    EXPECT_NEAR(Ship().brightness, 0.9f, 1e-5);
    const auto tiles = DrawsOf(background->backgroundPicture.get());
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.front().color.r, 1.0f);
    EXPECT_NEAR(tiles.front().color.g, 0.9f, 1e-5);
    EXPECT_NEAR(tiles.front().color.b, 0.9f, 1e-5);
    // 100 steps of -0.01 would take 0.9 to -0.1, so the lower limit of 0.5 is reached. Below, 30
    // steps of 0.02 would give 1.1 and stop at 1.0.
    Frames(100, 0, 0);
    EXPECT_EQ(Ship().brightness, 0.5f);
    Ship().brightnessStep = 0.02f;
    Frames(30, 0, 0);
    EXPECT_EQ(Ship().brightness, 1.0f);
    EXPECT_EQ(KGraphic::GetColor(), (platform::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(BackgroundTest, VolcanoGlowsOverItsLavaAndFadesWithTheScene)
{
    background->fadeState = Background::fadingOut;
    Frames(1, 2, 0);
    ASSERT_EQ(background->lavaScene, 1);
    Frames(1, 2, 0);
    ASSERT_EQ(background->fadeLevel, 0.0f);
    const auto lava = DrawsOf(background->overlayPicture.get());
    const auto volcano = DrawsOf(background->backgroundPicture.get());
    ASSERT_FALSE(lava.empty());
    ASSERT_FALSE(volcano.empty());
    EXPECT_EQ(lava.front().color, (platform::Color{0.0f, 0.0f, 0.0f, 1.0f})) << "the lava fades with the scene";
    EXPECT_TRUE(volcano.front().blend.enabled) << "the volcano is drawn over the lava with its alpha";
    EXPECT_EQ(volcano.front().color, (platform::Color{0.0f, 0.0f, 0.0f, 1.0f}));

    Frames(20, 2, 0);
    ASSERT_EQ(background->fadeLevel, 1.0f);
    // The glow swings between 0.7 and 0.9. It is computed after the frames so that it uses the
    // phase of the last draw.
    const float glow = std::sin(backgroundScroll.lavaPhase) * 0.1f + 0.8f;
    const auto steady = DrawsOf(background->overlayPicture.get());
    ASSERT_FALSE(steady.empty());
    EXPECT_NEAR(steady.front().color.r, glow, 1e-5) << "at full colour the lava glows";
    EXPECT_NEAR(steady.front().color.b, glow, 1e-5);

    Ship().brightness = 0.7f;
    Frames(1, 2, 0);
    // The phase is read again after the extra frame. Red carries the glow alone, green and blue
    // the glow times the brightness: a glow of 0.8 gives 0.8 and 0.56.
    const float tinted = std::sin(backgroundScroll.lavaPhase) * 0.1f + 0.8f;
    const auto red = DrawsOf(background->overlayPicture.get());
    ASSERT_FALSE(red.empty());
    EXPECT_NEAR(red.front().color.r, tinted, 1e-5) << "and takes the red tint";
    EXPECT_NEAR(red.front().color.g, tinted * 0.7f, 1e-5);
    EXPECT_NEAR(red.front().color.b, tinted * 0.7f, 1e-5);
    EXPECT_EQ(KGraphic::GetColor(), (platform::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

}  // namespace
