/*
 * Writes and reads a record's stored fields by name. Three tables pair names with member pointers,
 * and both directions walk the same tables. FieldsText writes the members whose bits differ from a
 * reference record; ReadFields looks up each key of a text table and stores its value. The
 * overloads of ValueText and ReadValue handle the text form of each member type, and the two sets
 * have to agree on it.
 */
#include "RawFields.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>

#include "TomlText.h"

namespace leveltool {

namespace {

// The member's type is part of the template, so the tables are tuples rather than arrays, and the
// loops over them are folds inside std::apply.
template <typename Record, typename T>
struct RawField {
    std::string_view name;
    T Record::*member;
};

template <typename Record, typename T>
constexpr RawField<Record, T> Raw(std::string_view name, T Record::*member)
{
    return {name, member};
}

// The header fields; the layers are records of their own.
const auto kLevelFields = std::make_tuple(
    Raw("headerWord0", &LevelData::headerWord0), Raw("editorText", &LevelData::editorText),
    Raw("headerWords1", &LevelData::headerWords1), Raw("timelineStart", &LevelData::timelineStart),
    Raw("headerWord5", &LevelData::headerWord5), Raw("levelName", &LevelData::levelName),
    Raw("layerCount", &LevelData::layerCount));

// The layer fields but the alien slots and the segments, which the text lists.
const auto kLayerFields =
    std::make_tuple(Raw("layerWord0", &LevelLayer::layerWord0), Raw("startTime", &LevelLayer::startTime),
                    Raw("editorData", &LevelLayer::editorData), Raw("layerWord1", &LevelLayer::layerWord1),
                    Raw("wavePraise", &LevelLayer::wavePraise), Raw("layerWords2", &LevelLayer::layerWords2),
                    Raw("segmentCount", &LevelLayer::segmentCount));

// The order here is the order in the written text. The names are keys in level texts, so renaming
// one makes texts that use it fail to read, and a change in a member missing here would not be
// written.
const auto kAlienFields = std::make_tuple(
    Raw("kind", &Alien::kind), Raw("spare4", &Alien::spare4), Raw("spare8", &Alien::spare8),
    Raw("x", &Alien::x), Raw("y", &Alien::y), Raw("prevX", &Alien::prevX), Raw("prevY", &Alien::prevY),
    Raw("targetX", &Alien::targetX), Raw("targetY", &Alien::targetY), Raw("spare36", &Alien::spare36),
    Raw("spare40", &Alien::spare40), Raw("diveCount", &Alien::diveCount), Raw("vx", &Alien::vx),
    Raw("vy", &Alien::vy), Raw("actionTimer", &Alien::actionTimer), Raw("width", &Alien::width),
    Raw("height", &Alien::height), Raw("hitPoints", &Alien::hitPoints),
    Raw("maxHitPoints", &Alien::maxHitPoints), Raw("pathPos", &Alien::pathPos),
    Raw("freeFlight", &Alien::freeFlight), Raw("active", &Alien::active), Raw("spare82", &Alien::spare82),
    Raw("state", &Alien::state), Raw("heading", &Alien::heading), Raw("spare92", &Alien::spare92),
    Raw("direction", &Alien::direction), Raw("spare100", &Alien::spare100),
    Raw("pulseStep", &Alien::pulseStep), Raw("pulse", &Alien::pulse), Raw("phase", &Alien::phase),
    Raw("skipTarget", &Alien::skipTarget), Raw("modeFlag", &Alien::modeFlag), Raw("frame", &Alien::frame),
    Raw("lastFrame", &Alien::lastFrame), Raw("firstFrame", &Alien::firstFrame),
    Raw("frameDelay", &Alien::frameDelay), Raw("frameCounter", &Alien::frameCounter),
    Raw("modeCounter", &Alien::modeCounter), Raw("specialFlag", &Alien::specialFlag),
    Raw("specialFlagNext", &Alien::specialFlagNext), Raw("diveDelay", &Alien::diveDelay),
    Raw("hitInsetLeft", &Alien::hitInsetLeft), Raw("hitInsetRight", &Alien::hitInsetRight),
    Raw("hitInsetTop", &Alien::hitInsetTop), Raw("hitInsetBottom", &Alien::hitInsetBottom),
    Raw("drawAngle", &Alien::drawAngle), Raw("spare172", &Alien::spare172),
    Raw("spare188", &Alien::spare188));

// Bitwise equality, so that -0.0 and NaN payloads count as changes.
template <typename T>
bool SameBits(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>) {
        using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
    } else {
        return a == b;
    }
}

// Goes element by element because == on an array of floats would take -0.0 for 0.0 and call two
// identical NaNs different.
template <typename T, std::size_t N>
bool SameBits(const std::array<T, N>& a, const std::array<T, N>& b)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!SameBits(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

std::string ValueText(int32_t value)
{
    return std::to_string(value);
}
std::string ValueText(int16_t value)
{
    return std::to_string(value);
}
// to_string promotes the byte to int, so 65 is written as 65 and not as the letter A.
std::string ValueText(uint8_t value)
{
    return std::to_string(value);
}
std::string ValueText(float value)
{
    return FormatFloat(value);
}

// More specialised than the general array overload below, so byte arrays come out as one quoted
// hex string instead of a list of numbers.
template <std::size_t N>
std::string ValueText(const std::array<uint8_t, N>& bytes)
{
    return QuoteText(HexBytes(bytes));
}

template <std::size_t N>
std::string ValueText(const std::array<char, N>& chars)
{
    std::array<uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        bytes[i] = static_cast<uint8_t>(chars[i]);
    }
    return ValueText(bytes);
}

// The overloads for single values have to stay above this template, because for built-in types the
// call finds just what is declared before it. Three values give "[1, 2, 3]".
template <typename T, std::size_t N>
std::string ValueText(const std::array<T, N>& values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < N; ++i) {
        text += (i ? ", " : "") + ValueText(values[i]);
    }
    return text + "]";
}

