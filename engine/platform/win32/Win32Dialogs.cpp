/*
 * Shows message boxes, hands documents to the shell, finds the per-user data folder and runs modal
 * dialogs from templates built in memory. A modal dialog's state lives in a RunningDialog on the
 * stack of RunModalDialog; its address travels through the dialog's creation parameter into the
 * window's user slot, where the window procedure finds it for later messages. Clicks and close
 * requests become command numbers for the caller's DialogProcedure, and the first answer other
 * than DialogStaysOpen ends the dialog and becomes its result.
 */
#include "platform/win32/Win32Dialogs.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "platform/win32/DialogTemplateBuilder.h"
#include "platform/win32/PictureIcon.h"
#include "platform/win32/Win32Window.h"

namespace platform::win32 {

namespace {

// Ties the running dialog to its template and procedure.
struct RunningDialog : DialogState {
    const DialogTemplate& layout;
    const DialogProcedure& procedure;
    // Null until WM_INITDIALOG; IsChecked and SetChecked act on this window, so they mean nothing
    // before that.
    HWND handle = nullptr;
    HICON icon = nullptr;
    HBITMAP picture = nullptr;

    RunningDialog(const DialogTemplate& dialog, const DialogProcedure& answer) : layout(dialog), procedure(answer) {}
    // Runs after the modal loop has returned, when the dialog's window no longer uses the icon or
    // the bitmap.
    ~RunningDialog() override
    {
        if (icon)
            DestroyIcon(icon);
        if (picture)
            DeleteObject(picture);
    }

    bool IsChecked(int id) const override { return IsDlgButtonChecked(handle, id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) override { CheckDlgButton(handle, id, checked ? BST_CHECKED : BST_UNCHECKED); }
};

// The size the template gives is the client area; the pixels below it are not centred on.
void PlaceOnScreen(RunningDialog& dialog)
{
    // MapDialogRect turns dialog units into pixels of the dialog's own font, so it needs the live
    // window; AdjustWindowRectEx then adds the caption and borders for the size SetWindowPos
    // expects.
    RECT client{0, 0, dialog.layout.width, dialog.layout.height};
    MapDialogRect(dialog.handle, &client);
    const LONG style = GetWindowLongA(dialog.handle, GWL_STYLE);
    const LONG extended = GetWindowLongA(dialog.handle, GWL_EXSTYLE);
    AdjustWindowRectEx(&client, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(extended));
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(dialog.handle, nullptr, left, top, width, height + dialog.layout.extraHeightPixels,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowPictures(RunningDialog& dialog)
{
    for (const DialogControl& control : dialog.layout.controls) {
        if (control.kind != DialogControlKind::Picture)
            continue;
        // A file that does not load leaves its control without an image, and the dialog still
        // opens. The static control does not delete the bitmap, so RunningDialog keeps it to do
        // so.
        dialog.picture = static_cast<HBITMAP>(LoadImageA(nullptr, control.text, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        if (dialog.picture)
            SendDlgItemMessageA(dialog.handle, PictureControlId, STM_SETIMAGE, IMAGE_BITMAP,
                                reinterpret_cast<LPARAM>(dialog.picture));
    }
}

// Returns what the procedure answers the initialisation with: it may end the dialog at once.
int Initialise(RunningDialog& dialog)
{
    PlaceOnScreen(dialog);
    ShowPictures(dialog);
    if (dialog.layout.iconPath && (dialog.icon = IconFromPicture(dialog.layout.iconPath))) {
        SendMessageA(dialog.handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(dialog.icon));
        SendMessageA(dialog.handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(dialog.icon));
    }
    // Makes Return press the template's default button; CommandOf covers the case where the system
    // still sends IDOK.
    SendMessageA(dialog.handle, DM_SETDEFID, static_cast<WPARAM>(dialog.layout.defaultCommand), 0);
    SetForegroundWindow(dialog.handle);
    return dialog.procedure(dialog, dialog_command::Init);
}

// Return with the focus on no button sends IDOK: the template's default command.
int CommandOf(WPARAM wParam, const DialogTemplate& layout)
{
    const int id = LOWORD(wParam);
    if (id == IDOK)
        return layout.defaultCommand;
    if (id == IDCANCEL)
        return dialog_command::Cancel;
    return id;
}

// Until WM_INITDIALOG has stored the RunningDialog pointer, earlier messages such as WM_SETFONT
// find null and get FALSE, the default handling. The same answer goes to messages that are neither
// a click nor a close.
INT_PTR CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<RunningDialog*>(lParam);
        // The handle and the user slot are set before Initialise, because the messages it sends
        // and the caller's procedure already rely on them.
        dialog->handle = handle;
        SetWindowLongPtrA(handle, DWLP_USER, lParam);
        const int result = Initialise(*dialog);
        if (result != DialogStaysOpen)
            EndDialog(handle, result);
        return TRUE;
    }
    auto* dialog = reinterpret_cast<RunningDialog*>(GetWindowLongPtrA(handle, DWLP_USER));
    if (!dialog)
        return FALSE;
    int command = 0;
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        command = CommandOf(wParam, dialog->layout);
    else if (message == WM_CLOSE)
        command = dialog_command::Close;
    else
        return FALSE;
    const int result = dialog->procedure(*dialog, command);
    if (result != DialogStaysOpen)
        EndDialog(handle, result);
    return TRUE;
}

// Tells a URL from a file path by its scheme separator alone.
bool IsAddress(const char* pathOrUrl)
{
    return std::strstr(pathOrUrl, "://") != nullptr;
}

}  // namespace

void Win32Dialogs::ShowMessage(const char* title, const char* text)
{
    MessageBoxA(window.Handle(), text ? text : "", title ? title : "", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

bool Win32Dialogs::OpenDocument(const char* pathOrUrl)
{
    if (!pathOrUrl)
        return false;
    // Only file paths get backslashes: docs/manual.txt becomes docs\manual.txt, while an address
    // keeps its slashes.
    std::string target = pathOrUrl;
    if (!IsAddress(pathOrUrl))
        for (char& c : target)
            if (c == '/')
                c = '\\';
    const auto result = reinterpret_cast<intptr_t>(
        ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED));
    return result > 32;  // smaller values are error codes
}

int Win32Dialogs::RunModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure)
{
    // The template words and the running state are locals that the dialog points into; the call
    // below returns only once the dialog has ended, so both outlive it.
    const std::vector<WORD> resource = BuildDialogTemplate(dialog);
    RunningDialog running(dialog, procedure);
    const INT_PTR result =
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(resource.data()),
                                nullptr, Procedure, reinterpret_cast<LPARAM>(&running));
    return result == -1 ? DialogNotShown : static_cast<int>(result);
}

// Gives the folder with forward slashes and a trailing one, so a file name can be appended
// directly. It is empty when the system cannot name the folder, and nothing here creates it on
// disk.
std::string Win32Dialogs::UserDataFolder()
{
    char folder[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK)
        return {};
    std::string path = std::string(folder) + "\\Quorvex\\";
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

}  // namespace platform::win32
