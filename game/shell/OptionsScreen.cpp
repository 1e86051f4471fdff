/*
 * Runs the options page over the main menu until the player leaves it. Each frame draws the page
 * and, once it has faded in, reads the mouse first and then the keys; the resulting Outcome tells
 * the page's loop to go on, leave or open the controls screen. Changes go straight into the
 * session and preferences globals and volumes are passed on to the audio at once, so there is
 * nothing to confirm or cancel. Held controls are waited out on entry, on exit and after the
 * controls screen, so that one press acts on one screen only.
 */
#include "shell/OptionsScreen.h"

#include <algorithm>
#include <memory>

#include "audio/KSample.h"
#include "graphics/KDisplay.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "session/SessionGlobals.h"
#include "shell/ControlsLayout.h"
#include "shell/ControlsScreen.h"
#include "shell/MenuControls.h"
#include "shell/OptionsLayout.h"
#include "shell/Preferences.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"

namespace {

using namespace options_layout;

constexpr int VolumeStep = 5;

// The rows the keyboard and the gamepad walk through, top to bottom, and the frame of each.
enum Row { MusicRow, EffectsRow, DifficultyRow, ControlsRow, BackRow, RowCount };
// Indexed by Row, so the two lists must keep the same order; each box is left, top, right, bottom.
constexpr controls_layout::Box RowFrames[RowCount] = {
    {338, 250, 567, 288}, {338, 312, 567, 350}, {330, 432, 588, 518},
    {8, 516, 120, 588},   {680, 516, 792, 588},
};

// What one frame asks of Run. Frame itself never opens another screen.
enum class Outcome { Stay, Leave, OpenControls };

// Everything that opened or closes the page: it must be let go before the page (or the menu
// behind it) reads the controls again.
bool IsAnyPageControlDown()
{
    return IsPointerConfirmDown() || KControls::IsKeyDown(KKey::Return) || KControls::IsKeyDown(KKey::Escape) ||
           IsGamepadBackDown();
}

// Ends early when the window is closing, even with a control still held.
void WaitForRelease()
{
    WaitWhile(IsAnyPageControlDown);
}

void FillBox(int x, int y, int width, int height, const Colour& colour)
{
    KGraphic::DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                       static_cast<float>(y + height), colour.r, colour.g, colour.b, 1.0f);
}

void DrawMarker(int x, int y)
{
    FillBox(x, y, MarkerSize, MarkerSize, MarkerColour);
}

// A volume knob is a thumb standing taller than its groove: a dark rim, a lit top, a shaded
// foot and two grip ridges round the markers' warm square, which stays where the zones put it.
void DrawKnob(int x, int y)
{
    constexpr Colour Rim{0.16f, 0.09f, 0.03f};
    constexpr Colour Shine{1.0f, 0.96f, 0.8f};
    constexpr Colour Shade{0.78f, 0.55f, 0.18f};
    constexpr Colour Ridge{0.85f, 0.64f, 0.25f};
    // Painted from back to front. The rim sticks out 2 pixels at the sides and 2 above and below
    // the body, which is 10 wide and 18 tall; the lit and shaded strips cover the body's first and
    // last two rows.
    FillBox(x - 2, y - 6, MarkerSize + 4, MarkerSize + 12, Rim);
    FillBox(x, y - 4, MarkerSize, MarkerSize + 8, MarkerColour);
    FillBox(x, y - 4, MarkerSize, 2, Shine);
    FillBox(x, y + MarkerSize + 2, MarkerSize, 2, Shade);
    FillBox(x + 2, y + 1, 1, MarkerSize - 2, Ridge);
    FillBox(x + MarkerSize - 3, y + 1, 1, MarkerSize - 2, Ridge);
}

void ChooseDifficulty(int16_t level)
{
    // ReadClick calls this on every frame the button is held over a zone; without this test the
    // sound would restart each time.
    if (session.difficulty == level)
        return;
    session.difficulty = level;
    PlaySound(soundBank.gotbonus);
}