template <typename Record, typename Fields>
std::string FieldsText(const Record& actual, const Record& reference, const Fields& fields)
{
    std::string text;
    // The first difference opens the brace and later ones add a comma, as in { timelineStart =
    // 1400, layerCount = 2 }. With no difference the text stays empty, which tells the caller
    // there is nothing to write.
    std::apply(
        [&](const auto&... field) {
            ((SameBits(actual.*field.member, reference.*field.member)
                  ? void()
                  : void(text += (text.empty() ? "{ " : ", ") + std::string(field.name) + " = " +
                                 ValueText(actual.*field.member))),
             ...);
        },
        fields);
    return text.empty() ? text : text + " }";
}

template <typename Whole>
bool ReadWhole(const toml::node& node, Whole& value)
{
    // The text's integers are 64 bits wide, so the range is tested before the cast: 300 for a byte
    // is refused rather than stored as 44. A decimal such as 3.0 is no integer node and is refused
    // as well.
    const auto* integer = node.as_integer();
    if (!integer || integer->get() < std::numeric_limits<Whole>::min() ||
        integer->get() > std::numeric_limits<Whole>::max()) {
        return false;
    }
    value = static_cast<Whole>(integer->get());
    return true;
}

bool ReadValue(const toml::node& node, int32_t& value)
{
    return ReadWhole(node, value);
}
bool ReadValue(const toml::node& node, int16_t& value)
{
    return ReadWhole(node, value);
}
bool ReadValue(const toml::node& node, uint8_t& value)
{
    return ReadWhole(node, value);
}

// The limit applies to finite numbers, so an infinity or NaN written as such passes while 1e39 is
// refused.
bool ReadValue(const toml::node& node, float& value)
{
    double number = 0.0;
    // Beyond the float's range the field would hold an infinity the text did not say.
    if (!ReadNumber(node, number) || (std::isfinite(number) && std::fabs(number) > FLT_MAX)) {
        return false;
    }
    value = static_cast<float>(number);
    return true;
}

template <std::size_t N>
bool ReadValue(const toml::node& node, std::array<uint8_t, N>& bytes)
{
    return node.is_string() && ReadHexBytes(node.as_string()->get(), bytes);
}

template <std::size_t N>
bool ReadValue(const toml::node& node, std::array<char, N>& chars)
{
    // Reads into a separate buffer first, so chars is unchanged when the text is refused.
    std::array<uint8_t, N> bytes{};
    if (!ReadValue(node, bytes)) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        chars[i] = static_cast<char>(bytes[i]);
    }
    return true;
}

template <typename T, std::size_t N>
bool ReadValue(const toml::node& node, std::array<T, N>& values)
{
    // The list must match the member's length exactly; a short one is not filled up. If a later
    // element is refused, the ones before it are already stored, and the false result makes
    // ReadFields report the field.
    const toml::array* list = node.as_array();
    if (!list || list->size() != N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (!ReadValue(*list->get(i), values[i])) {
            return false;
        }
    }
    return true;
}

std::string KnownNames(const auto& fields)
{
    std::string names;
    std::apply(
        [&](const auto&... field) {
            ((names += (names.empty() ? "" : ", ") + std::string(field.name)), ...);
        },
        fields);
    return names;
}

// Goes through the keys of the text rather than the table of fields, so that a misspelt name is
// noticed. Members the text does not name keep what the record held before the call.
template <typename Record, typename Fields>
void ReadFields(const TableReader& reader, Record& record, const Fields& fields)
{
    for (const auto& entry : reader.Table()) {
        // Named, not bound: lambdas cannot capture structured bindings before clang 16.
        const toml::key& key = entry.first;
        const toml::node& node = entry.second;
        bool known = false;
        bool fits = true;
        // The names in a table differ, so at most one ReadValue runs for a key. For an unknown key
        // fits stays true, which is why known is tested first.
        std::apply(
            [&](const auto&... field) {
                ((field.name == key.str() ? (known = true, fits = ReadValue(node, record.*field.member))
                                          : false),
                 ...);
            },
            fields);
        if (!known) {
            reader.FailAt(node, reader.FieldOf(key.str()),
                          "no such field (known: " + KnownNames(fields) + ")");
        }
        if (!fits) {
            reader.FailAt(node, reader.FieldOf(key.str()), "the value does not fit the field");
        }
    }
}

}  // namespace

// The reference should hold what the rest of the text gives back on its own: a field equal in both
// is left out, and reading has to get it from there.
std::string RawFieldsText(const Alien& actual, const Alien& reference)
{
    return FieldsText(actual, reference, kAlienFields);
}

std::string RawFieldsText(const LevelLayer& actual, const LevelLayer& reference)
{
    return FieldsText(actual, reference, kLayerFields);
}

std::string RawFieldsText(const LevelData& actual, const LevelData& reference)
{
    return FieldsText(actual, reference, kLevelFields);
}

void ReadRawFields(const TableReader& fields, Alien& alien)
{
    ReadFields(fields, alien, kAlienFields);
}

// Setting segmentCount changes the count alone and leaves the segments as they are, so a layer can
// hold data past its count.
void ReadRawFields(const TableReader& fields, LevelLayer& layer)
{
    ReadFields(fields, layer, kLayerFields);
}

void ReadRawFields(const TableReader& fields, LevelData& level)
{
    ReadFields(fields, level, kLevelFields);
}

}  // namespace leveltool
