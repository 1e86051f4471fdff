#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "platform/Renderer.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/PixelCuts.h"
#include "platform/gl/ShelfPacker.h"

namespace platform::gl {

// OpenGL 1.1 drawing, with framebuffer objects for the offscreen frame. The frame goes straight
// into the window's back buffer while the window may hold it and has kept the frame's size;
// otherwise into an offscreen framebuffer without alpha (so destination alpha reads as 1 and the
// frame can be read back after the swap), copied to the window at the frame end. It calls no
// window system: the entry points beyond OpenGL 1.1 come through the loader it is given. Quads
// that share texture and blending are gathered and sent together, and state already in force is
// not set again; the pixels are those of drawing each quad at once.
// On a software rasteriser every pixel costs: where the pixels come out the same, a quad is drawn
// the cheaper way. A quad on texel centres samples its texture with nearest filtering whatever
// filter was asked for, and a textured quad in white takes the texture's colours as they are
// instead of multiplying them by one.
// Small pictures are copied onto shared pages too, so that quads of pictures drawn in turn (alien
// kinds and their shadows, the effects sheet, the fonts) go in one batch; a quad that samples
// beyond its picture's margin on the page is drawn from the picture's own texture.
// Nor is a pixel drawn that would not change: a blended quad on texel centres leaves out the
// texels without alpha round its picture's visible ones, an opaque picture at full opacity goes
// without blending, and a clear is left out when the first quad after it covers the frame opaquely.
class GlRenderer : public Renderer {
public:
    static constexpr int BatchQuads = 1024;
    static constexpr int PageSide = 2048;
    static constexpr int PageMargin = 2;       // texels all round a picture on a page
    static constexpr int LargestPacked = 512;  // the effects sheet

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
    // How many runs of quads and lines the last frame went to OpenGL in.
    int BatchesLastFrame() const { return batchesLastFrame; }

    // What the last frame drew, by the way its pixels met the frame: the quads, the pixels they
    // covered on screen and the runs of quads they went to OpenGL in (lines are counted apart).
    enum Blending { unblended, normal, glow, otherBlend, blendings };
    struct FrameCounts {
        std::array<int, blendings> quads{};
        std::array<double, blendings> pixels{};
        std::array<int, blendings> runs{};
        int lines = 0;
    };
    const FrameCounts& CountsLastFrame() const { return countsLastFrame; }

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

    // A texture's size in the units of its coordinates, the filter asked for and the one set;
    // its size in texels, and where its copy lies on a page.
    struct TextureRecord {
        float width = 1.0f;
        float height = 1.0f;
        bool linear = false;
        bool linearNow = false;
        int texelsWide = 0;
        int texelsHigh = 0;
        bool onPage = false;
        ShelfPacker::Place place;
        bool opaque = false;  // every texel, as sampled, has alpha 1
        bool cuttable = false;  // quads on its texel centres may be cut to its visible texels
        TexelBox visible;
    };

    struct Page {
        GLuint name = 0;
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
    static void LearnTexels(TextureRecord& record, const TextureDescription& description, const uint8_t* rgba);
    bool CutToVisible(Quad& quad, const TextureRecord& record) const;
    static bool MayGoUnblended(const Quad& quad, const TextureRecord* record);
    static Blending BlendingOf(const BlendState& blend);
    void ClearUnlessCovered(const Quad& quad, bool unblended);
    void ApplyClear();
    bool Serves(const Quad& quad, const bool* linearNow, bool linear, bool onCentres, TextureMode mode,
                bool unblended) const;
    bool IsPackable(const TextureDescription& description) const;
    void PutOnPage(TextureRecord& record, const TextureDescription& description, const uint8_t* rgba);
    Page MakePage();
    TextureTarget PageTarget() const;
    bool MoveOntoPage(Quad& quad, const TextureRecord& record) const;
    GLuint& LastPicture(TextureTarget target);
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
    bool hasRectangle = false;
    bool pagesPossible = false;
    bool pagesAreRectangles = false;
    GLuint lastPicture2D = 0;  // the pictures bound last by a draw or an upload, on each target
    GLuint lastPictureRectangle = 0;
    TextureMode textureMode = TextureMode::Multiply;
    BlendState blend;
    Color clearColor{-1.0f, -1.0f, -1.0f, -1.0f};
    bool clearPending = false;  // a clear not yet made, in this colour
    Color pendingClear;
    float lineWidth = 1.0f;
    ViewTransform view;
    bool viewApplied = false;

    // Kept across Stop and Start: the textures outlive the offscreen buffer.
    std::unordered_map<TextureId, TextureRecord> textures;
    ShelfPacker packer{PageSide, PageMargin};
    std::vector<Page> pages;
    std::vector<uint8_t> marginedTexels;  // a picture with its margin, on its way to a page

    std::array<BatchVertex, BatchQuads * 4> batch{};
    int batchVertices = 0;
    int batches = 0;
    int batchesLastFrame = 0;
    FrameCounts counts;
    FrameCounts countsLastFrame;
};

}  // namespace platform::gl
