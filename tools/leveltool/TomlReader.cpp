/*
 * Parses TOML with toml++ and offers typed, checked look-ups that turn problems into
 * ContentErrors. A TomlDocument owns the parsed tree; a TableReader only refers to the document
 * and one of its tables, so the document has to outlive its readers. A look-up gives an empty
 * result for an absent key and throws for a value of the wrong type, and the Require forms throw
 * on absence before using the same look-up. Child and Element hand down a longer field name, and a
 * reader's errors end in TomlDocument::Fail, which takes the line from the node.
 */
#include "TomlReader.h"

#include <algorithm>
#include <sstream>

namespace leveltool {

namespace {

// Builds the same "name:line:" start as TomlDocument::Fail, which cannot be used here because a
// failed parse leaves no document.
std::string ParseFailure(const std::string& name, const toml::parse_error& error)
{
    std::ostringstream text;
    text << name << ":" << error.source().begin.line << ": " << error.description();
    return text.str();
}

}  // namespace

TomlDocument TomlDocument::FromFile(const std::filesystem::path& path)
{
    // Checked before parsing, so that a missing file or a folder gets this message and not a parse
    // error with a line number.
    if (!std::filesystem::is_regular_file(path)) {
        throw ContentError(path.string() + ": cannot be read");
    }
    try {
        return TomlDocument(toml::parse_file(path.string()), path.string());
    } catch (const toml::parse_error& error) {
        throw ContentError(ParseFailure(path.string(), error));
    }
}

TomlDocument TomlDocument::FromText(std::string_view text, std::string name)
{
    try {
        // The name is copied and not moved: the two arguments are evaluated in no fixed order, so
        // a move could empty it before the parser reads it, and the catch below needs it as well.
        return TomlDocument(toml::parse(text, name), name);
    } catch (const toml::parse_error& error) {
        throw ContentError(ParseFailure(name, error));
    }
}

void TomlDocument::Fail(const toml::node& at, std::string_view field, std::string_view message) const
{
    std::ostringstream text;
    text << name << ":" << at.source().begin.line << ": ";
    // The root reader's own field name is empty, and the part is then left out.
    if (!field.empty()) {
        text << field << ": ";
    }
    text << message;
    throw ContentError(text.str());
}

// Leaves value untouched when it returns false. Floating-point nodes pass whatever their value,
// inf and nan included.
bool ReadNumber(const toml::node& node, double& value)
{
    if (const auto* real = node.as_floating_point()) {
        value = real->get();
        return true;
    }
    const auto* whole = node.as_integer();
    // The limit itself still passes. One more, 9007199254740993, would be rounded to
    // 9007199254740992 as a double, so it is refused and not changed silently.
    if (!whole || whole->get() > kLargestExactWhole || whole->get() < -kLargestExactWhole) {
        return false;
    }
    value = static_cast<double>(whole->get());
    return true;
}

namespace {

// Why a node that ReadNumber refused was refused.
std::string NumberProblem(const toml::node& node, std::string_view expected)
{
    // Past this test the node must be a whole number that is too large, because ReadNumber accepts
    // any floating-point node.
    if (!node.is_number()) {
        return std::string(expected) + " was expected";
    }
    std::ostringstream text;
    text << "outside what the level file holds (whole numbers up to " << kLargestExactWhole << " either way)";
    return text.str();
}

}  // namespace

// The x may already be written when y turns out to be wrong, so the point is of use only after
// true.
bool ReadPoint(const toml::node& node, Point& point)
{
    const toml::array* pair = node.as_array();
    return pair && pair->size() == 2 && ReadNumber(*pair->get(0), point.x) &&
           ReadNumber(*pair->get(1), point.y);
}

TableReader::TableReader(const TomlDocument& document, const toml::table& table, std::string field)
    : document(document), table(table), field(std::move(field))
{
}

std::string TableReader::FieldOf(std::string_view key) const
{
    // For the reader "wave[2]" the key "aliens" gives "wave[2].aliens"; for the root it is the key
    // alone.
    return field.empty() ? std::string(key) : field + "." + std::string(key);
}

int TableReader::Line() const
{
    return static_cast<int>(table.source().begin.line);
}

void TableReader::OnlyKeys(std::initializer_list<std::string_view> known) const
{
    // Stops at the first unknown key in the table's own order, which need not be the order in the
    // file.
    for (const auto& [key, value] : table) {
        if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
            FailAt(value, FieldOf(key.str()), "unknown key");
        }
    }
}

const toml::node& TableReader::Require(std::string_view key) const
{
    const toml::node* node = table.get(key);
    if (!node) {
        // An absent key has no node and so no line; the error points to the start of the table.
        FailHere("'" + std::string(key) + "' is missing");
    }
    return *node;
}

