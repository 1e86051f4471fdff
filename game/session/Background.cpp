/*
 * Scrolls, fades and draws the tiled scene behind the play. UpdateBackground steps a three-state
 * fade, sets the scroll target and, once the picture is black, swaps the pictures through
 * LoadScene. DrawBackground then eases the real speed towards that target, moves the offsets and
 * tiles the layers. The offsets and the lava phase sit in the global backgroundScroll, so they
 * outlive a Background object. The draw colour is state shared through KGraphic, so it is set
 * again after anything that changes it and goes back to white at the end.
 */
#include "session/Background.h"

#include <algorithm>
#include <cmath>

#include "graphics/KGraphic.h"
#include "session/GameRandom.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "system/KSystem.h"
#include "world/Playfield.h"

BackgroundScroll backgroundScroll;

namespace {

constexpr float kFadeStep = 0.05f;
constexpr float kOverlayScroll = 1.5f;

struct Scene {
    const char* picture;
    const char* overlay;  // null: the overlay is kept, but not drawn
    uint8_t underwater;
    uint8_t lava;
};

const Scene* SceneOf(int32_t scene)
{
    static constexpr Scene scenes[] = {
        {"data\\gfx\\jungle.tga", nullptr, 0, 0},
        {"data\\gfx\\marine.tga", "data\\gfx\\water.tga", 1, 0},
        {"data\\gfx\\volcano.tga", "data\\gfx\\lava.tga", 0, 1},
    };
    return scene >= 0 && scene <= 2 ? &scenes[scene] : nullptr;
}

std::unique_ptr<KGraphic> LoadPicture(const char* path)
{
    auto picture = std::make_unique<KGraphic>();
    if (path != nullptr) {
        picture->LoadPicture(KSystem::MakePath(path), true, true);
    }
    return picture;
}

// Covers the screen with copies of the picture, the rows shifted down by the scroll offset. A
// picture without pixels (missing or damaged file) draws nothing.
void Tile(KGraphic& picture, float offset, bool blended)
{
    const int32_t w = TruncateToInt32(picture.GetWidth());
    const int32_t h = TruncateToInt32(picture.GetHeight());
    if (w < 1 || h < 1) {
        return;
    }
    const auto right = static_cast<float>(w);
    const auto bottom = static_cast<float>(h);
    for (int32_t x = 0; x < 801; x += w) {
        // Starting one height above the offset keeps the top edge covered. With h 600 and offset
        // 250 the rows land at -350 and 250, and the next, 850, is past the screen.
        for (int32_t y = TruncateToInt32(offset) - h; y < 601; y += h) {
            if (blended) {
                picture.BlitAlpha(0.0f, 0.0f, right, bottom, TruncateToInt16(x), TruncateToInt16(y));
            } else {
                picture.Blit(0.0f, 0.0f, right, bottom, TruncateToInt16(x), TruncateToInt16(y));
            }
        }
    }
}

void Scroll(float& offset, float speed, float height)
{
    offset += speed;
    // An offset beyond the height would make Tile start its first row below the top edge and leave
    // a gap. The excess is dropped, not carried over.
    if (offset > height) {
        offset = 0.0f;
    }
}

bool EffectsStillAlive()
{
    return session.playfield != nullptr && session.playfield->liveEffectCount >= 1;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares KGraphic,
// and unique_ptr needs the complete type to delete it.
Background::Background() = default;
Background::~Background() = default;

void Background::Reset()
{
    // The loaded pictures and sceneShown stay, so the same scene can fade in again without a
    // reload.
    fadeState = fadingIn;
    fadeLevel = 0.0f;
    scrollSpeedNow = 0.4f;
}

void Background::UpdateBackground(int32_t scene, int32_t speed)
{
    // Leaving before the target is set holds both the fade and the scroll target as they are until
    // the effects are gone.
    if (EffectsStillAlive()) {
        return;
    }
    scrollTarget = static_cast<float>(speed);
    switch (fadeState) {
    case fadingOut:
        scrollTarget = 1.0f;
        // About 20 steps take the level from 1 to 0. A new object is in this state at level 0
        // already, so its first step goes below 0 and loads the scene without a wait.
        fadeLevel -= kFadeStep;
        if (fadeLevel > 0.0f) {
            return;
        }
        if (scene != sceneShown) {
            LoadScene(scene);
        }
        // Faded out to the scene already shown (the level changed back): fade in again rather
        // than stay black.
        fadeState = fadingIn;
        return;
    case fadingIn:
        scrollTarget = 1.0f;
        fadeLevel += kFadeStep;
        if (fadeLevel >= 1.0f) {
            fadeLevel = 1.0f;
            fadeState = steady;
        }
        return;
    default:
        return;
    }
}

void Background::LoadScene(int32_t scene)
{
    const Scene* look = SceneOf(scene);
    backgroundPicture = LoadPicture(look != nullptr ? look->picture : nullptr);
    if (look != nullptr && look->overlay != nullptr) {
        overlayPicture = LoadPicture(look->overlay);
    }
    underwater = look != nullptr ? look->underwater : 0;
    lavaScene = look != nullptr ? look->lava : 0;
    // Recorded even for an unknown scene number, which gets empty pictures, so the same number is
    // not loaded again at the next fade.
    sceneShown = scene;
}

void Background::AdjustScrollSpeed()
{
    // The target is a gear, not a speed: 1 settles around 4 pixels per frame, 2 climbs to about 8,
    // and 0 slows to 0.4. Any other value keeps the present speed. From 0.4 to 4 takes about 144
    // frames at 0.025 each.
    if (scrollTarget == 1.0f) {
        if (scrollSpeedNow < 4.0f) {
            scrollSpeedNow += 0.025f;
        }
        if (scrollSpeedNow > 4.0f) {
            scrollSpeedNow -= 0.005f;
        }
    } else if (scrollTarget == 2.0f) {
        if (scrollSpeedNow < 8.0f) {
            scrollSpeedNow += 0.025f;
        }
    } else if (scrollTarget == 0.0f) {
        if (scrollSpeedNow >= 0.4f) {
            scrollSpeedNow -= 0.01f;
        }
        if (scrollSpeedNow < 0.4f) {
            scrollSpeedNow = 0.4f;
        }
    }
}

void Background::DrawBackground(float& brightness, float brightnessStep)
{
    AdjustScrollSpeed();
    if (backgroundPicture == nullptr) {
        return;
    }
    // The height is cut to a whole number to match the row spacing in Tile, so the picture wraps
    // without a jump.
    Scroll(backgroundScroll.mainOffset, scrollSpeedNow, std::trunc(backgroundPicture->GetHeight()));
    // The clamp yields exactly 1.0 at the upper end, which makes the exact comparison below
    // reliable. At 0.7 the tint is (1, 0.7, 0.7) and the fade level is not used.
    brightness = std::clamp(brightness + brightnessStep, 0.5f, 1.0f);
    // The red tint, or else the fade.
    const platform::Color tint = brightness != 1.0f ? platform::Color{1.0f, brightness, brightness, 1.0f}
                                                    : platform::Color{fadeLevel, fadeLevel, fadeLevel, 1.0f};
    // The lava must be drawn first: the volcano picture is then blended over it and lets it show
    // through. DrawLava changes the draw colour, hence the SetColor after it.
    if (lavaScene != 0) {
        DrawLava(tint);
        KGraphic::SetColor(tint.r, tint.g, tint.b, tint.a);
        Tile(*backgroundPicture, backgroundScroll.mainOffset, true);
    } else {
        KGraphic::SetColor(tint.r, tint.g, tint.b, tint.a);
        Tile(*backgroundPicture, backgroundScroll.mainOffset, false);
    }
    if (underwater != 0) {
        DrawWater();
    }
    KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

// The lava glows under the volcano, faded and tinted with the rest of the scene.
void Background::DrawLava(const platform::Color& tint)
{
    if (overlayPicture == nullptr) {
        return;
    }
    backgroundScroll.lavaPhase += 0.05f;
    // 6.28 is almost a full sine period, so restarting at 0 causes no visible step. One cycle
    // takes about 126 frames, with the glow between 0.7 and 0.9.
    if (backgroundScroll.lavaPhase > 6.28f) {
        backgroundScroll.lavaPhase = 0.0f;
    }
    const float glow = std::sin(backgroundScroll.lavaPhase) * 0.1f + 0.8f;
    Scroll(backgroundScroll.overlayOffset, scrollSpeedNow * kOverlayScroll, overlayPicture->GetHeight());
    KGraphic::SetColor(glow * tint.r, glow * tint.g, glow * tint.b, 1.0f);
    Tile(*overlayPicture, backgroundScroll.overlayOffset, false);
}

// The sea: the lightning strikes run under the water, and now and then a new one starts when
// the water's picture has scrolled round once.
void Background::DrawWater()
{
    if (overlayPicture == nullptr) {
        return;
    }
    const platform::Color tint = KGraphic::GetColor();
    if (session.playfield != nullptr) {
        for (int32_t i = 0; i < kLightningBoltSlots; ++i) {
            session.playfield->UpdateLightning(i);
        }
    }
    KGraphic::SetColor(tint.r, tint.g, tint.b, tint.a);  // the bolts leave it white
    backgroundScroll.overlayOffset += scrollSpeedNow * kOverlayScroll;
    if (backgroundScroll.overlayOffset > overlayPicture->GetHeight()) {
        backgroundScroll.overlayOffset = 0.0f;
        // The draw comes before the playfield test, so the random sequence advances at each wrap
        // whether or not a playfield exists.
        if (Random(35) == 1 && session.playfield != nullptr) {
            session.playfield->SpawnLightning();
        }
    }
    Tile(*overlayPicture, backgroundScroll.overlayOffset, true);
}
