#pragma once

#include "platform/Dialogs.h"

namespace platform::sdl {

// Shows a modal dialog in a small window of its own, drawn with SDL's 2D renderer and text in
// the launcher font (set at build time), until its procedure ends it. Needs no game window:
// it starts the video subsystem for itself and stops it again. DialogNotShown when no window
// could be opened.
int RunSdlModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure);

}  // namespace platform::sdl
