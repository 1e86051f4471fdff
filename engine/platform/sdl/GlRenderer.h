#pragma once

#include <array>
#include <unordered_map>

#include "platform/OpenGl.h"
#include "platform/Renderer.h"

namespace platform::sdl {

// OpenGL 1.1 drawing into an offscreen framebuffer without alpha (so destination alpha reads as 1
// and the frame can be read back after the swap), copied to the window at the frame end. Quads
// that share texture and blending are gathered and sent together, and state already in force is
// not set again; the pixels are those of drawing each quad at once.
// On a software rasteriser every pixel costs: where the pixels come out the same, a quad is drawn
// the cheaper way. A quad on texel centres samples its texture with nearest filtering whatever
// filter was asked for, and a textured quad in white takes the texture's colours as they are
// instead of multiplying them by one.
// It serves the SDL window and the WGL one alike: what lies beyond 1.1 comes through GlEntryPoint.
class GlRenderer : public Renderer {
public:
    static constexpr int BatchQuads = 1024;

    bool Start(int width, int height) override;
    void Stop() override;
    RendererInfo Info() override;

    TextureId CreateTexture(const TextureDescription& description, const uint8_t* rgba) override;
    void DeleteTexture(TextureId texture) override;
    void SetBoundTextureFilter(bool linear) override;

    void SetView(const ViewTransform& view) override;
    void Clear(const Color& color) override;
    void DrawQuad(const Quad& quad) override;
    void DrawLine(const Line& line) override;
    bool ReadPixels(uint8_t* rgba) override;
    void EndFrame(int drawableWidth, int drawableHeight) override;
    void Finish() override;

private:
    struct BatchVertex {
        float x, y, u, v;
        Color color;
    };

    // From the cheapest to the most general: each draws right every quad the ones before it can.
    enum class TextureMode {
        Replace,        // texels as they are
        ReplaceColour,  // the texels' colour as it is, their alpha times the colour's
        Multiply,       // texels times the colour
    };

    // A texture's size in the units of its coordinates, the filter asked for and the one set.
    struct TextureRecord {
        float width = 1.0f;
        float height = 1.0f;
        bool linear = false;
        bool linearNow = false;
    };

    bool LoadFramebufferCalls();
    void Flush();
    TextureRecord* RecordOf(TextureId texture);
    TextureMode ModeFor(const Quad& quad) const;
    bool Serves(const Quad& quad, const TextureRecord* record, bool linear, TextureMode mode) const;
    void UseTexture(TextureTarget target, TextureId texture);
    void UseTextureMode(TextureMode mode);
    void UseBlend(const BlendState& blend);
    void ResetState();

    bool started = false;
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    GLuint colorbuffer = 0;

    // What is in force in the context, so it is set only when it changes.
    GLenum enabledTarget = 0;  // 0: texturing off
    GLuint bound2D = 0;
    GLuint boundRectangle = 0;
    bool hasCombine = false;  // texture environments that treat colour and alpha apart
    TextureMode textureMode = TextureMode::Multiply;
    BlendState blend;
    Color clearColor{-1.0f, -1.0f, -1.0f, -1.0f};
    float lineWidth = 1.0f;
    ViewTransform view{-1, -1, 0.0f, 0.0f, 0.0f, 0.0f};

    // Kept across Stop and Start: the textures outlive the offscreen buffer.
    std::unordered_map<TextureId, TextureRecord> textures;

    std::array<BatchVertex, BatchQuads * 4> batch{};
    int batchVertices = 0;
};

}  // namespace platform::sdl
