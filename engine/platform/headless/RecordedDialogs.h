#pragma once

#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace platform::headless {

// Keeps every message and opened document instead of showing them; never blocks.
class RecordedDialogs : public Dialogs {
public:
    struct Message {
        std::string title;
        std::string text;
    };

    void ShowMessage(const char* title, const char* text) override;
    bool OpenDocument(const char* pathOrUrl) override;

    const std::vector<Message>& Messages() const { return messages; }
    const std::vector<std::string>& OpenedDocuments() const { return documents; }
    // What OpenDocument answers from now on (true at first).
    void SetOpenSucceeds(bool succeeds) { openSucceeds = succeeds; }
    void Clear();

private:
    std::vector<Message> messages;
    std::vector<std::string> documents;
    bool openSucceeds = true;
};

}  // namespace platform::headless