void ApplyVolumes()
{
    KSample::SetGlobalVolumes(preferences.musicVolumePref, preferences.effectsVolumePref);
}

// Changes the caller's preference in place and stops at the ends: 98 stepped up gives 100, 3
// stepped down gives 0.
void StepVolume(int16_t& volume, int direction)
{
    volume = static_cast<int16_t>(std::clamp(volume + direction * VolumeStep, 0, 100));
    ApplyVolumes();
}

// Holds its two pictures by reference: RunOptionsScreen owns them and must keep them until Run has
// returned.
class OptionsPage {
public:
    OptionsPage(KGraphic& pagePicture, KGraphic& buttonPicture) : page(pagePicture), button(buttonPicture) {}
    void Run();

private:
    Outcome Frame();
    Outcome ReadClick();
    Outcome ReadKeys();
    void ChangeLitRow(int direction);
    void DrawMarkers();
    void DrawHighlight() const;

    KGraphic& page;
    KGraphic& button;
    float alpha = 0.0f;
    int lit = MusicRow;
    PressEdge up;
    PressEdge down;
    PressEdge confirm;
    PressEdge back;
    KeyRepeat left;
    KeyRepeat right;
};

void OptionsPage::Run()
{
    while (!KDisplay::IsQuitRequested()) {
        const Outcome outcome = Frame();
        if (outcome == Outcome::Leave)
            return;
        if (outcome == Outcome::OpenControls) {
            RunControlsScreen();
            // The press that closed the controls screen may still be held and would otherwise be
            // read here as a command.
            WaitForRelease();
            alpha = 0.0f;
        }
    }
}

Outcome OptionsPage::Frame()
{
    KGraphic::ResetView();
    // The page shrinks from double size to its own as alpha goes from 0 to 1.
    page.BlitAlphaRectFx(0, 0, page.GetWidth(), page.GetHeight(), 0, 0, 0.0f, 2.0f - alpha, alpha);
    alpha += 0.1f;
    // No input during the fade-in.
    if (alpha > 1.0f) {
        // Held at 1, alpha passes 1 again with the next step, so every later frame takes this
        // branch too.
        alpha = 1.0f;
        Outcome outcome = ReadClick();
        if (outcome == Outcome::Stay)
            outcome = ReadKeys();
        // Leaves before the flip, so the half-drawn frame is not shown.
        if (outcome != Outcome::Stay)
            return outcome;
        button.BlitAlpha(0, 0, button.GetWidth(), button.GetHeight(), controls_layout::OptionsButton.x1,
                         controls_layout::OptionsButton.y1);
        DrawMarkers();
        DrawHighlight();
        DrawMouseCursor();
    }
    KDisplay::FlipBackBuffer(true);
    return Outcome::Stay;
}

Outcome OptionsPage::ReadClick()
{
    // Tests the button's state, not a fresh press, so a slider follows the mouse while it is
    // dragged, as long as the pointer stays inside the slider's zone.
    if (!KControls::IsMouseButtonDown())
        return Outcome::Stay;
    const int x = KControls::GetMouseX();
    const int y = KControls::GetMouseY();
    for (int16_t level = 1; level <= 3; ++level)
        if (DifficultyZones[level - 1].Contains(x, y))
            ChooseDifficulty(level);
    if (BackZone.Contains(x, y))
        return Outcome::Leave;
    if (controls_layout::OptionsButtonZone.Contains(x, y))
        return Outcome::OpenControls;
    const bool music = MusicSlider.Contains(x, y);
    const bool effects = EffectsSlider.Contains(x, y);
    if (music)
        preferences.musicVolumePref = static_cast<int16_t>(SliderVolume(x));
    if (effects)
        preferences.effectsVolumePref = static_cast<int16_t>(SliderVolume(x));
    if (music || effects)
        ApplyVolumes();
    return Outcome::Stay;
}

