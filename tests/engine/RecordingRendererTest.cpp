/*
 * Drives a renderer that draws nothing visible but remembers what it was told, and checks those
 * memories. Textures are held under ids with one bound at a time, draws go into a list and a
 * counter, and pixels can be read back after Start. Each test builds its own renderer, so no ids
 * or counts carry over.
 */
#include <gtest/gtest.h>

#include "platform/headless/RecordingRenderer.h"

namespace {

using platform::headless::DrawRecord;
using platform::headless::RecordingRenderer;

TEST(RecordingRenderer, KeepsTexturesAndTheLastBoundOne)
{
    RecordingRenderer renderer;
    platform::TextureDescription description;
    description.width = 8;
    description.height = 8;
    const auto first = renderer.CreateTexture(description, nullptr);
    const auto second = renderer.CreateTexture(description, nullptr);
    EXPECT_NE(first, second);
    // Creating a texture binds it, so the second is bound before anything is drawn; DrawQuad then
    // rebinds to the quad's own texture.
    EXPECT_EQ(renderer.BoundTexture(), second);
    platform::Quad quad;
    quad.texture = first;
    renderer.DrawQuad(quad);
    EXPECT_EQ(renderer.BoundTexture(), first);
    renderer.SetBoundTextureFilter(true);
    EXPECT_TRUE(renderer.Texture(first)->linearFilter);
    EXPECT_FALSE(renderer.Texture(second)->linearFilter);
    renderer.DeleteTexture(first);
    EXPECT_EQ(renderer.Texture(first), nullptr);
    // Deleting the bound texture leaves id 0 bound instead of falling back to the second one.
    EXPECT_EQ(renderer.BoundTexture(), 0u);
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);
}

TEST(RecordingRenderer, CountsDrawsEvenWhenNotKeepingThem)
{
    RecordingRenderer renderer;
    renderer.SetView({800, 600, 3, 4, 0, 1});
    renderer.Clear({0, 0, 0, 1});
    renderer.DrawLine({});
    ASSERT_EQ(renderer.Draws().size(), 2u);
    EXPECT_EQ(renderer.Draws()[0].kind, DrawRecord::Kind::Clear);
    // Each record carries the view in force when it was made. SetView adds no record itself, which
    // is why the list holds two entries after three calls.
    EXPECT_EQ(renderer.Draws()[1].view.offsetX, 3);
    renderer.SetRecording(false);
    renderer.DrawQuad({});
    EXPECT_EQ(renderer.Draws().size(), 2u);
    // The counter goes on to 3 while the list stays at 2.
    EXPECT_EQ(renderer.DrawCount(), 3u);
    renderer.EndFrame(800, 600);
    EXPECT_EQ(renderer.EndedFrames(), 1);
}

TEST(RecordingRenderer, ReadsBlackOnceStarted)
{
    RecordingRenderer renderer;
    // Filled with 0xAB so that the zeros found later can only have been written by ReadPixels.
    std::vector<uint8_t> pixels(4 * 3 * 4, 0xAB);
    EXPECT_FALSE(renderer.ReadPixels(pixels.data()));
    ASSERT_TRUE(renderer.Start(4, 3, false));
    ASSERT_TRUE(renderer.ReadPixels(pixels.data()));
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[4 * 3 * 4 - 1], 0);
}

}  // namespace
