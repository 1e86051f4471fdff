/*
 * Reads the TOML file once, in the constructor, and flattens section and key into a single
 * "section.key" name. Strings and arrays go into separate maps: Get searches the first and Lines
 * the second, so asking for an entry through the wrong one throws as if it were missing. Both
 * return references into the maps, which must not outlive the object.
 */
#include "ScreenTexts.h"

#include <stdexcept>
#include <toml++/toml.h>

namespace picturegen {

ScreenTexts::ScreenTexts(const std::filesystem::path& contentFolder)
    : path(contentFolder / "pictures" / "texts.toml")
{
    toml::table table;
    try {
        table = toml::parse_file(path.string());
    } catch (const toml::parse_error& e) {
        throw std::runtime_error(path.string() + ":" +
                                 std::to_string(e.source().begin.line) + ": " +
                                 std::string(e.description()));
    }
    for (const auto& [section, node] : table) {
        const toml::table* entries = node.as_table();
        // Keys at the top level, outside a section, are skipped without an error.
        if (entries == nullptr) {
            continue;
        }
        for (const auto& [key, value] : *entries) {
            const std::string name = std::string(section.str()) + "." + std::string(key.str());
            if (const auto* text = value.as_string()) {
                texts[name] = text->get();
            } else if (const auto* array = value.as_array()) {
                for (const auto& line : *array) {
                    // An element that is not a string becomes an empty line, so later lines keep
                    // their positions. An empty array adds no entry, and Lines then throws for it.
                    lists[name].push_back(line.value_or(std::string()));
                }
            }
        }
    }
}

const std::string& ScreenTexts::Get(const std::string& key) const
{
    const auto found = texts.find(key);
    if (found == texts.end()) {
        throw std::runtime_error(path.string() + ": missing text " + key);
    }
    return found->second;
}

const std::vector<std::string>& ScreenTexts::Lines(const std::string& key) const
{
    const auto found = lists.find(key);
    if (found == lists.end()) {
        throw std::runtime_error(path.string() + ": missing list " + key);
    }
    return found->second;
}

}  // namespace picturegen
