/*
 * Writes a dialog description as the sequence of 16-bit words that Windows expects for a template
 * in memory. BuildDialogTemplate puts down the header, caption and font, then PutControl appends
 * each control. All helpers add to the end of the same vector, so the order of the calls is the
 * layout itself.
 */
#include "platform/win32/DialogTemplateBuilder.h"

#include <cstring>

namespace platform::win32 {

namespace {

constexpr WORD ButtonClass = 0x0080;
constexpr WORD StaticClass = 0x0082;
constexpr WORD FontPoints = 8;
constexpr const char* FontName = "MS Sans Serif";

void PutWord(std::vector<WORD>& out, WORD value)
{
    out.push_back(value);
}

void PutDword(std::vector<WORD>& out, DWORD value)
{
    // Low word first, as a DWORD lies in memory on Windows: 0x00010002 becomes 0x0002, 0x0001.
    out.push_back(LOWORD(value));
    out.push_back(HIWORD(value));
}

void PutText(std::vector<WORD>& out, const char* text)
{
    const char* source = text ? text : "";
    // The -1 makes the count include the terminating zero, so "OK" takes three words. If the
    // conversion fails, a single zero is written, which reads as an empty string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, source, -1, nullptr, 0);
    std::vector<wchar_t> wide(length > 0 ? length : 1, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, source, -1, wide.data(), length);
    out.insert(out.end(), wide.begin(), wide.end());
}

void AlignToDword(std::vector<WORD>& out)
{
    // Every control entry must start on a DWORD boundary, and the texts before it vary in length:
    // 27 words are padded to 28.
    if (out.size() % 2)
        out.push_back(0);
}

struct ControlLook {
    WORD windowClass;
    DWORD style;
};

ControlLook LookOf(DialogControlKind kind)
{
    switch (kind) {
    case DialogControlKind::Picture: return {StaticClass, SS_BITMAP};
    case DialogControlKind::CheckBox: return {ButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP};
    case DialogControlKind::Label: return {StaticClass, SS_LEFT};
    case DialogControlKind::Button: return {ButtonClass, BS_PUSHBUTTON | WS_TABSTOP};
    case DialogControlKind::DefaultStyleButton: return {ButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP};
    }
    return {StaticClass, SS_LEFT};
}

WORD IdOf(const DialogControl& control)
{
    if (control.kind == DialogControlKind::Picture)
        return PictureControlId;
    // A control without an id gets 0xFFFF, the customary id for static controls that are never
    // looked up.
    return control.id ? static_cast<WORD>(control.id) : static_cast<WORD>(-1);
}

void PutControl(std::vector<WORD>& out, const DialogControl& control)
{
    AlignToDword(out);
    const ControlLook look = LookOf(control.kind);
    PutDword(out, WS_CHILD | WS_VISIBLE | look.style);
    PutDword(out, 0);
    for (int value : {control.x, control.y, control.width, control.height})
        PutWord(out, static_cast<WORD>(value));
    PutWord(out, IdOf(control));
    // This marker says that the next word is the number of a predefined window class instead of
    // the start of a class name.
    PutWord(out, 0xFFFF);
    PutWord(out, look.windowClass);
    // A picture's text is its file path, which Windows would take for the name of a bitmap
    // resource, so the title is left empty.
    PutText(out, control.kind == DialogControlKind::Picture ? "" : control.text);
    PutWord(out, 0);  // no creation data
}

}  // namespace

std::vector<WORD> BuildDialogTemplate(const DialogTemplate& dialog)
{
    std::vector<WORD> out;
    // DS_SETFONT obliges the template to carry the point size and font name right after the
    // caption.
    PutDword(out, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
    PutDword(out, 0);
    // Windows reads exactly this many control entries, so it must match the loop below.
    PutWord(out, static_cast<WORD>(dialog.controls.size()));
    for (int value : {0, 0, dialog.width, dialog.height})
        PutWord(out, static_cast<WORD>(value));
    PutWord(out, 0);  // no menu
    PutWord(out, 0);  // the standard dialog class
    PutText(out, dialog.caption);
    PutWord(out, FontPoints);
    PutText(out, FontName);
    for (const DialogControl& control : dialog.controls)
        PutControl(out, control);
    return out;
}

}  // namespace platform::win32
