#pragma once

#include "platform/Dialogs.h"

namespace platform::win32 {

class Win32Window;

// Message boxes, the shell's "open", dialogs built as in-memory dialog templates (so the
// launcher is a real Win32 dialog, laid out in dialog units of its 8-point font), and the user's
// application-data folder.
class Win32Dialogs : public Dialogs {
public:
    explicit Win32Dialogs(const Win32Window& owner) : window(owner) {}
    void ShowMessage(const char* title, const char* text) override;
    bool OpenDocument(const char* pathOrUrl) override;
    int RunModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure) override;
    std::string UserDataFolder() override;

private:
    const Win32Window& window;
};

}  // namespace platform::win32
