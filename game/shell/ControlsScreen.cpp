/*
 * Runs the Controls page as a loop of its own that fades the picture in, then on each frame takes
 * input, draws and flips. Pointer and keys share one selection, and both lead to Act, which starts
 * the wait for a new key, restores the defaults or leaves. During that wait Listen takes the place
 * of the normal input. Changes go straight into controlBindings, and a comparison with the copy
 * taken at opening decides whether they are saved.
 */
#include "shell/ControlsScreen.h"

#include <algorithm>
#include <memory>

#include "graphics/KDisplay.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "player/ControlBindings.h"
#include "shell/ControlsFile.h"
#include "shell/ControlsLayout.h"
#include "shell/MenuControls.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"

namespace {

namespace layout = controls_layout;

// Page rows are used directly as action numbers, and key codes as label numbers with "press a key"
// right after the last code, so both pairs of counts must agree.
static_assert(layout::Rows == ActionCount);
static_assert(layout::PressAKeyName == KKeyCount);

// The buttons are numbered on from the rows (0..7, then 8 and 9), so one counter steps through the
// whole page.
constexpr int DefaultsRow = layout::Rows;
constexpr int BackRow = layout::Rows + 1;
constexpr int BlinkPeriod = 40;  // frames

// With several keys down, the one with the lowest code is returned.
KKey FirstKeyDown()
{
    for (int code = 0; code < KKeyCount; ++code)
        if (KControls::IsKeyDown(static_cast<KKey>(code)))
            return static_cast<KKey>(code);
    return NoKey;
}

bool IsAnyKeyDown()
{
    return FirstKeyDown() != NoKey;
}

bool IsPageControlDown()
{
    return IsAnyKeyDown() || IsPointerConfirmDown() || IsGamepadBackDown();
}

void AddGlow(const layout::Box& box, const layout::Glow& glow)
{
    KGraphic::DrawRect(static_cast<float>(box.x1), static_cast<float>(box.y1), static_cast<float>(box.x2),
                       static_cast<float>(box.y2), glow.r, glow.g, glow.b, glow.a);
}

// A ring one pixel wide round a box, the given distance outside it.
void AddRing(const layout::Box& box, int distance, const layout::Glow& glow)
{
    const int x1 = box.x1 - distance - 1;
    const int y1 = box.y1 - distance - 1;
    const int x2 = box.x2 + distance + 1;
    const int y2 = box.y2 + distance + 1;
    AddGlow({x1, y1, x2, y1 + 1}, glow);
    AddGlow({x1, y2 - 1, x2, y2}, glow);
    // The side strips leave out the corner pixels already covered by the top and bottom strips.
    // The light is additive, so corners drawn twice would shine brighter than the rest of the
    // ring.
    AddGlow({x1, y1 + 1, x1 + 1, y2 - 1}, glow);
    AddGlow({x2 - 1, y1 + 1, x2, y2 - 1}, glow);
}

// The state of one visit to the page. It only refers to the two pictures, so they must outlive it.
class ControlsPage {
public:
    ControlsPage(KGraphic& pagePicture, KGraphic& namesPicture) : page(pagePicture), names(namesPicture) {}
    // True when the bindings changed.
    bool Run();

private:
    bool Frame();  // false when the player leaves
    bool ReadPointer();
    bool ReadKeys();
    bool Act();
    void Listen();
    void DrawGlow() const;
    void DrawBindings() const;
    void DrawName(int index, const layout::Box& cell) const;
    void DrawHighlight() const;

