/*
 * Loads pictures into textures and draws them, along with plain rectangles and lines, through the
 * current renderer. Each KGraphic owns one texture and its blend factors, while the screen size,
 * drawing colour, clear colour, filter and line width sit in graphicsState and are shared by all
 * pictures. SetScreenSize has to come first, since drawing turns y around with the screen height.
 * A blit computes its corners with the BlitGeometry functions, adds colour and blending, and hands
 * the quad to the renderer.
 */
#include "graphics/KGraphic.h"

#include <new>
#include <vector>

#include "graphics/BlitGeometry.h"
#include "graphics/KDisplay.h"
#include "graphics/PictureDecoder.h"
#include "graphics/TextureLayout.h"
#include "platform/Platform.h"
#include "system/KSystem.h"

using platform::BlendFactor;
using platform::BlendState;
using platform::Color;

// Shared by every picture, so a colour or filter set through one call affects whatever is drawn or
// loaded next.
GraphicsState graphicsState;

namespace {

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

platform::Renderer& Gpu()
{
    // Dereferenced unchecked: a renderer must be installed before anything here draws, loads or
    // clears.
    return *platform::Current().renderer;
}

// The frame comes bottom row first; pictures keep their top row first. Only the colour is
// copied: a grabbed picture is opaque.
void CopyFrameUpsideDown(const uint8_t* frame, int width, int height, int texelsPerRow, uint8_t* texels)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // For a height of 480, picture row 0 comes from frame row 479.
        const uint8_t* from = frame + (height - 1 - row) * rowBytes;
        // The texture may be wider than the picture, so its rows advance by texelsPerRow and the
        // frame's by width.
        uint8_t* to = texels + static_cast<size_t>(row) * texelsPerRow * 4;
        for (int x = 0; x < width; ++x) {
            to[x * 4 + 0] = from[x * 4 + 0];
            to[x * 4 + 1] = from[x * 4 + 1];
            to[x * 4 + 2] = from[x * 4 + 2];
        }
    }
}

}  // namespace

KGraphic::KGraphic()
{
    // Only a warning: the object is still built and can be used once the size is set.
    if (graphicsState.screenWidth == 0)
        KSystem::ShowError("Screen Dimensions not specified, you will not see anything",
                           "KGraphic::SetScreenSize Not Called!");
}

KGraphic::~KGraphic()
{
    // Deleting a texture needs the renderer, so pictures that hold one must be destroyed while it
    // is still installed.
    FreePicture();
}

bool KGraphic::LoadPicture(const char* path, bool sizedFormat, bool withAlpha)
{
    // The old picture goes first, so an unknown file type leaves this object empty and not with
    // its former content.
    FreePicture();
    const PictureType type = PictureTypeFromPath(path);
    if (type == PictureType::None)
        return false;
    DecodedPicture picture;
    DecodePicture(path, type, picture);  // a file that does not decode leaves an empty picture

    const TextureLayout layout = PlanTexture(picture.width, picture.height, KDisplay::HasTextureRectangle());
    std::vector<uint8_t> texels;
    FillTexels(picture.rgba.empty() ? nullptr : picture.rgba.data(), picture.width, picture.height, layout,
               texels);
    platform::TextureDescription description;
    description.target = layout.target;
    description.width = layout.width;
    description.height = layout.height;
    description.format = TextureFormatFor(sizedFormat, withAlpha);
    // The filter is fixed from the shared setting at creation, so SetTextureFilter has to be
    // called before loading to apply here.
    description.linearFilter = graphicsState.textureFilter;
    description.wrapRepeat = wrapRepeat;
    const platform::TextureId created = Gpu().CreateTexture(description, texels.data());
    Adopt(created, layout.target, layout.width, layout.height, picture.width, picture.height);
    // True means that the file type was known, not that the file decoded; an undecodable file also
    // ends here, with a picture size of 0.
    return true;
}

// Overwrites the texture id without deleting the old texture, so callers run FreePicture first.
// Texture and picture sizes are kept apart because the texture can be larger, and texture
// coordinates are scaled by the texture's size.
void KGraphic::Adopt(platform::TextureId newTexture, platform::TextureTarget newTarget, int textureWidth,
                     int textureHeight, int pictureWidth, int pictureHeight)
{
    texture = newTexture;
    target = newTarget;
    texWidth = static_cast<float>(textureWidth);
    texHeight = static_cast<float>(textureHeight);
    width = static_cast<float>(pictureWidth);
    height = static_cast<float>(pictureHeight);
}

