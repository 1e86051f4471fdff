#include "input/KKey.h"

#include <initializer_list>

using platform::Scancode;

namespace {

constexpr KKeyMapping Key(Scancode scancode)
{
    return {scancode, Scancode::Unknown, 0};
}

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
static_assert(KeyTable.keys[KKeyCount - 1].scancode == Scancode::Apostrophe, "every code has its key");
static_assert(KeyTable.keys[static_cast<int>(KKey::Z)].letter == 'z');
static_assert(KeyTable.keys[static_cast<int>(KKey::Numpad9)].scancode == Scancode::Keypad1 + 8);

}  // namespace

KKeyMapping KKeyMappingOf(KKey key)
{
    const int code = static_cast<int>(key);
    return code < KKeyCount ? KeyTable.keys[code] : KKeyMapping{};
}

Scancode KKeyScancode(KKey key)
{
    return KKeyMappingOf(key).scancode;
}
