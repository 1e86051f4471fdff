#pragma once

#include <cstdint>
#include <string>

namespace platform {

using TextureId = uint32_t;  // 0: no texture, the quad is drawn in its colour alone

// Values are the OpenGL enumerants, so records read like the calls they stand for.
enum class TextureTarget : uint16_t {
    Texture2D = 0x0DE1,
    Rectangle = 0x84F5,
};

enum class TextureFormat : uint16_t {
    Rgb = 0x1907,
    Rgba = 0x1908,
    Rgb8 = 0x8051,
    Rgba8 = 0x8058,
};

enum class BlendFactor : uint16_t {
    Zero = 0,
    One = 1,
    SrcAlpha = 0x0302,
    OneMinusSrcAlpha = 0x0303,
    DstAlpha = 0x0304,
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
};

struct BlendState {
    bool enabled = false;
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const BlendState&) const = default;
};

// A position in GL screen space (origin bottom-left, y up) and its texture coordinate.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    bool operator==(const Vertex&) const = default;
};

enum Corner { TopLeft = 0, BottomLeft = 1, BottomRight = 2, TopRight = 3 };

struct Quad {
    TextureId texture = 0;
    TextureTarget target = TextureTarget::Texture2D;
    Vertex corners[4];  // indexed by Corner
    Color color;
    BlendState blend;
};

struct Line {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;  // GL screen space
    Color color;
    BlendState blend;
    float width = 1.0f;
};

// The whole-screen transform: about the centre of a width x height screen, rotate by angle
// degrees and scale by zoom, then shift by the offset (GL units: +y moves the picture up).
struct ViewTransform {
    int width = 0;
    int height = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float angle = 0.0f;
    float zoom = 1.0f;
    bool operator==(const ViewTransform&) const = default;
};

struct TextureDescription {
    TextureTarget target = TextureTarget::Texture2D;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba8;
    bool linearFilter = false;
    bool wrapRepeat = false;
};

struct RendererInfo {
    std::string vendor;
    std::string renderer;
    std::string extensions;
};

// Draws the frame of the screen size into a colour buffer without an alpha channel (so
// destination alpha reads as 1): the window's own back buffer while the window may hold it and its
// drawable has kept exactly the frame's size, otherwise an offscreen buffer that the frame end
// copies into the window, scaled to fit. Draw calls may be batched as long as the pixels come out as if
// each was drawn at once, in order.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Called once the window's context is current; windowHoldsFrame as the window reported it
    // (WindowOpenResult). False when no frame buffer could be had.
    virtual bool Start(int width, int height, bool windowHoldsFrame) = 0;
    virtual void Stop() = 0;
    virtual RendererInfo Info() = 0;

    // Uploads rows of RGBA bytes, row 0 at the top of the picture; the texture stays bound.
    virtual TextureId CreateTexture(const TextureDescription& description, const uint8_t* rgba) = 0;
    virtual void DeleteTexture(TextureId texture) = 0;
    // Sets the filtering of the textures bound last on each target (by a draw or an upload).
    virtual void SetBoundTextureFilter(bool linear) = 0;

    virtual void SetView(const ViewTransform& view) = 0;
    virtual void Clear(const Color& color) = 0;
    virtual void DrawQuad(const Quad& quad) = 0;
    // False while the renderer only counts quads: callers may then leave out all but a quad's
    // texture, and spare themselves working out its corners.
    virtual bool NeedsQuadGeometry() const = 0;
    virtual void DrawLine(const Line& line) = 0;
    // Reads the whole frame as RGBA bytes, rows bottom first: what has been drawn since the last
    // frame end, or the frame that ended last when nothing has been drawn since.
    virtual bool ReadPixels(uint8_t* rgba) = 0;
    // Makes the frame ready for the window's drawable of that size, scaled to fit with its
    // aspect kept; the window presents it next.
    virtual void EndFrame(int drawableWidth, int drawableHeight) = 0;
    // Returns once everything drawn so far is on the frame (for measuring).
    virtual void Finish() = 0;
};

}  // namespace platform
