// The renderer draws some quads the cheaper way (nearest filtering on texel centres, the texture's
// colours as they are in opaque white) and from a copy of the picture on a page shared with other
// pictures; these tests hold it to the pixels of drawing every quad plainly, from the picture's own
// texture, with linear filtering and the colour multiplied in.
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "GlFixture.h"
#include "platform/gl/GlRenderer.h"

namespace {

using platform::BlendFactor;
using platform::BlendState;
using platform::Color;
using platform::Quad;

constexpr int Side = 64;
constexpr BlendState Opaque{false, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
constexpr BlendState Normal{true, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
constexpr BlendState Glow{true, BlendFactor::SrcAlpha, BlendFactor::DstAlpha};
constexpr Color White{};
constexpr Color Tint{0.3f, 0.6f, 0.9f, 0.7f};
constexpr Color Faded{1.0f, 1.0f, 1.0f, 0.6f};

// Texels that differ from their neighbours everywhere, alpha included (some fully transparent).
std::vector<uint8_t> NoisyTexels(uint32_t seed = 12345)
{
    std::vector<uint8_t> texels(Side * Side * 4);
    uint32_t state = seed;
    for (uint8_t& texel : texels) {
        state = state * 1103515245u + 12345u;
        texel = static_cast<uint8_t>(state >> 16);
    }
    for (size_t i = 3; i < texels.size(); i += 64)
        texels[i] = 0;
    return texels;
}

// The source square (u0, v0)-(u0 + side, v0 + side) in texels, on the screen at (x, y) GL units
// (bottom-left), scaled and turned about its centre.
Quad MakeQuad(float x, float y, float u0, float v0, float side, float scale, float degrees, bool flipX, Color color,
              BlendState blend)
{
    const float half = side * scale / 2.0f;
    const float cx = x + half;
    const float cy = y + half;
    const float turn = degrees * 3.14159265f / 180.0f;
    const float cosine = std::cos(turn);
    const float sine = std::sin(turn);
    const float corner[4][2] = {{-half, half}, {-half, -half}, {half, -half}, {half, half}};  // TL BL BR TR
    const float left = (flipX ? u0 + side : u0) / Side;
    const float right = (flipX ? u0 : u0 + side) / Side;
    const float texel[4][2] = {{left, v0 / Side}, {left, (v0 + side) / Side}, {right, (v0 + side) / Side},
                               {right, v0 / Side}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        float px = cx + corner[i][0];
        float py = cy + corner[i][1];
        if (degrees != 0.0f) {
            px = cx + corner[i][0] * cosine - corner[i][1] * sine;
            py = cy + corner[i][0] * sine + corner[i][1] * cosine;
        }
        quad.corners[i] = {px, py, texel[i][0], texel[i][1]};
    }
    quad.color = color;
    quad.blend = blend;
    return quad;
}

class GlSamplingTest : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        platform::TextureDescription description;
        description.width = Side;
        description.height = Side;
        description.linearFilter = true;
        texture = Renderer().CreateTexture(description, NoisyTexels().data());
        other = Renderer().CreateTexture(description, NoisyTexels(777).data());
    }
    void TearDown() override
    {
        Renderer().DeleteTexture(texture);
        Renderer().DeleteTexture(other);
    }

    static platform::Renderer& Renderer() { return *platform::Current().renderer; }

    std::vector<uint8_t> DrawnByTheRenderer(std::vector<Quad> quads)
    {
        Renderer().Clear({0.2f, 0.4f, 0.1f, 1.0f});
        for (Quad& quad : quads) {
            quad.texture = quad.texture ? quad.texture : texture;
            Renderer().DrawQuad(quad);
        }
        std::vector<uint8_t> pixels(800 * 600 * 4);
        Renderer().ReadPixels(pixels.data());
        KDisplay::FlipBackBuffer(false);
        batches = dynamic_cast<platform::gl::GlRenderer&>(Renderer()).BatchesLastFrame();
        return pixels;
    }

    // Each quad on its own, linear filtering and the colour multiplied in. The renderer's idea of
    // the state in force is stale afterwards, so it starts again.
    std::vector<uint8_t> DrawnPlainly(const std::vector<Quad>& quads)
    {
        glClearColor(0.2f, 0.4f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_TEXTURE_RECTANGLE_ARB);  // the renderer's pages may be bound there
        glEnable(GL_TEXTURE_2D);
        std::vector<GLuint> names = {texture, other};
        for (const Quad& quad : quads)
            names.push_back(quad.texture);
        for (const GLuint name : names) {
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        for (const Quad& quad : quads) {
            glBindTexture(GL_TEXTURE_2D, quad.texture ? quad.texture : texture);
            if (quad.blend.enabled)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            glBlendFunc(static_cast<GLenum>(quad.blend.src), static_cast<GLenum>(quad.blend.dst));
            glColor4f(quad.color.r, quad.color.g, quad.color.b, quad.color.a);
            glBegin(GL_QUADS);
            for (const platform::Vertex& corner : quad.corners) {
                glTexCoord2f(corner.u, corner.v);
                glVertex2f(corner.x, corner.y);
            }
            glEnd();
        }
        std::vector<uint8_t> pixels(800 * 600 * 4);
        glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        Renderer().Stop();
        Renderer().Start(800, 600, displayState.windowHoldsFrame);
        KGraphic::SetView(0, 0, 0, 1, false);
        return pixels;
    }

    static int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        int differing = 0;
        for (size_t i = 0; i < a.size(); i += 4)
            differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return differing;
    }

    static int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        int largest = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (i % 4 != 3)
                largest = std::max(largest, std::abs(a[i] - b[i]));
        return largest;
    }

