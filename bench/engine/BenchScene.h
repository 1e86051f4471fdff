#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/KGraphic.h"

// A game-like frame: a full-screen tiled background, then 3,000 blended 32 x 32 sprites from
// three pictures in an interleaved order, alpha, glow and turned ones mixed. It can be drawn
// through the engine or with raw OpenGL calls making the same quads in the same order.
class BenchScene {
public:
    static constexpr int SpriteCount = 3000;
    static constexpr int SpriteSide = 32;
    static constexpr int TileSide = 128;

    // Writes and loads the pictures; false if one failed.
    bool Load(const std::string& folder);
    void DrawWithEngine() const;
    // Only the state changes the order needs; turned sprites use the matrix stack.
    void DrawWithRawGl() const;
    // Blits per frame, background included.
    static int BlitsPerFrame();

private:
    enum class Kind { Alpha, Glow, Turned };
    struct Sprite {
        int picture;
        int16_t x;
        int16_t y;
        Kind kind;
        float angle;
    };

    std::unique_ptr<KGraphic> background;
    std::unique_ptr<KGraphic> pictures[3];
    std::vector<Sprite> sprites;
};
