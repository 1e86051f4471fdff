#pragma once

#include <array>
#include <unordered_map>

#include "platform/Renderer.h"
#include "platform/gl/GlApi.h"

namespace platform::gl {

// OpenGL 1.1 drawing, with framebuffer objects for the offscreen frame. The frame goes straight
// into the window's back buffer while the window may hold it and has kept the frame's size;
// otherwise into an offscreen framebuffer without alpha (so destination alpha reads as 1 and the
// frame can be read back after the swap), copied to the window at the frame end. It calls no window system:
// the entry points beyond OpenGL 1.1 come through the loader it is given. Quads
// that share texture and blending are gathered and sent together, and state already in force is
// not set again; the pixels are those of drawing each quad at once.
// On a software rasteriser every pixel costs: where the pixels come out the same, a quad is drawn
// the cheaper way. A quad on texel centres samples its texture with nearest filtering whatever
// filter was asked for, and a textured quad in white takes the texture's colours as they are
// instead of multiplying them by one.
class GlRenderer : public Renderer {
public:
    static constexpr int BatchQuads = 1024;

    explicit GlRenderer(ProcLoader loader) : loader(loader) {}

    bool Start(int width, int height, bool windowHoldsFrame) override;
    void Stop() override;
    RendererInfo Info() override;

    TextureId CreateTexture(const TextureDescription& description, const uint8_t* rgba) override;
    void DeleteTexture(TextureId texture) override;
    void SetBoundTextureFilter(bool linear) override;

    void SetView(const ViewTransform& view) override;
    void Clear(const Color& color) override;
    void DrawQuad(const Quad& quad) override;
    bool NeedsQuadGeometry() const override { return true; }
    void DrawLine(const Line& line) override;
    bool ReadPixels(uint8_t* rgba) override;
    void EndFrame(int drawableWidth, int drawableHeight) override;
    void Finish() override;

    // Whether the frame being drawn goes straight into the window's back buffer.
    bool DrawsIntoWindow() const { return started && drawingIntoWindow; }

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
    bool MakeOffscreenFrame();
    void DeleteOffscreenFrame();
    void CopyIntoWindow(int drawableWidth, int drawableHeight);
    void DrawIntoWindow(bool intoWindow);
    void MoveOffScreen();
    void ApplyView();
    void Flush();
    TextureRecord* RecordOf(TextureId texture);
    TextureMode ModeFor(const Quad& quad) const;
    bool Serves(const Quad& quad, const TextureRecord* record, bool linear, TextureMode mode) const;
    void UseTexture(TextureTarget target, TextureId texture);
    void UseTextureMode(TextureMode mode);
    void UseBlend(const BlendState& blend);
    void ResetState();

    ProcLoader loader = nullptr;
    bool started = false;
    int width = 0;
    int height = 0;
    bool drawingIntoWindow = false;  // this frame goes into the window's back buffer
    GLuint framebuffer = 0;  // 0 until the offscreen frame is needed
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
    ViewTransform view;
    bool viewApplied = false;

    // Kept across Stop and Start: the textures outlive the offscreen buffer.
    std::unordered_map<TextureId, TextureRecord> textures;

    std::array<BatchVertex, BatchQuads * 4> batch{};
    int batchVertices = 0;
};

}  // namespace platform::gl
