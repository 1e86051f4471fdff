/*
 * Turns one frame's controls into a text line and back, and hands them to the scripted input
 * device. One key table serves all three jobs: KeyNames walks it to write names, ParseKeys looks
 * names up in it, and ApplyInput maps its bits to the engine's keys, so what is written can be
 * read back. Parsing reports failure by an empty result and a reason in error, which stays
 * untouched on success.
 */
#include "FrameInput.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "input/KKey.h"
#include "platform/headless/ScriptedInput.h"

namespace sim {

namespace {

struct KeyInfo {
    uint32_t key;
    const char* name;
    KKey engineKey;
};

// The mouse button is no key of the keyboard: it travels with the mouse position.
constexpr const char* kMouseButtonName = "mouse";

// The order here is the order of the names in the text, with the mouse button after them. The size
// leaves out only the mouse button, so a new key needs both a row here and a higher kSimKeyCount;
// a missing row would leave a null name that KeyOfName cannot compare.
constexpr std::array<KeyInfo, kSimKeyCount - 1> kKeyboardKeys = {{
    {keyLeft, "left", KKey::Left},
    {keyRight, "right", KKey::Right},
    {keyUp, "up", KKey::Up},
    {keyDown, "down", KKey::Down},
    {keySpace, "space", KKey::Space},
    {keyZ, "z", KKey::Z},
    {keyLeftControl, "lctrl", KKey::LeftControl},
    {keyLeftShift, "lshift", KKey::LeftShift},
    {keyX, "x", KKey::X},
    {keyB, "b", KKey::B},
    {keyP, "p", KKey::P},
    {keyEscape, "escape", KKey::Escape},
    {keyReturn, "return", KKey::Return},
    {keyN, "n", KKey::N},
    {keyL, "l", KKey::L},
    {keyNumpadAdd, "kpplus", KKey::NumpadAdd},
    {keyNumpadSubtract, "kpminus", KKey::NumpadSubtract},
}};

std::optional<uint32_t> KeyOfName(std::string_view name)
{
    if (name == kMouseButtonName) {
        return keyMouseButton;
    }
    for (const KeyInfo& info : kKeyboardKeys) {
        if (name == info.name) {
            return info.key;
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> ParseKeys(std::string_view text, std::string& error)
{
    if (text == "-") {
        return 0u;
    }
    uint32_t keys = 0;
    // The test is <= so that a text ending in '+' yields one more, empty name and is refused:
    // "left+" has size 5, and the second pass starts at 5 and looks up "". For "left" start
    // becomes 5, past the size of 4, and the loop ends.
    for (size_t start = 0; start <= text.size();) {
        const size_t plus = std::min(text.find('+', start), text.size());
        const std::string_view name = text.substr(start, plus - start);
        const std::optional<uint32_t> key = KeyOfName(name);
        if (!key) {
            error = "unknown key \"" + std::string(name) + "\"";
            return std::nullopt;
        }
        keys |= *key;
        start = plus + 1;
    }
    return keys;
}

std::optional<int32_t> ParseInt(const std::string& text)
{
    int32_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole field and fit 32 bits: "12a" stops early and 3000000000
    // overflows, and both are refused.
    if (failure != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string KeyNames(uint32_t keys)
{
    std::string names;
    const auto append = [&](uint32_t key, const char* name) {
        if ((keys & key) != 0) {
            names += names.empty() ? "" : "+";
            names += name;
        }
    };
    for (const KeyInfo& info : kKeyboardKeys) {
        append(info.key, info.name);
    }
    append(keyMouseButton, kMouseButtonName);
    return names.empty() ? "-" : names;
}

std::string FormatInputLine(int64_t frame, const FrameInput& input)
{
    return std::to_string(frame) + ' ' + std::to_string(input.mouseX) + ' ' + std::to_string(input.mouseY) +
           ' ' + KeyNames(input.keys);
}

std::optional<FrameInput> ParseInputFields(std::string_view fields, std::string& error)
{
    std::istringstream stream{std::string(fields)};
    std::string x, y, keys, extra;
    // A fourth field is an error too, so "400 300 space x" is refused rather than cut down to
    // space.
    if (!(stream >> x >> y >> keys) || (stream >> extra)) {
        error = "expected: mouse x, mouse y, keys";
        return std::nullopt;
    }
    const std::optional<int32_t> mouseX = ParseInt(x);
    const std::optional<int32_t> mouseY = ParseInt(y);
    if (!mouseX || !mouseY) {
        error = "the mouse position must be two whole numbers";
        return std::nullopt;
    }
    const std::optional<uint32_t> held = ParseKeys(keys, error);
    if (!held) {
        return std::nullopt;
    }
    return FrameInput{*mouseX, *mouseY, *held};
}

void ApplyInput(const FrameInput& input, platform::headless::ScriptedInput& device)
{
    device.SetMouse(input.mouseX, input.mouseY, input.Holds(keyMouseButton));
    // Keys not held are sent as well, which releases those held in the frame before.
    for (const KeyInfo& info : kKeyboardKeys) {
        device.SetKey(KKeyScancode(info.engineKey), input.Holds(info.key));
    }
}

}  // namespace sim