// Both bounds are allowed values. A float such as 3.0 is refused even though it is whole, because
// its node is not an integer.
std::optional<int64_t> TableReader::Integer(std::string_view key, int64_t min, int64_t max) const
{
    const toml::node* node = table.get(key);
    if (!node) {
        return std::nullopt;
    }
    const auto* whole = node->as_integer();
    if (!whole) {
        Fail(key, "a whole number was expected");
    }
    const int64_t value = whole->get();
    if (value < min || value > max) {
        std::ostringstream text;
        text << value << " is outside " << min << " .. " << max;
        Fail(key, text.str());
    }
    return value;
}

int64_t TableReader::RequireInteger(std::string_view key, int64_t min, int64_t max) const
{
    // Throws when the key is absent, so the optional below surely holds a value when it is
    // dereferenced.
    Require(key);
    return *Integer(key, min, max);
}

std::optional<double> TableReader::Number(std::string_view key) const
{
    const toml::node* node = table.get(key);
    if (!node) {
        return std::nullopt;
    }
    double value = 0.0;
    if (!ReadNumber(*node, value)) {
        Fail(key, NumberProblem(*node, "a number"));
    }
    return value;
}

// After a refusal it looks at the node again to tell a wrong shape from a number out of range, so
// that the message fits and the second kind points to the number itself.
std::optional<Point> TableReader::PointAt(std::string_view key) const
{
    const toml::node* node = table.get(key);
    if (!node) {
        return std::nullopt;
    }
    Point point;
    if (!ReadPoint(*node, point)) {
        const toml::array* pair = node->as_array();
        const bool pairOfNumbers = pair && pair->size() == 2 && pair->get(0)->is_number() && pair->get(1)->is_number();
        if (!pairOfNumbers) {
            Fail(key, "a point [x, y] was expected");
        }
        double ignored = 0.0;
        // If the first number reads well, the second must be the bad one: [1, 9007199254740993]
        // reports the second.
        const toml::node& wrong = ReadNumber(*pair->get(0), ignored) ? *pair->get(1) : *pair->get(0);
        FailAt(wrong, FieldOf(key), NumberProblem(wrong, "a number"));
    }
    return point;
}

Point TableReader::RequirePoint(std::string_view key) const
{
    Require(key);
    return *PointAt(key);
}

std::optional<std::string> TableReader::String(std::string_view key) const
{
    const toml::node* node = table.get(key);
    if (!node) {
        return std::nullopt;
    }
    if (!node->is_string()) {
        Fail(key, "text in quotes was expected");
    }
    return node->as_string()->get();
}

std::string TableReader::RequireString(std::string_view key) const
{
    Require(key);
    return *String(key);
}

std::optional<bool> TableReader::Bool(std::string_view key) const
{
    const toml::node* node = table.get(key);
    if (!node) {
        return std::nullopt;
    }
    if (!node->is_boolean()) {
        Fail(key, "true or false was expected");
    }
    return node->as_boolean()->get();
}

// The pointer leads into the document's tree, so it must not outlive the document. Null means that
// the key is absent.
const toml::array* TableReader::Array(std::string_view key) const
{
    const toml::node* node = table.get(key);
    if (!node) {
        return nullptr;
    }
    if (!node->is_array()) {
        Fail(key, "a list [ ... ] was expected");
    }
    return node->as_array();
}

const toml::array& TableReader::RequireArray(std::string_view key) const
{
    Require(key);
    return *Array(key);
}

std::optional<TableReader> TableReader::Child(std::string_view key) const
{
    const toml::node* node = table.get(key);
    if (!node) {
        return std::nullopt;
    }
    if (!node->is_table()) {
        Fail(key, "a table { ... } was expected");
    }
    // The child shares this reader's document and takes the longer name, so its errors show the
    // full way down from the root.
    return TableReader(document, *node->as_table(), FieldOf(key));
}

// The index counts from 0 and must be below the array's size, as it is not checked. The name
// counts from 1, so index 0 of "level" reports as "level[1]".
TableReader TableReader::Element(const toml::array& array, std::string_view key, std::size_t index) const
{
    const std::string name = FieldOf(key) + "[" + std::to_string(index + 1) + "]";
    const toml::node& node = *array.get(index);
    if (!node.is_table()) {
        FailAt(node, name, "a table { ... } was expected");
    }
    return TableReader(document, *node.as_table(), name);
}

// Works for an absent key too: the error then names the field but gives the line of the table.
void TableReader::Fail(std::string_view key, std::string_view message) const
{
    const toml::node* node = table.get(key);
    FailAt(node ? *node : static_cast<const toml::node&>(table), FieldOf(key), message);
}

void TableReader::FailAt(const toml::node& node, std::string_view fieldName, std::string_view message) const
{
    document.Fail(node, fieldName, message);
}

void TableReader::FailHere(std::string_view message) const
{
    document.Fail(table, field, message);
}

}  // namespace leveltool
