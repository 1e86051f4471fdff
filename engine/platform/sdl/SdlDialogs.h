#pragma once

#include "platform/Dialogs.h"

namespace platform::sdl {

class SdlWindow;

// SDL message boxes (they block until answered), SDL_OpenURL, the launcher-style modal dialog
// (platform/sdl/SdlModalDialog.h) and SDL's preference path as the user's data folder. Note that SDL_OpenURL reports
// success whenever it could start the desktop's opener, even if that then opened nothing.
class SdlDialogs : public Dialogs {
public:
    explicit SdlDialogs(const SdlWindow& owner) : window(owner) {}
    void ShowMessage(const char* title, const char* text) override;
    bool OpenDocument(const char* pathOrUrl) override;
    int RunModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure) override;
    std::string UserDataFolder() override;

private:
    const SdlWindow& window;
};

}  // namespace platform::sdl
