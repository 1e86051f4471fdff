/*
 * Keeps two compile-time arrays indexed by KKey code, one of scancodes with layout letters and one
 * of names, and looks keys up in them. BuildTable appends entries in the order KKey declares its
 * values, so a code added or moved in the enum needs the same change in BuildTable and in
 * KeyNames. KKeyMappingOf and KKeyName index directly and give an empty result past the end, while
 * KKeyFromName searches the names to get from text to code.
 */
#include "input/KKey.h"

#include <cctype>
#include <initializer_list>

using platform::Scancode;

namespace {

constexpr KKeyMapping Key(Scancode scancode)
{
    return {scancode, Scancode::Unknown, 0};
}

// Relies on consecutive scancodes and characters from A to Z: index 25 gives scancode 29 and 'z'.
constexpr KKeyMapping Letter(int index)
{
    return {Scancode::A + index, Scancode::Unknown, static_cast<char>('a' + index)};
}

struct Table {
    KKeyMapping keys[KKeyCount];
};

constexpr Table BuildTable()
{
    Table table{};
    int at = 0;
    for (Scancode arrow : {Scancode::Left, Scancode::Up, Scancode::Down, Scancode::Right})
        table.keys[at++] = Key(arrow);
    table.keys[at++] = Key(Scancode::Space);
    table.keys[at++] = Key(Scancode::LeftShift);
    table.keys[at++] = Key(Scancode::RightShift);
    table.keys[at++] = Key(Scancode::Return);
    table.keys[at++] = Key(Scancode::RightControl);
    table.keys[at++] = Key(Scancode::LeftControl);
    for (int f = 0; f < 12; ++f)
        table.keys[at++] = Key(Scancode::F1 + f);
    table.keys[at++] = Key(Scancode::Backspace);
    table.keys[at++] = Key(Scancode::Tab);
    table.keys[at++] = Key(Scancode::Escape);
    for (int letter = 0; letter < 26; ++letter)
        table.keys[at++] = Letter(letter);
    // Digit0 leads the digits in KKey, but its scancode 39 comes after that of 9, so it stands
    // outside the run from Digit1.
    table.keys[at++] = Key(Scancode::Digit0);
    for (int digit = 0; digit < 9; ++digit)
        table.keys[at++] = Key(Scancode::Digit1 + digit);
    table.keys[at++] = Key(Scancode::Keypad0);
    for (int digit = 0; digit < 9; ++digit)
        table.keys[at++] = Key(Scancode::Keypad1 + digit);
    for (Scancode key : {Scancode::KeypadMultiply, Scancode::KeypadPlus, Scancode::KeypadMinus,
                         Scancode::KeypadPeriod, Scancode::KeypadDivide, Scancode::Clear})
        table.keys[at++] = Key(key);
    table.keys[at++] = {Scancode::LeftAlt, Scancode::RightAlt, 0};
    for (Scancode key : {Scancode::LeftGui, Scancode::RightGui, Scancode::NumLock, Scancode::ScrollLock,
                         Scancode::Semicolon, Scancode::Equals, Scancode::Comma, Scancode::Minus,
                         Scancode::Period, Scancode::Slash, Scancode::Grave, Scancode::LeftBracket,
                         Scancode::Backslash, Scancode::RightBracket, Scancode::Apostrophe})
        table.keys[at++] = Key(key);
    return table;
}

constexpr Table KeyTable = BuildTable();
// One entry too few would leave this last slot Unknown, and one too many would write past the
// array, which constant evaluation rejects. Entries swapped in the middle still pass, so the next
// two checks pin a letter and a keypad digit.
static_assert(KeyTable.keys[KKeyCount - 1].scancode == Scancode::Apostrophe, "every code has its key");
static_assert(KeyTable.keys[static_cast<int>(KKey::Z)].letter == 'z');
static_assert(KeyTable.keys[static_cast<int>(KKey::Numpad9)].scancode == Scancode::Keypad1 + 8);

}  // namespace

KKeyMapping KKeyMappingOf(KKey key)
{
    // KKey is unsigned underneath, so a value out of range is never negative and the upper bound
    // is enough.
    const int code = static_cast<int>(key);
    return code < KKeyCount ? KeyTable.keys[code] : KKeyMapping{};
}

Scancode KKeyScancode(KKey key)
{
    return KKeyMappingOf(key).scancode;
}

namespace {

// A name left out would still compile and leave a null pointer at the end, which KKeyFromName
// would then read as a string.
constexpr const char* KeyNames[KKeyCount] = {
    "Left", "Up", "Down", "Right",
    "Space",
    "Left Shift", "Right Shift",
    "Return",
    "Right Ctrl", "Left Ctrl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Backspace", "Tab", "Escape",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4",
    "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9",
    "Keypad *", "Keypad +", "Keypad -", "Keypad .", "Keypad /",
    "Clear", "Alt",
    "Left Windows", "Right Windows",
    "Num Lock", "Scroll Lock",
    "Semicolon", "Equals", "Comma", "Minus", "Period", "Slash", "Back Quote",
    "Left Bracket", "Backslash", "Right Bracket", "Quote",
};

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative values other than EOF, hence the casts where char is
    // signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

const char* KKeyName(KKey key)
{
    const int code = static_cast<int>(key);
    return code < KKeyCount ? KeyNames[code] : "";
}

// When no name matches, key keeps the value the caller gave it.
bool KKeyFromName(std::string_view name, KKey& key)
{
    for (int code = 0; code < KKeyCount; ++code) {
        if (SameName(name, KeyNames[code])) {
            key = static_cast<KKey>(code);
            return true;
        }
    }
    return false;
}
