#include "shell/OptionsScreen.h"

#include <memory>

#include "audio/KSample.h"
#include "graphics/KDisplay.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "session/SessionGlobals.h"
#include "shell/MenuControls.h"
#include "shell/Preferences.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"

namespace {

// Open zones: the bounds themselves are outside.
struct Zone {
    int x1, y1, x2, y2;
    bool Contains(int x, int y) const { return x > x1 && x < x2 && y > y1 && y < y2; }
};

constexpr Zone EasyZone{344, 440, 384, 503};
constexpr Zone NormalZone{434, 440, 480, 503};
constexpr Zone HardZone{531, 440, 574, 503};
constexpr Zone BackZone{674, 500, 800, 600};
constexpr Zone MusicSlider{350, 256, 553, 281};
constexpr Zone EffectsSlider{350, 317, 553, 344};

constexpr int SliderLeft = 350;
constexpr int KnobStop = 545;
constexpr int16_t MusicKnobY = 262;
constexpr int16_t EffectsKnobY = 324;
constexpr int16_t DifficultyMarkerX[3] = {359, 452, 548};
constexpr int16_t DifficultyMarkerY = 496;

void WaitForRelease()
{
    WaitWhile(IsPointerConfirmDown);
}

// A warm light in the page's slots and sockets.
void DrawMarker(int x, int y)
{
    KGraphic::DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 10),
                       static_cast<float>(y + 10), 1.0f, 0.86f, 0.4f, 1.0f);
}

void ChooseDifficulty(int16_t level)
{
    if (session.difficulty == level)
        return;
    session.difficulty = level;
    PlaySound(soundBank.gotbonus);
}

// False when Back was clicked.
bool ReadClick()
{
    if (!KControls::IsMouseButtonDown())
        return true;
    const int x = KControls::GetMouseX();
    const int y = KControls::GetMouseY();
    if (EasyZone.Contains(x, y))
        ChooseDifficulty(1);
    if (NormalZone.Contains(x, y))
        ChooseDifficulty(2);
    if (HardZone.Contains(x, y))
        ChooseDifficulty(3);
    if (BackZone.Contains(x, y))
        return false;
    const bool music = MusicSlider.Contains(x, y);
    const bool effects = EffectsSlider.Contains(x, y);
    if (music)
        preferences.musicVolumePref = static_cast<int16_t>(SliderVolume(x));
    if (effects)
        preferences.effectsVolumePref = static_cast<int16_t>(SliderVolume(x));
    if (music || effects)
        KSample::SetGlobalVolumes(preferences.musicVolumePref, preferences.effectsVolumePref);
    return true;
}

void DrawMarkers()
{
    DrawMarker(KnobX(preferences.musicVolumePref), MusicKnobY);
    DrawMarker(KnobX(preferences.effectsVolumePref), EffectsKnobY);
    const int level = session.difficulty;
    if (level >= 1 && level <= 3)
        DrawMarker(DifficultyMarkerX[level - 1], DifficultyMarkerY);
}

void RunPage(KGraphic& page)
{
    for (float alpha = 0.0f; !KDisplay::IsQuitRequested();) {
        KGraphic::ResetView();
        page.BlitAlphaRectFx(0, 0, page.GetWidth(), page.GetHeight(), 0, 0, 0.0f, 2.0f - alpha, alpha);
        alpha += 0.1f;
        // No input during the fade-in.
        if (alpha > 1.0f) {
            alpha = 1.0f;
            if (!ReadClick())
                return;
            DrawMarkers();
            DrawMouseCursor();
        }
        KDisplay::FlipBackBuffer(true);
    }
}

}  // namespace

int SliderVolume(int x)
{
    return (x - SliderLeft) * 100 / 203;
}

int KnobX(int16_t& volume)
{
    const int x = static_cast<int>(volume * 2.03f + SliderLeft);
    if (x <= KnobStop)
        return x;
    volume = 100;
    return KnobStop;
}

void RunOptionsScreen()
{
    PlaySound(soundBank.gotbonus);
    auto page = std::make_unique<KGraphic>();
    page->LoadPicture(KSystem::MakePath("data\\gfx\\options.bmp"), true, true);
    WaitForRelease();
    RunPage(*page);
    page.reset();
    PlaySound(soundBank.gotbonus);
    WaitForRelease();
}
