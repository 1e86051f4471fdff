#pragma once

#include <cstdint>

#include "platform/Renderer.h"

// One picture held as one texture, drawn by source rectangles. Positions are pixels of the
// screen, origin top-left, y down. The screen size, the drawing colour, the line width, the
// clear colour, the view and the texture filter are process-wide (graphicsState).
class KGraphic {
public:
    KGraphic();
    ~KGraphic();
    KGraphic(const KGraphic&) = delete;
    KGraphic& operator=(const KGraphic&) = delete;

    // The decoder is chosen by the extension found in the path (.tga .jpg .bmp .png .pcx .tif,
    // the last of these in that order wins). False only when none is found. A missing, damaged
    // or oversized file gives an empty picture (0 x 0) and true.
    bool LoadPicture(const char* path, bool sizedFormat, bool withAlpha);
    void FreePicture();
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    // Repeat (true) or clamp (false, the default) at the edges; read by the next load.
    void SetWrapRepeat(bool repeat) { wrapRepeat = repeat; }
    // The frame drawn so far becomes this picture (screen-sized, opaque, nearest filtering).
    bool GrabScreen();
    // true: normal transparency (the default); false: glow, adding the faded picture to the screen.
    void SetBlendMode(bool normal);

    // Opaque, in the current colour.
    void Blit(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX = false,
              bool flipY = false);
    // Blended with the picture's blend mode, in the current colour (its alpha fades the picture).
    void BlitAlpha(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX = false,
                   bool flipY = false);
    // Blended, turned by angle degrees (counter-clockwise) and zoomed about the destination's
    // centre. Nothing for zoom 0 or alpha <= 0; an alpha other than 1 replaces the current
    // colour with (1, 1, 1, alpha). Leaves the colour opaque white.
    void BlitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, float angle,
                         float zoom, float alpha, bool flipX = false, bool flipY = false);

    static void SetScreenSize(int16_t screenWidth, int16_t screenHeight, int16_t bitsPerPixel);
    static void SetTextureFilter(bool linear);
    static void SetClearColor(float r, float g, float b, float a);
    // The whole-screen transform: turn by angle degrees and zoom about the screen centre, then
    // shift by the offset (GL units: positive y moves the picture up). Clears first when asked.
    static void SetView(float offsetX, float offsetY, float angle, float zoom, bool clear);
    static void ResetView();
    // A solid rectangle when a is 1; otherwise its faded colour is added to what is below.
    static void DrawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    static void DrawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    // The drawing colour that multiplies following blits (tints, fades, shadows).
    static void SetColor(float r, float g, float b, float a);
    static platform::Color GetColor();
    static void SetLineWidth(float lineWidth);

    platform::TextureId GetTexture() const { return texture; }
    platform::TextureTarget GetTarget() const { return target; }
    float GetTextureWidth() const { return texWidth; }
    float GetTextureHeight() const { return texHeight; }

private:
    void DrawSource(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                    bool flipY, bool blended);
    void Adopt(platform::TextureId newTexture, platform::TextureTarget newTarget, int textureWidth,
               int textureHeight, int pictureWidth, int pictureHeight);

    platform::TextureId texture = 0;
    platform::BlendFactor blendSrc = platform::BlendFactor::SrcAlpha;
    platform::BlendFactor blendDst = platform::BlendFactor::OneMinusSrcAlpha;
    float texWidth = 0.0f;
    float texHeight = 0.0f;
    platform::TextureTarget target = platform::TextureTarget::Texture2D;
    bool wrapRepeat = false;
    float width = 0.0f;
    float height = 0.0f;
};

struct GraphicsState {
    int16_t screenWidth = 0;
    int16_t screenHeight = 0;
    int16_t screenBpp = 0;
    bool textureFilter = false;
    platform::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color clearColor{0.0f, 0.0f, 0.0f, 0.0f};
    float lineWidth = 1.0f;
};
extern GraphicsState graphicsState;
