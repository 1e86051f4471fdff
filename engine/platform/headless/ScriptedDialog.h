#pragma once

#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace platform::headless {

// A modal dialog as a headless run saw it.
struct ShownDialog {
    std::string caption;
    std::vector<DialogControl> controls;  // their texts are not kept
    std::vector<std::string> texts;       // the controls' texts, in the same order
    std::vector<int> checkedAfterInit;    // ids of the ticked check boxes when it was shown
    std::vector<int> checkedAtEnd;
    std::vector<int> commands;  // everything sent to the procedure after Init
    int result = DialogStaysOpen;
};

// Plays a dialog from a script of clicks: each entry is the id of a control the player clicks
// (a check box ticks or unticks itself first) or one of dialog_command's Cancel and Close. When
// the script runs out with the dialog still open, the player closes it with the close box; if
// even that leaves it open, the result is DialogStaysOpen. Never blocks.
ShownDialog RunScriptedDialog(const DialogTemplate& dialog, const DialogProcedure& procedure,
                              const std::vector<int>& clicks);

}  // namespace platform::headless
