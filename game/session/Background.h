#pragma once

#include <cstdint>
#include <memory>

class KGraphic;
namespace platform {
struct Color;
}

// The scrolling picture behind the play, tiled over the whole screen: jungle, sea (a marine floor
// under moving water) or volcano (a glowing lava layer under the volcano). A change of scene
// fades out to black, swaps the pictures and fades in. The player ship owns it.
class Background {
public:
    enum FadeState : int32_t { fadingOut = 0, fadingIn = 1, steady = 2 };

    Background();
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // Once per frame and once at each level start. Does nothing while explosions are still
    // alive on the playfield, so a scene change waits for them.
    void UpdateBackground(int32_t scene, int32_t speed);
    // Scrolls and draws. The red tint of the ship's brightness moves by brightnessStep here,
    // kept within 0.5..1.
    void DrawBackground(float& brightness, float brightnessStep);

    // Back to the fade-in of a fresh session.
    void Reset();

    std::unique_ptr<KGraphic> backgroundPicture;
    std::unique_ptr<KGraphic> overlayPicture;  // water (sea) or lava (volcano)
    int32_t sceneShown = -1;                   // scene whose pictures are loaded
    int32_t fadeState = fadingOut;
    float fadeLevel = 0.0f;  // 0 black .. 1 full colour
    float scrollTarget = 0.0f;
    float scrollSpeedNow = 0.4f;  // pixels per frame
    uint8_t underwater = 0;       // sea: the water is drawn over the floor
    uint8_t lavaScene = 0;        // volcano: the lava is drawn under it

private:
    void LoadScene(int32_t scene);
    void AdjustScrollSpeed();
    void DrawLava(const platform::Color& tint);
    void DrawWater();
};

// The scroll offsets and the lava's glow phase, kept for the whole run.
struct BackgroundScroll {
    float mainOffset = 0.0f;
    float overlayOffset = 0.0f;
    float lavaPhase = 0.0f;
};

extern BackgroundScroll backgroundScroll;