void KGraphic::FreePicture()
{
    // Empty pictures hold a texture too, so it goes whatever the size.
    if (texture != 0)
        Gpu().DeleteTexture(texture);
    // The zero id makes a second call harmless, for instance from the destructor after an explicit
    // free.
    texture = 0;
    width = 0.0f;
    height = 0.0f;
}

bool KGraphic::GrabScreen()
{
    const int screenWidth = graphicsState.screenWidth;
    const int screenHeight = graphicsState.screenHeight;
    if (screenWidth <= 0 || screenHeight <= 0)
        return false;
    const TextureLayout layout = PlanTexture(screenWidth, screenHeight, KDisplay::HasTextureRectangle());
    std::vector<uint8_t> frame;
    std::vector<uint8_t> texels;
    try {
        frame.resize(static_cast<size_t>(screenWidth) * screenHeight * 4);
        // Filling with 255 supplies the alpha that the copy leaves alone, and makes any texels
        // outside the picture opaque white.
        texels.assign(static_cast<size_t>(layout.width) * layout.height * 4, 255);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!Gpu().ReadPixels(frame.data()))
        return false;
    CopyFrameUpsideDown(frame.data(), screenWidth, screenHeight, layout.width, texels.data());
    // The old picture is given up only after allocation and reading have succeeded, so returning
    // false leaves it intact.
    FreePicture();
    platform::TextureDescription description;
    description.target = layout.target;
    description.width = layout.width;
    description.height = layout.height;
    description.format = platform::TextureFormat::Rgb;
    const platform::TextureId created = Gpu().CreateTexture(description, texels.data());
    Adopt(created, layout.target, layout.width, layout.height, screenWidth, screenHeight);
    return true;
}

void KGraphic::SetBlendMode(bool normal)
{
    blendSrc = BlendFactor::SrcAlpha;
    // The normal mode fades the picture over what is there. The other adds it: where destination
    // alpha is 1, the old colour stays whole and the source times its alpha goes on top. Blit
    // ignores both factors, since it draws unblended.
    blendDst = normal ? BlendFactor::OneMinusSrcAlpha : BlendFactor::DstAlpha;
}

void KGraphic::DrawSource(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                          bool flipY, bool blended)
{
    platform::Quad quad;
    quad.texture = texture;
    quad.target = target;
    // A renderer that needs no geometry still gets the quad, with only its texture and target set.
    if (!Gpu().NeedsQuadGeometry()) {
        Gpu().DrawQuad(quad);
        return;
    }
    const BlitSource source{sx1, sy1, sx2, sy2, flipX, flipY};
    MapSourceCorners(source, {target, texWidth, texHeight}, quad.corners);
    PlaceQuad(source, dx, dy, graphicsState.screenHeight, quad.corners);
    // The colour is used but not reset, unlike in BlitAlphaRectFx. KFont relies on this: every
    // glyph of a string is drawn in the same colour.
    quad.color = graphicsState.color;
    quad.blend = {blended, blendSrc, blendDst};
    Gpu().DrawQuad(quad);
}

void KGraphic::Blit(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX, bool flipY)
{
    DrawSource(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, false);
}

void KGraphic::BlitAlpha(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                         bool flipY)
{
    DrawSource(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, true);
}

void KGraphic::BlitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, float angle,
                               float zoom, float alpha, bool flipX, bool flipY)
{
    // Nothing is drawn, and the current colour is not reset on this path either.
    if (zoom == 0.0f || alpha <= 0.0f)
        return;
    platform::Quad quad;
    quad.texture = texture;
    quad.target = target;
    if (!Gpu().NeedsQuadGeometry()) {
        Gpu().DrawQuad(quad);
        // Resets the colour as the full path does, so later draws start from the same state with
        // either kind of renderer.
        graphicsState.color = White;
        return;
    }
    const BlitSource source{sx1, sy1, sx2, sy2, flipX, flipY};
    MapSourceCorners(source, {target, texWidth, texHeight}, quad.corners);
    // Without a turn or zoom the quad goes through PlaceQuad and keeps to whole pixels.
    if (angle != 0.0f || zoom != 1.0f)
        PlaceTurnedQuad(source, dx, dy, graphicsState.screenHeight, angle, zoom, quad.corners);
    else
        PlaceQuad(source, dx, dy, graphicsState.screenHeight, quad.corners);
    // With alpha 1 the caller's colour stays in force: that is how shadows are drawn.
    if (alpha != 1.0f)
        graphicsState.color = {1.0f, 1.0f, 1.0f, alpha};
    quad.color = graphicsState.color;
    quad.blend = {true, blendSrc, blendDst};
    Gpu().DrawQuad(quad);
    // A colour set for this blit lasts for it alone. After SetColor(0, 0, 0, 0.5), alpha 1 draws
    // with that colour, while alpha 0.5 replaces it by white at 0.5; both end in white.
    graphicsState.color = White;
}

