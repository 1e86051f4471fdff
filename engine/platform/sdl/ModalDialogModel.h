#pragma once

#include <vector>

#include "platform/Dialogs.h"

namespace platform::sdl {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// Dialog units to pixels: 4 units across are baseX pixels, 8 units down baseY pixels.
struct DialogUnits {
    int baseX = 6;
    int baseY = 13;
    int ToPixelsX(int units) const { return units * baseX / 4; }
    int ToPixelsY(int units) const { return units * baseY / 8; }
    PixelRect ToPixels(const DialogControl& control) const;
};

enum class DialogKey { Tab, ShiftTab, Space, Return, Escape, Previous, Next };

// How a modal dialog behaves, apart from drawing it: control rectangles in pixels, the keyboard
// focus and its tab order, the check boxes, mouse presses, and the commands all these send to
// the dialog's procedure. The SDL dialog feeds it events and draws what it says.
class ModalDialogModel : public DialogState {
public:
    ModalDialogModel(const DialogTemplate& dialog, const DialogProcedure& procedure, DialogUnits units);

    // Sends Init. The focus starts on the first control that can take it.
    void Start();
    void KeyDown(DialogKey key);
    void MouseMove(int x, int y);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    void CloseBox();

    bool HasEnded() const { return ended; }
    int Result() const { return result; }

    // The window's client size, and the height to centre on the screen (without the extra pixels).
    int WindowWidth() const;
    int WindowHeight() const;
    int CentringHeight() const;

    int ControlCount() const { return static_cast<int>(controls.size()); }
    const DialogControl& Control(int index) const { return controls[index]; }
    const PixelRect& ControlRect(int index) const { return rects[index]; }
    bool IsFocused(int index) const { return index == focus; }
    bool IsHot(int index) const { return index == hot; }
    // Held down by the mouse with the pointer still on it, or by Space.
    bool IsPressed(int index) const { return index == pressed && index == hot; }
    // The button that Return would press now.
    bool IsDefault(int index) const;

    bool IsChecked(int id) const override;
    void SetChecked(int id, bool checked) override;

private:
    static bool TakesFocus(const DialogControl& control);
    static bool IsButton(const DialogControl& control);
    int IndexOfId(int id) const;
    int HitTest(int x, int y) const;
    void MoveFocus(int step);
    void Activate(int index);
    void Send(int command);

    DialogTemplate dialog;
    DialogProcedure procedure;
    DialogUnits units;
    std::vector<DialogControl> controls;
    std::vector<PixelRect> rects;
    std::vector<bool> checked;
    int focus = -1;
    int hot = -1;
    int pressed = -1;
    bool ended = false;
    int result = DialogStaysOpen;
};

}  // namespace platform::sdl