    platform::TextureId texture = 0;
    platform::TextureId other = 0;
    int batches = 0;  // of the renderer's last frame
};

TEST_F(GlSamplingTest, EveryKindOfQuadDrawsAsThePlainWayDoes)
{
    const std::vector<Quad> quads = {
        MakeQuad(10, 10, 0, 0, 64, 1, 0, false, White, Opaque),      // on texel centres, opaque
        MakeQuad(90, 10, 0, 0, 64, 1, 0, false, White, Normal),      // on texel centres, blended
        MakeQuad(170, 10, 8, 4, 40, 1, 0, false, Tint, Normal),      // part of the picture, tinted
        MakeQuad(250, 10, 0, 0, 64, 1, 0, true, White, Glow),        // mirrored, glowing
        MakeQuad(330.5f, 10, 0, 0, 64, 1, 0, false, White, Normal),  // half a pixel off: blends texels
        MakeQuad(410, 10, 0.5f, 0, 32, 1, 0, false, White, Normal),  // half a texel off
        MakeQuad(10, 100, 0, 0, 64, 2, 0, false, White, Normal),     // zoomed
        MakeQuad(170, 100, 0, 0, 64, 0.75f, 0, false, Tint, Glow),   // shrunk
        MakeQuad(300, 100, 0, 0, 64, 1, 30, false, White, Normal),   // turned
        MakeQuad(400, 100, 0, 0, 64, 1, 45, false, Faded, Glow),     // turned, faded
        MakeQuad(490, 10, 0, 0, 64, 1, 0, false, Faded, Normal),     // faded
        MakeQuad(50, 60, 0, 0, 64, 1, 0, false, Tint, Normal),       // overlapping all of the above
        MakeQuad(340, 80, 0, 0, 64, 1, 0, false, White, Opaque),
        MakeQuad(335.5f, 70, 0, 0, 64, 1, 0, false, Tint, Glow),
    };
    const std::vector<uint8_t> renderer = DrawnByTheRenderer(quads);
    const std::vector<uint8_t> plain = DrawnPlainly(quads);
    EXPECT_EQ(DifferingPixels(renderer, plain), 0);
}

