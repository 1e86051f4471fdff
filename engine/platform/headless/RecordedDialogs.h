#pragma once

#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/headless/ScriptedDialog.h"

namespace platform::headless {

// Keeps every message, opened document and dialog instead of showing them; never blocks.
// Dialogs are answered from a script of clicks (platform/headless/ScriptedDialog.h).
class RecordedDialogs : public Dialogs {
public:
    struct Message {
        std::string title;
        std::string text;
    };

    void ShowMessage(const char* title, const char* text) override;
    bool OpenDocument(const char* pathOrUrl) override;
    int RunModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure) override;
    std::string UserDataFolder() override { return userDataFolder; }

    const std::vector<Message>& Messages() const { return messages; }
    const std::vector<std::string>& OpenedDocuments() const { return documents; }
    // What OpenDocument answers from now on (true at first).
    void SetOpenSucceeds(bool succeeds) { openSucceeds = succeeds; }
    // The clicks that answer the next dialog (then none: it is closed at once).
    void SetDialogClicks(std::vector<int> clicks) { dialogClicks = std::move(clicks); }
    const std::vector<ShownDialog>& ShownDialogs() const { return dialogs; }
    void SetUserDataFolder(std::string folder) { userDataFolder = std::move(folder); }
    void Clear();

private:
    std::vector<Message> messages;
    std::vector<std::string> documents;
    bool openSucceeds = true;
    std::vector<int> dialogClicks;
    std::vector<ShownDialog> dialogs;
    std::string userDataFolder;
};

}  // namespace platform::headless
