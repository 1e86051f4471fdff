#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <toml++/toml.h>

#include "ContentError.h"

namespace leveltool {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// One parsed text file. Parse errors become ContentErrors naming the file and line.
class TomlDocument {
public:
    static TomlDocument FromFile(const std::filesystem::path& path);
    // Text in memory, reported under the given name.
    static TomlDocument FromText(std::string_view text, std::string name);

    const toml::table& Root() const { return root; }
    const std::string& Name() const { return name; }

    // Throws a ContentError "name:line: field: message".
    [[noreturn]] void Fail(const toml::node& at, std::string_view field, std::string_view message) const;

private:
    TomlDocument(toml::table root, std::string name) : root(std::move(root)), name(std::move(name)) {}

    toml::table root;
    std::string name;
};

// Typed look-ups in one table of a document. Each reader knows its own field name
// ("wave[2].aliens[5]"), so every error says which field is wrong and on which line.
class TableReader {
public:
    TableReader(const TomlDocument& document, const toml::table& table, std::string field);

    const toml::table& Table() const { return table; }
    const std::string& Field() const { return field; }
    std::string FieldOf(std::string_view key) const;
    int Line() const;

    bool Has(std::string_view key) const { return table.contains(key); }
    // Every key of the table must be one of these, so a misspelt key never goes unnoticed.
    void OnlyKeys(std::initializer_list<std::string_view> known) const;

    std::optional<int64_t> Integer(std::string_view key, int64_t min, int64_t max) const;
    int64_t RequireInteger(std::string_view key, int64_t min, int64_t max) const;
    std::optional<double> Number(std::string_view key) const;
    std::optional<Point> PointAt(std::string_view key) const;
    Point RequirePoint(std::string_view key) const;
    std::optional<std::string> String(std::string_view key) const;
    std::string RequireString(std::string_view key) const;
    std::optional<bool> Bool(std::string_view key) const;
    const toml::array* Array(std::string_view key) const;
    const toml::array& RequireArray(std::string_view key) const;
    std::optional<TableReader> Child(std::string_view key) const;
    // Element i of an array of this table, which must itself be a table.
    TableReader Element(const toml::array& array, std::string_view key, std::size_t index) const;

    [[noreturn]] void Fail(std::string_view key, std::string_view message) const;
    [[noreturn]] void FailAt(const toml::node& node, std::string_view fieldName,
                             std::string_view message) const;
    [[noreturn]] void FailHere(std::string_view message) const;

    const TomlDocument& Document() const { return document; }

private:
    const toml::node& Require(std::string_view key) const;

    const TomlDocument& document;
    const toml::table& table;
    std::string field;
};

// The largest whole number written as such that the level files' 64-bit floats hold exactly.
inline constexpr int64_t kLargestExactWhole = int64_t{1} << 53;

// A number node read as a double; false when the node is no number, or a whole number beyond
// kLargestExactWhole either way, which a 64-bit float cannot hold.
bool ReadNumber(const toml::node& node, double& value);
// A node [x, y] of two numbers; false otherwise.
bool ReadPoint(const toml::node& node, Point& point);

}  // namespace leveltool