// One texture and one blend throughout: the quads that need the general ways follow ones that
// allow the cheaper ways, and the other way round.
TEST_F(GlSamplingTest, CheaperWaysGiveWayToTheGeneralOnesInOneRun)
{
    const std::vector<Quad> quads = {
        MakeQuad(10, 10, 0, 0, 64, 1, 0, false, White, Normal),
        MakeQuad(100, 10, 0, 0, 64, 1, 20, false, White, Normal),
        MakeQuad(190, 10, 0, 0, 64, 1, 0, false, White, Normal),
        MakeQuad(280, 10, 0, 0, 64, 1.5f, 0, false, White, Normal),
        MakeQuad(10, 200, 0, 0, 64, 1, 0, false, White, Normal),
        MakeQuad(100, 200, 0, 0, 64, 1, 0, false, Faded, Normal),
        MakeQuad(190, 200, 0, 0, 64, 1, 0, false, Tint, Normal),
        MakeQuad(280, 200, 0, 0, 64, 1, 0, false, White, Normal),
        MakeQuad(300, 220, 0, 0, 64, 1, 10, false, Faded, Normal),
    };
    EXPECT_EQ(DifferingPixels(DrawnByTheRenderer(quads), DrawnPlainly(quads)), 0);
}

// Two pictures in turn, as alien kinds and their shadows come: one batch from the shared page, and
// the pixels of each picture's own texture. Turned quads sample the page's copy at the same
// places up to the rounding of coordinates that are larger there: a few colours differ by a level
// or two.
TEST_F(GlSamplingTest, PicturesDrawnInTurnShareABatch)
{
    std::vector<Quad> upright = {
        MakeQuad(190, 10, 4, 8, 40, 1.5f, 0, true, Tint, Normal),  // zoomed and tinted: the general way
        MakeQuad(100, 10, 0, 0, 64, 1, 0, false, White, Normal),
        MakeQuad(104, 14, 0, 0, 64, 1, 0, false, {0, 0, 0, 0.5f}, Normal),  // a shadow
        MakeQuad(300, 10, 0, 0, 64, 1, 0, false, White, Normal),
        MakeQuad(380.5f, 10, 0.5f, 0, 60, 1, 0, false, Tint, Normal),
    };
    std::vector<Quad> turned = {
        MakeQuad(10, 200, 0, 0, 64, 1, 25, false, Tint, Normal),
        MakeQuad(100, 200, 0, 0, 64, 1, 0, false, White, Normal),
        MakeQuad(190, 200, 0, 0, 64, 1.2f, -40, false, White, Normal),
        MakeQuad(310.5f, 200, 0, 0, 64, 1, 70, false, White, Normal),
    };
    for (std::vector<Quad>* quads : {&upright, &turned})
        for (size_t i = 1; i < quads->size(); i += 2)
            (*quads)[i].texture = other;
    const std::vector<uint8_t> renderer = DrawnByTheRenderer(upright);
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(DifferingPixels(renderer, DrawnPlainly(upright)), 0);
    const std::vector<uint8_t> renderedTurned = DrawnByTheRenderer(turned);
    EXPECT_EQ(batches, 1);
    const std::vector<uint8_t> plainTurned = DrawnPlainly(turned);
    EXPECT_LT(DifferingPixels(renderedTurned, plainTurned), 4 * 64 * 64 / 50);
    EXPECT_LE(LargestDifference(renderedTurned, plainTurned), 2);
}

