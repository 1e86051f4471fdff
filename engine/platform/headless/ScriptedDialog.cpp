/*
 * Runs a dialog procedure without a window, feeding it a list of clicks and returning what
 * happened. The template is first copied into the result, then the procedure gets Init, then one
 * command at a time until it returns something other than DialogStaysOpen. Check box state lives
 * in a small object that the procedure reads and changes through the DialogState interface.
 */
#include "platform/headless/ScriptedDialog.h"

#include <algorithm>
#include <utility>

namespace platform::headless {

namespace {

class ScriptedState : public DialogState {
public:
    explicit ScriptedState(const DialogTemplate& dialog)
    {
        // Boxes start unticked; ticks present at the start come from the procedure's Init
        // handling.
        for (const DialogControl& control : dialog.controls)
            if (control.kind == DialogControlKind::CheckBox)
                boxes.push_back({control.id, false});
    }

    bool IsChecked(int id) const override
    {
        const Box* box = Find(id);
        return box && box->checked;
    }

    void SetChecked(int id, bool checked) override
    {
        if (Box* box = Find(id))
            box->checked = checked;
    }

    // True when the id is a check box (which has then been toggled).
    bool Toggle(int id)
    {
        Box* box = Find(id);
        if (box)
            box->checked = !box->checked;
        return box != nullptr;
    }

    std::vector<int> Ticked() const
    {
        std::vector<int> ids;
        for (const Box& box : boxes)
            if (box.checked)
                ids.push_back(box.id);
        return ids;
    }

private:
    struct Box {
        int id;
        bool checked;
    };

    const Box* Find(int id) const
    {
        auto found = std::find_if(boxes.begin(), boxes.end(), [id](const Box& box) { return box.id == id; });
        return found == boxes.end() ? nullptr : &*found;
    }
    // Casting const away is sound here because this overload is only chosen on a non-const object.
    Box* Find(int id) { return const_cast<Box*>(std::as_const(*this).Find(id)); }

    std::vector<Box> boxes;
};

void RecordTemplate(const DialogTemplate& dialog, ShownDialog& shown)
{
    shown.caption = dialog.caption ? dialog.caption : "";
    // Iterates by value, so blanking the text below changes the copy and not the caller's
    // template.
    for (DialogControl control : dialog.controls) {
        shown.texts.emplace_back(control.text ? control.text : "");
        control.text = "";
        shown.controls.push_back(control);
    }
}

}  // namespace

ShownDialog RunScriptedDialog(const DialogTemplate& dialog, const DialogProcedure& procedure,
                              const std::vector<int>& clicks)
{
    ShownDialog shown;
    RecordTemplate(dialog, shown);
    ScriptedState state(dialog);
    // With no procedure the result stays DialogStaysOpen and the loop below sends nothing.
    int result = procedure ? procedure(state, dialog_command::Init) : DialogStaysOpen;
    shown.checkedAfterInit = state.Ticked();
    std::vector<int> script = clicks;
    // For clicks {7}, the procedure sees Init, 7 and Close, unless it ends the dialog sooner.
    script.push_back(dialog_command::Close);
    for (size_t i = 0; i < script.size() && result == DialogStaysOpen && procedure; ++i) {
        const int command = script[i];
        // Toggled before the call so the procedure already reads the new tick; ids that are not
        // check boxes change nothing.
        state.Toggle(command);
        shown.commands.push_back(command);
        result = procedure(state, command);
    }
    shown.checkedAtEnd = state.Ticked();
    shown.result = result;
    return shown;
}

}  // namespace platform::headless