void KGraphic::SetScreenSize(int16_t screenWidth, int16_t screenHeight, int16_t bitsPerPixel)
{
    graphicsState.screenWidth = screenWidth;
    graphicsState.screenHeight = screenHeight;
    graphicsState.screenBpp = bitsPerPixel;
    // Setting the size also switches linear filtering off, so a caller who wants it must ask again
    // afterwards.
    SetTextureFilter(false);
}

void KGraphic::SetTextureFilter(bool linear)
{
    graphicsState.textureFilter = linear;
    // Checked here, unlike in Gpu, so that the screen size and filter can be set before a renderer
    // is installed.
    if (platform::Renderer* renderer = platform::Current().renderer)
        renderer->SetBoundTextureFilter(linear);
}

void KGraphic::SetClearColor(float r, float g, float b, float a)
{
    // Only stored; it takes effect at the next SetView that clears.
    graphicsState.clearColor = {r, g, b, a};
}

void KGraphic::SetView(float offsetX, float offsetY, float angle, float zoom, bool clear)
{
    platform::ViewTransform view;
    view.width = graphicsState.screenWidth;
    view.height = graphicsState.screenHeight;
    view.offsetX = offsetX;
    view.offsetY = offsetY;
    view.angle = angle;
    view.zoom = zoom;
    Gpu().SetView(view);
    if (clear)
        Gpu().Clear(graphicsState.clearColor);
}

void KGraphic::ResetView()
{
    SetView(0.0f, 0.0f, 0.0f, 1.0f, false);
}

void KGraphic::DrawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    const float screenHeight = graphicsState.screenHeight;
    const float left = static_cast<float>(static_cast<int>(x1));
    const float right = static_cast<float>(static_cast<int>(x2));
    // On a screen 480 tall, y1 of 10 becomes 470. Edges are truncated to whole pixels after the
    // flip.
    const float top = static_cast<float>(static_cast<int>(screenHeight - y1));
    const float bottom = static_cast<float>(static_cast<int>(screenHeight - y2));
    platform::Quad quad;
    quad.corners[platform::TopLeft] = {left, top};
    quad.corners[platform::TopRight] = {right, top};
    quad.corners[platform::BottomRight] = {right, bottom};
    quad.corners[platform::BottomLeft] = {left, bottom};
    // Translucent rectangles count on destination alpha reading 1: they add their faded colour.
    const bool solid = a == 1.0f;
    quad.color = {r, g, b, solid ? 1.0f : a};
    quad.blend = {!solid, BlendFactor::SrcAlpha, BlendFactor::DstAlpha};
    Gpu().DrawQuad(quad);
    // The rectangle takes its colour from the arguments, yet the shared colour still becomes
    // white: a SetColor meant for later text must follow this call.
    graphicsState.color = White;
}

void KGraphic::DrawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    const float screenHeight = graphicsState.screenHeight;
    platform::Line line;
    line.x1 = x1;
    // Only y is turned around; unlike DrawRect, fractions are kept.
    line.y1 = screenHeight - y1;
    line.x2 = x2;
    line.y2 = screenHeight - y2;
    line.color = {r, g, b, a};
    // Lines are blended even at alpha 1, where the source simply replaces the destination.
    line.blend = {true, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    line.width = graphicsState.lineWidth;
    Gpu().DrawLine(line);
    graphicsState.color = White;
}

void KGraphic::SetColor(float r, float g, float b, float a)
{
    // Stays in force through Blit and BlitAlpha until DrawRect, DrawLine or a completed
    // BlitAlphaRectFx sets it back to white.
    graphicsState.color = {r, g, b, a};
}

Color KGraphic::GetColor()
{
    return graphicsState.color;
}

void KGraphic::SetLineWidth(float lineWidth)
{
    graphicsState.lineWidth = lineWidth;
}