// Beyond its edges a picture repeats its edge texels (it is clamped); a quad that reaches further
// than the margin on the page is drawn from the picture's own texture.
TEST_F(GlSamplingTest, QuadsReachingBeyondThePictureClampAtItsEdges)
{
    const std::vector<Quad> quads = {
        MakeQuad(10, 10, -0.75f, -0.75f, 65.5f, 1, 0, false, White, Normal),  // within the margin
        MakeQuad(100, 10, -16, -8, 96, 1, 0, false, White, Normal),           // far beyond it
        MakeQuad(220, 10, -16, -8, 96, 1.3f, 33, false, Tint, Normal),
    };
    EXPECT_EQ(DifferingPixels(DrawnByTheRenderer(quads), DrawnPlainly(quads)), 0);
}

// Noisy texels with a frame of texels without any alpha: 5 columns on the left, 9 rows on top,
// 3 columns on the right, none at the bottom.
std::vector<uint8_t> FramedTexels()
{
    std::vector<uint8_t> texels = NoisyTexels(4242);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            if (x < 5 || y < 9 || x >= Side - 3)
                texels[(y * Side + x) * 4 + 3] = 0;
    return texels;
}

std::vector<uint8_t> OpaqueTexels()
{
    std::vector<uint8_t> texels = NoisyTexels(99);
    for (size_t i = 3; i < texels.size(); i += 4)
        texels[i] = 255;
    return texels;
}

// The renderer leaves out what changes no pixel: the clear texels round a picture's visible ones
// under a blend, the blending of an opaque picture at full opacity, a clear that an opaque quad
// over the whole frame hides. These quads, all of which it draws that way, come out as drawing
// them plainly does. (Turned quads are left out: drawn from a shared page they may differ by a
// level here and there, see PicturesDrawnInTurnShareABatch.)
TEST_F(GlSamplingTest, WhatIsLeftOutChangesNoPixel)
{
    platform::TextureDescription description;
    description.width = Side;
    description.height = Side;
    description.linearFilter = true;
    const platform::TextureId framed = Renderer().CreateTexture(description, FramedTexels().data());
    const platform::TextureId opaque = Renderer().CreateTexture(description, OpaqueTexels().data());
    std::vector<uint8_t> transparent(Side * Side * 4, 0);
    const platform::TextureId clear = Renderer().CreateTexture(description, transparent.data());
    const auto from = [](platform::TextureId picture, Quad quad) {
        quad.texture = picture;
        return quad;
    };
    const Color black{0, 0, 0, 0.5f};
    const std::vector<Quad> cutQuads = {
        from(framed, MakeQuad(10, 10, 0, 0, 64, 1, 0, false, White, Normal)),
        from(framed, MakeQuad(90, 10, 0, 0, 64, 1, 0, true, Tint, Normal)),  // mirrored
        from(framed, MakeQuad(94, 14, 0, 0, 64, 1, 0, false, black, Normal)),  // a shadow
        from(framed, MakeQuad(170, 10, 0, 0, 64, 1, 0, false, White, Glow)),
        from(framed, MakeQuad(250, 10, 2, 3, 40, 1, 0, false, Faded, Glow)),  // part of it
        from(framed, MakeQuad(330, 10, -16, -8, 96, 1, 0, false, White, Normal)),  // clamped beyond
        from(framed, MakeQuad(450, 10, -1, -1, 66, 1, 0, false, Tint, Normal)),  // within the margin
        from(clear, MakeQuad(540, 10, 0, 0, 64, 1, 0, false, White, Normal)),  // nothing left
        from(framed, MakeQuad(10, 150, 0, 0, 64, 1.5f, 0, false, White, Normal)),  // zoomed: whole
    };
    const std::vector<Quad> opaqueQuads = {
        from(opaque, MakeQuad(10, 250, 0, 0, 64, 1, 0, false, White, Normal)),
        from(opaque, MakeQuad(50, 260, 0, 0, 64, 1, 0, false, Tint, Normal)),  // faded: blended
        from(opaque, MakeQuad(90, 270, 0, 0, 64, 1, 0, false, {0.5f, 0.9f, 0.2f, 1.0f}, Normal)),
        from(opaque, MakeQuad(130, 250, 0, 0, 64, 1.5f, 0, false, White, Normal)),
        MakeQuad(150, 280, 0, 0, 64, 1, 0, false, Faded, Normal),  // a blended picture in the same run
        from(opaque, MakeQuad(170, 290, 0, 0, 64, 1, 0, false, White, Normal)),
        from(opaque, MakeQuad(250, 250, 0, 0, 64, 1, 0, false, White, Glow)),  // glowing: blended
    };
    std::vector<Quad> all = cutQuads;
    all.insert(all.end(), opaqueQuads.begin(), opaqueQuads.end());
    EXPECT_EQ(DifferingPixels(DrawnByTheRenderer(all), DrawnPlainly(all)), 0);

    // After the renderer's clear: an opaque picture over the whole frame, then the rest.
    for (const BlendState& cover : {Opaque, Normal}) {
        std::vector<Quad> covered = {from(opaque, MakeQuad(-20, -120, 0, 0, 64, 13, 0, false, Tint, cover))};
        covered.insert(covered.end(), all.begin(), all.end());
        covered.front().color.a = 1.0f;
        EXPECT_EQ(DifferingPixels(DrawnByTheRenderer(covered), DrawnPlainly(covered)), 0);
    }
    // Not covered: a column short, or blended.
    for (const Quad& shortOfIt : {from(opaque, MakeQuad(1, 0, 0, 0, 64, 13, 0, false, White, Opaque)),
                                  from(framed, MakeQuad(-20, -120, 0, 0, 64, 13, 0, false, White, Normal))}) {
        const std::vector<Quad> uncovered = {shortOfIt};
        EXPECT_EQ(DifferingPixels(DrawnByTheRenderer(uncovered), DrawnPlainly(uncovered)), 0);
    }
    for (const platform::TextureId picture : {framed, opaque, clear})
        Renderer().DeleteTexture(picture);
}