    KGraphic& page;
    KGraphic& names;
    // Copied at construction, so the object has to exist before anything changes the bindings.
    ControlBindings before = controlBindings;
    float alpha = 0.0f;
    int lit = 0;
    // Kept while a button is lit, so moving back up returns to the same column.
    int litSlot = 0;
    bool listening = false;
    bool armed = false;  // while listening: what started it was let go, so the next press counts
    KKey startKey = NoKey;
    int frame = 0;
    PressEdge up;
    PressEdge down;
    PressEdge left;
    PressEdge right;
    PressEdge confirm;
    PressEdge back;
    PressEdge click;
    // A pointer that has not moved since the page opened leaves the keyboard's choice alone.
    int lastMouseX = KControls::GetMouseX();
    int lastMouseY = KControls::GetMouseY();
};

bool ControlsPage::Run()
{
    // Closing the window ends the loop too, and changes made before that still count as changes.
    while (!KDisplay::IsQuitRequested() && Frame()) {
    }
    return !(controlBindings == before);
}

bool ControlsPage::Frame()
{
    ++frame;
    KGraphic::ResetView();
    page.BlitAlphaRectFx(0, 0, page.GetWidth(), page.GetHeight(), 0, 0, 0.0f, 2.0f - alpha, alpha);
    alpha += 0.1f;
    // Input is ignored until the fade is complete, after about ten frames. While listening,
    // neither ReadPointer nor ReadKeys runs, so Escape cancels the wait instead of leaving the
    // page.
    if (alpha > 1.0f) {
        alpha = 1.0f;
        if (listening)
            Listen();
        else if (!ReadPointer() || !ReadKeys())
            return false;
        DrawGlow();
        DrawBindings();
        DrawHighlight();
        DrawMouseCursor();
    }
    KDisplay::FlipBackBuffer(true);
    return true;
}

// Pointing lights a key cell or a button; a click acts on it.
bool ControlsPage::ReadPointer()
{
    const int x = KControls::GetMouseX();
    const int y = KControls::GetMouseY();
    // Between the cells and zones the selection stays as it was, which is why a click is checked
    // against the position again below.
    if (x != lastMouseX || y != lastMouseY) {
        for (int row = 0; row < layout::Rows; ++row)
            for (int slot = 0; slot < KeysPerAction; ++slot)
                if (layout::KeyCell(row, slot).Contains(x, y)) {
                    lit = row;
                    litSlot = slot;
                }
        if (layout::DefaultsZone.Contains(x, y))
            lit = DefaultsRow;
        if (layout::BackZone.Contains(x, y))
            lit = BackRow;
    }
    lastMouseX = x;
    lastMouseY = y;
    if (!click.Pressed(KControls::IsMouseButtonDown()))
        return true;
    // A click acts only when the pointer is on the lit item. Clicking empty space does nothing,
    // and neither does clicking with a resting pointer after the arrows moved the selection
    // elsewhere. The row test comes first because KeyCell would also compute a box for the button
    // rows.
    const bool onKey = lit < layout::Rows && layout::KeyCell(lit, litSlot).Contains(x, y);
    const bool onButton = (lit == DefaultsRow && layout::DefaultsZone.Contains(x, y)) ||
                          (lit == BackRow && layout::BackZone.Contains(x, y));
    return onKey || onButton ? Act() : true;
}

bool ControlsPage::ReadKeys()
{
    // The pad's directions count only when the gamepad is enabled. The selection stops at the
    // first row and at Back without wrapping round.
    const bool pad = shellGlobals.UseGamepad;
    if (down.Pressed(KControls::IsKeyDown(KKey::Down) || (pad && KControls::JoyDown(0))))
        lit = std::min(lit + 1, BackRow);
    if (up.Pressed(KControls::IsKeyDown(KKey::Up) || (pad && KControls::JoyUp(0))))
        lit = std::max(lit - 1, 0);
    if (left.Pressed(KControls::IsKeyDown(KKey::Left) || (pad && KControls::JoyLeft(0))))
        litSlot = 0;
    if (right.Pressed(KControls::IsKeyDown(KKey::Right) || (pad && KControls::JoyRight(0))))
        litSlot = 1;
    if (back.Pressed(KControls::IsKeyDown(KKey::Escape) || IsGamepadBackDown()))
        return false;
    const bool confirmDown =
        KControls::IsKeyDown(KKey::Return) || KControls::IsKeyDown(KKey::Space) || IsGamepadConfirmDown();
    return confirm.Pressed(confirmDown) ? Act() : true;
}

// Acts on what is lit; false for Back.
bool ControlsPage::Act()
{
    PlaySound(soundBank.gotbonus);
    if (lit == BackRow)
        return false;
    if (lit == DefaultsRow) {
        controlBindings = DefaultBindings();
        return true;
    }
    listening = true;
    armed = false;
    // Remembers the key that confirmed, so that it is not taken as the new binding while still
    // held. After a mouse click this is normally NoKey, and only the button's release is awaited.
    startKey = FirstKeyDown();
    return true;
}

// The next key pressed, once the key or click that started the wait is let go, takes the lit
// slot; Escape leaves it as it was.
void ControlsPage::Listen()
{
    if (!armed) {
        armed = !KControls::IsMouseButtonDown() && (startKey == NoKey || !KControls::IsKeyDown(startKey));
        if (!armed)
            return;
    }
    const KKey key = FirstKeyDown();
    if (key == NoKey)
        return;
    if (key != KKey::Escape) {
        // Act starts listening only for key rows, so lit is a valid action here.
        BindKey(controlBindings, static_cast<Action>(lit), litSlot, key);
        PlaySound(soundBank.gotbonus);
    }
    listening = false;
    // The new key must not act on the page as well.
    WaitWhile(IsPageControlDown);
    // These two were not sampled while the page listened, so they are told that their controls are
    // up now.
    confirm.Pressed(false);
    back.Pressed(false);
}

// On the dark page the lit row glows, and the frame of the cell that waits for its key has a
// warm halo fading outwards.
void ControlsPage::DrawGlow() const
{
    if (lit >= layout::Rows)
        return;
    AddGlow(layout::RowBox(lit), layout::LitRowGlow);
    if (!listening)
        return;
    const layout::Box cell = layout::KeyCell(lit, litSlot);
    for (int step = 0; step < layout::HaloWidth; ++step) {
        layout::Glow glow = layout::WaitingHalo;
        // The float cast keeps the division from truncating to 0. With a width of 5 the rings have
        // alpha 0.4, 0.32, 0.24, 0.16 and 0.08 from the inside out.
        glow.a *= 1.0f - static_cast<float>(step) / layout::HaloWidth;
        AddRing(cell, layout::FrameMargin + step, glow);
    }
}

void ControlsPage::DrawName(int index, const layout::Box& cell) const
{
    const layout::Box name = layout::NameCell(index);
    // Centres the label: a 160 x 30 cell and a 156 x 26 label leave 2 pixels on each side.
    const int dx = cell.x1 + (cell.Width() - name.Width()) / 2;
    const int dy = cell.y1 + (cell.Height() - name.Height()) / 2;
    names.BlitAlpha(static_cast<float>(name.x1), static_cast<float>(name.y1), static_cast<float>(name.x2),
                    static_cast<float>(name.y2), static_cast<int16_t>(dx), static_cast<int16_t>(dy));
}

void ControlsPage::DrawBindings() const
{
    for (int row = 0; row < layout::Rows; ++row) {
        for (int slot = 0; slot < KeysPerAction; ++slot) {
            const layout::Box cell = layout::KeyCell(row, slot);
            if (listening && row == lit && slot == litSlot) {
                // The prompt shows for 30 of every 40 frames. The count runs from the opening of
                // the page, so a wait can begin in the dark part.
                if (frame % BlinkPeriod < BlinkPeriod * 3 / 4)
                    DrawName(layout::PressAKeyName, cell);
                continue;
            }
            const KKey key = controlBindings.keys[row][slot];
            if (key != NoKey)
                DrawName(static_cast<int>(key), cell);
        }
    }
}

void ControlsPage::DrawHighlight() const
{
    layout::Box box = layout::BackButton;
    if (lit == DefaultsRow)
        box = layout::DefaultsButton;
    else if (lit < layout::Rows)
        box = layout::KeyCell(lit, litSlot);
    const int margin = layout::FrameMargin;
    DrawHighlightFrame(box.x1 - margin, box.y1 - margin, box.x2 + margin, box.y2 + margin);
}

}  // namespace

void RunControlsScreen()
{
    PlaySound(soundBank.gotbonus);
    auto page = std::make_unique<KGraphic>();
    page->LoadPicture(KSystem::MakePath("data\\gfx\\controls.bmp"), true, true);
    auto names = std::make_unique<KGraphic>();
    names->LoadPicture(KSystem::MakePath("data\\gfx\\keynames.tga"), true, true);
    // The press that opened the page must be over, or it could act on the page as well.
    WaitWhile(IsPageControlDown);
    if (ControlsPage(*page, *names).Run())
        SaveControls();
    PlaySound(soundBank.gotbonus);
}
