#pragma once

#include <functional>
#include <span>
#include <string>

namespace platform {

// A modal dialog described as a resource would describe it: controls placed in dialog units,
// where 4 units across are one average character width and 8 units down one character height
// of the dialog's font.
enum class DialogControlKind {
    Picture,             // a picture file shown at its own size
    CheckBox,            // ticks and unticks itself when clicked, then sends its id
    Label,               // text only
    Button,              // sends its id
    DefaultStyleButton,  // a button drawn as the default one
};

struct DialogControl {
    DialogControlKind kind = DialogControlKind::Label;
    int id = 0;
    const char* text = "";  // a picture's absolute file path
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Commands that come from the dialog itself rather than from a control.
namespace dialog_command {
inline constexpr int Init = -1;    // once, before the dialog is first shown
inline constexpr int Cancel = -2;  // the Escape key
inline constexpr int Close = -3;   // the window's close box
}  // namespace dialog_command

// Returned by a dialog procedure to keep the dialog open.
inline constexpr int DialogStaysOpen = -1;
// Returned by RunModalDialog when the dialog could not be shown at all.
inline constexpr int DialogNotShown = -2;

struct DialogTemplate {
    const char* caption = "";
    // The size in dialog units, plus pixels added below (the centring leaves those out).
    int width = 0;
    int height = 0;
    int extraHeightPixels = 0;
    std::span<const DialogControl> controls;
    int defaultCommand = 0;  // what Return sends when the focus is not on a button
    const char* iconPath = nullptr;  // absolute path of the window icon, or null
};

// The check boxes of the running dialog, by control id.
class DialogState {
public:
    virtual ~DialogState() = default;
    virtual bool IsChecked(int id) const = 0;
    virtual void SetChecked(int id, bool checked) = 0;
};

// Answers each command; returns the code that ends the dialog, or DialogStaysOpen.
using DialogProcedure = std::function<int(DialogState& state, int command)>;

// Modal messages and dialogs, handing documents or addresses to the desktop, and the user's
// own data folder.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box with only an OK button; returns when the user has answered it.
    virtual void ShowMessage(const char* title, const char* text) = 0;
    // Opens a file or an address with the desktop's default program; false when that failed.
    virtual bool OpenDocument(const char* pathOrUrl) = 0;
    // Shows the dialog in a window of its own (no game window needs to exist) until the
    // procedure ends it, and returns the procedure's code.
    virtual int RunModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure) = 0;
    // The folder, ending in "/", where this user's files of the game go when the game's own
    // folder cannot be written; empty when there is none.
    virtual std::string UserDataFolder() = 0;
};

}  // namespace platform
