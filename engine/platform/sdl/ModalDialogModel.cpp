/*
 * Holds a modal dialog's state and turns keys and mouse events into commands for its procedure.
 * Start picks the initial focus and sends Init; afterwards the input handlers either move the
 * focus or reach Send, directly or through Activate. Send is the one place the procedure is
 * called, and its answer decides whether the dialog ends. The rects and checked lists run parallel
 * to controls, so one index serves all three.
 */
#include "platform/sdl/ModalDialogModel.h"

namespace platform::sdl {

PixelRect DialogUnits::ToPixels(const DialogControl& control) const
{
    // Position and size are rounded down separately, so the right edge can fall short of the
    // converted sum: with baseX 6, x 3 and width 3 give 4 + 4 = 8, while 6 units give 9.
    return {ToPixelsX(control.x), ToPixelsY(control.y), ToPixelsX(control.width), ToPixelsY(control.height)};
}

ModalDialogModel::ModalDialogModel(const DialogTemplate& dialogTemplate, const DialogProcedure& dialogProcedure,
                                   DialogUnits dialogUnits)
    : dialog(dialogTemplate),
      procedure(dialogProcedure),
      units(dialogUnits),
      controls(dialogTemplate.controls.begin(), dialogTemplate.controls.end()),
      checked(controls.size(), false)
{
    // The controls now live in the model's own vector, so the copied template drops its reference
    // to the caller's list.
    dialog.controls = {};
    for (const DialogControl& control : controls)
        rects.push_back(units.ToPixels(control));
}

void ModalDialogModel::Start()
{
    // The loop stops at the first control that can take the focus; with none, focus stays -1.
    for (int i = 0; i < ControlCount() && focus < 0; ++i)
        if (TakesFocus(controls[i]))
            focus = i;
    Send(dialog_command::Init);
}

void ModalDialogModel::KeyDown(DialogKey key)
{
    switch (key) {
    case DialogKey::Tab:
    case DialogKey::Next: MoveFocus(1); break;
    case DialogKey::ShiftTab:
    case DialogKey::Previous: MoveFocus(-1); break;
    case DialogKey::Space:
        if (focus >= 0)
            Activate(focus);
        break;
    case DialogKey::Return:
        // Return presses a focused button, but on a check box it sends the default command and
        // leaves the box as it is.
        if (focus >= 0 && IsButton(controls[focus]))
            Activate(focus);
        else
            Send(dialog.defaultCommand);
        break;
    case DialogKey::Escape: Send(dialog_command::Cancel); break;
    }
}

void ModalDialogModel::MouseMove(int x, int y)
{
    hot = HitTest(x, y);
}

void ModalDialogModel::MouseDown(int x, int y)
{
    hot = HitTest(x, y);
    // A press on empty space stores -1 here and leaves the focus where it was.
    pressed = hot;
    if (pressed >= 0)
        focus = pressed;
}

void ModalDialogModel::MouseUp(int x, int y)
{
    hot = HitTest(x, y);
    const int released = pressed;
    // Cleared before Activate, which calls out to the procedure, so the press is already over by
    // then.
    pressed = -1;
    // A click counts only when the button comes up over the control it went down on.
    if (released >= 0 && released == hot)
        Activate(released);
}

void ModalDialogModel::CloseBox()
{
    Send(dialog_command::Close);
}

int ModalDialogModel::WindowWidth() const
{
    return units.ToPixelsX(dialog.width);
}

int ModalDialogModel::WindowHeight() const
{
    return CentringHeight() + dialog.extraHeightPixels;
}

int ModalDialogModel::CentringHeight() const
{
    return units.ToPixelsY(dialog.height);
}

bool ModalDialogModel::IsDefault(int index) const
{
    // A focused button takes over as default from the template's one, matching what KeyDown does
    // for Return.
    if (focus >= 0 && IsButton(controls[focus]))
        return index == focus;
    return IsButton(controls[index]) && controls[index].id == dialog.defaultCommand;
}

bool ModalDialogModel::IsChecked(int id) const
{
    const int index = IndexOfId(id);
    return index >= 0 && checked[index];
}

void ModalDialogModel::SetChecked(int id, bool on)
{
    // Sets the box without sending a command, so the procedure can call this without being called
    // again. Unknown ids and buttons are ignored.
    const int index = IndexOfId(id);
    if (index >= 0 && controls[index].kind == DialogControlKind::CheckBox)
        checked[index] = on;
}

bool ModalDialogModel::TakesFocus(const DialogControl& control)
{
    return control.kind == DialogControlKind::CheckBox || IsButton(control);
}

bool ModalDialogModel::IsButton(const DialogControl& control)
{
    return control.kind == DialogControlKind::Button || control.kind == DialogControlKind::DefaultStyleButton;
}

int ModalDialogModel::IndexOfId(int id) const
{
    // Controls that cannot take the focus are passed over, so a label sharing an id with a button
    // never hides it. The first match wins.
    for (int i = 0; i < ControlCount(); ++i)
        if (controls[i].id == id && TakesFocus(controls[i]))
            return i;
    return -1;
}

int ModalDialogModel::HitTest(int x, int y) const
{
    for (int i = 0; i < ControlCount(); ++i)
        if (TakesFocus(controls[i]) && rects[i].Contains(x, y))
            return i;
    return -1;
}

void ModalDialogModel::MoveFocus(int step)
{
    const int count = ControlCount();
    if (count == 0)
        return;
    // Without a focus, the start is chosen so that the first step lands on index 0 going forward
    // or on the last one going back.
    int index = focus < 0 ? (step > 0 ? -1 : 0) : focus;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the remainder from going negative: with 4 controls, stepping back
        // from 0 gives (0 - 1 + 4) % 4 = 3.
        index = (index + step + count) % count;
        if (TakesFocus(controls[index])) {
            focus = index;
            return;
        }
    }
}

void ModalDialogModel::Activate(int index)
{
    // Toggled before the command goes out, so the procedure reads the new state through IsChecked.
    if (controls[index].kind == DialogControlKind::CheckBox)
        checked[index] = !checked[index];
    Send(controls[index].id);
}

void ModalDialogModel::Send(int command)
{
    // Once ended, nothing more is sent, so later input cannot replace the result.
    if (ended || !procedure)
        return;
    const int answer = procedure(*this, command);
    if (answer != DialogStaysOpen) {
        ended = true;
        result = answer;
    }
}

}  // namespace platform::sdl