// The frame's counts say how each quad met the frame, after the cuts: an opaque picture goes
// unblended, a framed one is counted by the pixels it kept.
TEST_F(GlSamplingTest, TheFrameCountsTellHowThePixelsWereDrawn)
{
    platform::TextureDescription description;
    description.width = Side;
    description.height = Side;
    const platform::TextureId framed = Renderer().CreateTexture(description, FramedTexels().data());
    const platform::TextureId opaque = Renderer().CreateTexture(description, OpaqueTexels().data());
    std::vector<Quad> quads = {MakeQuad(10, 10, 0, 0, 64, 1, 0, false, White, Normal),
                               MakeQuad(100, 10, 0, 0, 64, 1, 0, false, White, Normal),
                               MakeQuad(200, 10, 0, 0, 64, 1, 0, false, White, Glow),
                               MakeQuad(300, 10, 0, 0, 64, 1, 0, false, White, Opaque)};
    quads[0].texture = opaque;
    quads[1].texture = framed;
    quads[2].texture = opaque;
    DrawnByTheRenderer(quads);
    using Gl = platform::gl::GlRenderer;
    const Gl::FrameCounts& counts = dynamic_cast<Gl&>(Renderer()).CountsLastFrame();
    EXPECT_EQ(counts.quads[Gl::unblended], 2);
    EXPECT_EQ(counts.quads[Gl::normal], 1);
    EXPECT_EQ(counts.quads[Gl::glow], 1);
    EXPECT_DOUBLE_EQ(counts.pixels[Gl::unblended], 2 * 64 * 64);
    EXPECT_DOUBLE_EQ(counts.pixels[Gl::normal], (64 - 5 - 3) * (64 - 9));
    EXPECT_DOUBLE_EQ(counts.pixels[Gl::glow], 64 * 64);
    EXPECT_EQ(counts.runs[Gl::unblended] + counts.runs[Gl::normal] + counts.runs[Gl::glow], 4);
    Renderer().DeleteTexture(framed);
    Renderer().DeleteTexture(opaque);
}

}  // namespace
