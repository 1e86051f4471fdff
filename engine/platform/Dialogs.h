#pragma once

namespace platform {

// Modal messages and handing documents or addresses to the desktop.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box with only an OK button; returns when the user has answered it.
    virtual void ShowMessage(const char* title, const char* text) = 0;
    // Opens a file or an address with the desktop's default program; false when that failed.
    virtual bool OpenDocument(const char* pathOrUrl) = 0;
};

}  // namespace platform