// Up and Down light a row, Left and Right change it (held, they repeat); confirm acts on the
// Controls button and otherwise on Back, as Escape does.
Outcome OptionsPage::ReadKeys()
{
    const bool pad = shellGlobals.UseGamepad;
    // The walk stops at the first and last rows and does not wrap.
    if (down.Pressed(KControls::IsKeyDown(KKey::Down) || (pad && KControls::JoyDown(0))))
        lit = std::min(lit + 1, static_cast<int>(BackRow));
    if (up.Pressed(KControls::IsKeyDown(KKey::Up) || (pad && KControls::JoyUp(0))))
        lit = std::max(lit - 1, 0);
    if (left.Step(KControls::IsKeyDown(KKey::Left) || (pad && KControls::JoyLeft(0))))
        ChangeLitRow(-1);
    if (right.Step(KControls::IsKeyDown(KKey::Right) || (pad && KControls::JoyRight(0))))
        ChangeLitRow(1);
    if (back.Pressed(KControls::IsKeyDown(KKey::Escape) || IsGamepadBackDown()))
        return Outcome::Leave;
    // The mouse button is left out because ReadClick has already dealt with it.
    const bool confirmDown =
        KControls::IsKeyDown(KKey::Return) || KControls::IsKeyDown(KKey::Space) || IsGamepadConfirmDown();
    if (confirm.Pressed(confirmDown))
        return lit == ControlsRow ? Outcome::OpenControls : Outcome::Leave;
    return Outcome::Stay;
}

void OptionsPage::ChangeLitRow(int direction)
{
    switch (lit) {
    case MusicRow: StepVolume(preferences.musicVolumePref, direction); break;
    case EffectsRow: StepVolume(preferences.effectsVolumePref, direction); break;
    // At either end the clamp returns the current level, and ChooseDifficulty then does nothing,
    // not even the sound.
    case DifficultyRow: ChooseDifficulty(static_cast<int16_t>(std::clamp(session.difficulty + direction, 1, 3))); break;
    default: break;
    }
}

void OptionsPage::DrawMarkers()
{
    // KnobX may raise the preference it is given to 100, so drawing can change the stored volume.
    DrawKnob(KnobX(preferences.musicVolumePref), MusicKnobY);
    DrawKnob(KnobX(preferences.effectsVolumePref), EffectsKnobY);
    const int level = session.difficulty;
    // Also guards the table lookup: a level outside 1..3 gets no marker.
    if (level >= 1 && level <= 3)
        DrawMarker(DifficultyMarkerX[level - 1], DifficultyMarkerY);
}

void OptionsPage::DrawHighlight() const
{
    const controls_layout::Box& frame = RowFrames[lit];
    DrawHighlightFrame(frame.x1, frame.y1, frame.x2, frame.y2);
}

}  // namespace

int SliderVolume(int x)
{
    // 203 is the slider's width, 553 - 350. The first inside pixel, 351, gives 100 / 203 = 0 and
    // the last, 552, gives 20200 / 203 = 99.
    return (x - SliderLeft) * 100 / 203;
}

int KnobX(int16_t& volume)
{
    // The inverse of SliderVolume: 50 lands at 451. 96 gives 544 and is kept, while 97 gives 546,
    // past the stop at 545, so 97 and above all become 100.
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
    auto button = std::make_unique<KGraphic>();
    button->LoadPicture(KSystem::MakePath("data\\gfx\\controlsbutton.tga"), true, true);
    // The confirm that opened the page is usually still down here, and would count as a choice
    // once the fade-in ends.
    WaitForRelease();
    OptionsPage(*page, *button).Run();
    page.reset();
    button.reset();
    PlaySound(soundBank.gotbonus);
    // The main menu acts on a confirm that is merely held, so returning before the release would
    // set off its lit item at once.
    WaitForRelease();
}
