/*
 * Builds one fixed frame of tiles and sprites and draws it by two routes that should cover the
 * same pixels, so their cost can be compared. Load writes generated pictures to disk, loads them
 * back as textures and lays out the sprite list by plain arithmetic, so each run gets the same
 * frame. Both draw methods read that list and the loaded pictures without null checks, so Load has
 * to return true first.
 */
#include "BenchScene.h"

#include <GL/gl.h>

#include <cmath>

#include "PictureWriter.h"

namespace {

// Rounded up, so a partly visible tile still counts: 927 / 128 gives 7 columns and 727 / 128 gives
// 5 rows, 35 tiles in all.
constexpr int TileColumns = (800 + BenchScene::TileSide - 1) / BenchScene::TileSide;
constexpr int TileRows = (600 + BenchScene::TileSide - 1) / BenchScene::TileSide;

// The colour is the same everywhere and only alpha falls off with the distance from the centre.
// Texel (15, 15) lies 0.044 from it and gets alpha 243; a corner lies 1.37 away, which max clamps
// to 0.
SamplePicture MakeBlob(uint8_t r, uint8_t g, uint8_t b)
{
    const int side = BenchScene::SpriteSide;
    SamplePicture picture{side, side, std::vector<uint8_t>(side * side * 4)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = (x + 0.5 - side / 2.0) / (side / 2.0);
            const double dy = (y + 0.5 - side / 2.0) / (side / 2.0);
            const double fall = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
            uint8_t* texel = picture.At(x, y);
            texel[0] = r;
            texel[1] = g;
            texel[2] = b;
            texel[3] = static_cast<uint8_t>(255 * fall);
        }
    return picture;
}

// Returns null if writing or loading fails, or if the loaded width is not the one written.
std::unique_ptr<KGraphic> LoadWritten(const std::string& path, PictureType type, const SamplePicture& picture)
{
    if (!WritePicture(path.c_str(), type, picture, true))
        return nullptr;
    auto graphic = std::make_unique<KGraphic>();
    if (!graphic->LoadPicture(path.c_str(), true, true) || graphic->GetWidth() != picture.width)
        return nullptr;
    return graphic;
}

// Goes between glBegin(GL_QUADS) and glEnd. Texture row 0 goes to top, which is the larger y in
// the raw path's upward axis.
void RawQuad(float left, float top, float right, float bottom)
{
    glTexCoord2f(0, 0);
    glVertex2f(left, top);
    glTexCoord2f(0, 1);
    glVertex2f(left, bottom);
    glTexCoord2f(1, 1);
    glVertex2f(right, bottom);
    glTexCoord2f(1, 0);
    glVertex2f(right, top);
}

}  // namespace

bool BenchScene::Load(const std::string& folder)
{
    background = LoadWritten(folder + "/bench_tile.bmp", PictureType::Bmp, MakeQuadrants(TileSide, TileSide, false));
    const uint8_t colours[3][3] = {{255, 120, 40}, {80, 200, 255}, {200, 255, 120}};
    for (int i = 0; i < 3; ++i) {
        pictures[i] = LoadWritten(folder + "/bench_sprite" + std::to_string(i) + ".tga", PictureType::Tga,
                                  MakeBlob(colours[i][0], colours[i][1], colours[i][2]));
        if (!pictures[i])
            return false;
    }
    sprites.clear();
    for (int i = 0; i < SpriteCount; ++i) {
        // Out of four sprites two are Alpha, one Glow and one Turned, while the picture changes
        // with each sprite. Sprite 30 is Alpha with picture 0 at x 1110 % 768 = 342 and y 1590 %
        // 568 = 454, so it lies wholly on the screen.
        const Kind kind = i % 4 == 1 ? Kind::Glow : i % 4 == 3 ? Kind::Turned : Kind::Alpha;
        sprites.push_back({i % 3, static_cast<int16_t>((i * 37) % (800 - SpriteSide)),
                           static_cast<int16_t>((i * 53) % (600 - SpriteSide)), kind,
                           static_cast<float>((i * 7) % 360)});
    }
    return background != nullptr;
}

int BenchScene::BlitsPerFrame()
{
    return TileColumns * TileRows + SpriteCount;
}

void BenchScene::DrawWithEngine() const
{
    KGraphic::SetClearColor(0, 0, 0, 1);
    KGraphic::SetView(0, 0, 0, 1, true);
    for (int row = 0; row < TileRows; ++row)
        for (int column = 0; column < TileColumns; ++column)
            background->Blit(0, 0, TileSide, TileSide, static_cast<int16_t>(column * TileSide),
                             static_cast<int16_t>(row * TileSide));
    for (const Sprite& sprite : sprites) {
        KGraphic& picture = *pictures[sprite.picture];
        switch (sprite.kind) {
        case Kind::Alpha:
            picture.BlitAlpha(0, 0, SpriteSide, SpriteSide, sprite.x, sprite.y);
            break;
        case Kind::Glow:
            picture.SetBlendMode(false);
            picture.BlitAlpha(0, 0, SpriteSide, SpriteSide, sprite.x, sprite.y);
            // Set back at once, because the Alpha and Turned cases set no blend mode themselves.
            picture.SetBlendMode(true);
            break;
        case Kind::Turned:
            picture.BlitAlphaRectFx(0, 0, SpriteSide, SpriteSide, sprite.x, sprite.y, sprite.angle, 1.0f, 1.0f);
            break;
        }
    }
}

void BenchScene::DrawWithRawGl() const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, background->GetTexture());
    glBegin(GL_QUADS);
    for (int row = 0; row < TileRows; ++row)
        for (int column = 0; column < TileColumns; ++column) {
            const float left = static_cast<float>(column * TileSide);
            // The projection has y growing upwards, so engine rows are flipped: row 1 spans y 472
            // down to 344.
            const float top = static_cast<float>(600 - row * TileSide);
            RawQuad(left, top, left + TileSide, top - TileSide);
        }
    glEnd();

    glEnable(GL_BLEND);
    GLuint bound = background->GetTexture();
    // Neither blend factor used below is 0, so the first sprite is sure to set the blend function.
    GLenum destination = 0;
    const float half = SpriteSide / 2.0f;
    for (const Sprite& sprite : sprites) {
        const GLuint texture = pictures[sprite.picture]->GetTexture();
        if (texture != bound) {
            glBindTexture(GL_TEXTURE_2D, texture);
            bound = texture;
        }
        const GLenum wanted = sprite.kind == Kind::Glow ? GL_DST_ALPHA : GL_ONE_MINUS_SRC_ALPHA;
        if (wanted != destination) {
            glBlendFunc(GL_SRC_ALPHA, wanted);
            destination = wanted;
        }
        const float left = sprite.x;
        const float top = static_cast<float>(600 - sprite.y);
        if (sprite.kind == Kind::Turned) {
            glPushMatrix();
            // Moving the origin to the sprite's centre first makes it turn about its middle. The
            // matrix calls, like the texture binds, are not allowed between glBegin and glEnd, so
            // each sprite has its own pair.
            glTranslatef(left + half, top - half, 0);
            glRotatef(sprite.angle, 0, 0, 1);
            glBegin(GL_QUADS);
            RawQuad(-half, half, half, -half);
            glEnd();
            glPopMatrix();
        } else {
            glBegin(GL_QUADS);
            RawQuad(left, top, left + SpriteSide, top - SpriteSide);
            glEnd();
        }
    }
}
