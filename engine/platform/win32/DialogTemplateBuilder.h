#pragma once

#include <windows.h>

#include <vector>

#include "platform/Dialogs.h"

namespace platform::win32 {

// Picture controls carry no id of their own in the template; the dialog finds them by this one.
inline constexpr int PictureControlId = 0x7F00;

// The dialog as Windows' in-memory dialog template (DLGTEMPLATE and its DLGITEMTEMPLATEs): a
// modal frame with a caption and no system menu, 8-point "MS Sans Serif", every control placed
// in dialog units, the whole as big as the template's client size.
std::vector<WORD> BuildDialogTemplate(const DialogTemplate& dialog);

}  // namespace platform::win32
