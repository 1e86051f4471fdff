/*
 * Turns the key bindings into INI text and back, and moves that text in and out of the settings
 * folder. Parsing has two stages: ReadSlots notes what the text says for each slot without looking
 * at conflicts, then ParseControls settles repeated keys and fills the gaps from the defaults.
 * LoadControls replaces the shared controlBindings as a whole, and SaveControls writes them out in
 * the same format.
 */
#include "shell/ControlsFile.h"

#include <array>
#include <optional>
#include <vector>

#include "shell/SettingsFolder.h"

namespace {

constexpr const char* ControlsFileName = "controls.ini";
constexpr const char* Section = "keys";
// More than any file of ours holds; the rest of a bigger one is not read.
constexpr size_t MaxFileSize = 64 * 1024;

// Indexed by action number, so the order must match the rows of ControlBindings::keys. These words
// are also the file's entry names: changing one makes existing files lose that entry to its
// default.
constexpr const char* ActionIds[ActionCount] = {"up", "down", "left", "right", "fire", "shield", "pause", "giveup"};

// Slots count from 0 but names from 1: action 4, slot 0 gives "fire1". The single added character
// limits this to nine slots.
std::string SlotName(int action, int slot)
{
    return std::string(ActionIds[action]) + static_cast<char>('1' + slot);
}

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The key a slot's value names: a key, no key (an empty second slot), or nothing usable.
using SlotValue = std::optional<KKey>;
using FileSlots = std::array<std::array<SlotValue, KeysPerAction>, ActionCount>;

SlotValue ReadValue(std::string_view value, int slot)
{
    // Only the second slot may be left empty on purpose. An empty first slot counts as unusable,
    // so ParseControls gives it the default.
    if (value.empty())
        return slot > 0 ? SlotValue(NoKey) : std::nullopt;
    KKey key = NoKey;
    if (KKeyFromName(value, key))
        return key;
    return std::nullopt;
}

void ReadEntry(std::string_view name, std::string_view value, FileSlots& slots)
{
    // Names must match exactly, including case; unknown ones change nothing. When a name is
    // repeated the last entry wins, even if its value is unusable.
    for (int action = 0; action < ActionCount; ++action)
        for (int slot = 0; slot < KeysPerAction; ++slot)
            if (name == SlotName(action, slot))
                slots[action][slot] = ReadValue(value, slot);
}

FileSlots ReadSlots(std::string_view text)
{
    FileSlots slots{};
    bool inSection = false;
    while (!text.empty()) {
        // Splitting at either character makes CR LF yield an extra empty line, which is skipped
        // below.
        const size_t end = text.find_first_of("\r\n");
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inSection = line == std::string("[") + Section + "]";
            continue;
        }
        // Only the first '=' separates, so a value may itself contain one.
        const size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos)
            ReadEntry(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), slots);
    }
    return slots;
}

}  // namespace

std::string FormatControls(const ControlBindings& bindings)
{
    std::string text = "; Quorvex controls: two keys for each action, named as on the Controls page.\r\n";
    text += std::string("[") + Section + "]\r\n";
    for (int action = 0; action < ActionCount; ++action)
        for (int slot = 0; slot < KeysPerAction; ++slot)
            text += SlotName(action, slot) + "=" + KKeyName(bindings.keys[action][slot]) + "\r\n";
    return text;
}

// The file's keys go first, each unless an earlier one took it; the slots left over get their
// defaults while those are free.
ControlBindings ParseControls(std::string_view text)
{
    const FileSlots slots = ReadSlots(text);
    const ControlBindings defaults = DefaultBindings();
    ControlBindings bindings;
    for (auto& keys : bindings.keys)
        keys.fill(NoKey);
    // Defaults wait until every key from the file is placed. If fire1 is missing and shield1 names
    // fire1's default, shield1 keeps that key and fire1 ends with none.
    std::vector<std::pair<int, int>> open;
    for (int action = 0; action < ActionCount; ++action) {
        for (int slot = 0; slot < KeysPerAction; ++slot) {
            const SlotValue& value = slots[action][slot];
            if (value && (*value == NoKey || !IsBound(bindings, *value)))
                bindings.keys[action][slot] = *value;
            else
                open.emplace_back(action, slot);
        }
    }
    for (const auto& [action, slot] : open) {
        const KKey fallback = defaults.keys[action][slot];
        if (!IsBound(bindings, fallback))
            bindings.keys[action][slot] = fallback;
    }
    return bindings;
}

void LoadControls()
{
    std::vector<char> bytes(MaxFileSize);
    // A negative count leaves controlBindings untouched, while an empty file is parsed and gives
    // the defaults.
    const long count = settings::ReadFile(ControlsFileName, bytes.data(), bytes.size());
    if (count < 0)
        return;
    controlBindings = ParseControls(std::string_view(bytes.data(), static_cast<size_t>(count)));
}

bool SaveControls()
{
    const std::string text = FormatControls(controlBindings);
    return settings::WriteFile(ControlsFileName, text.data(), text.size());
}
