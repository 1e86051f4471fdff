/*
 * Writes numbers, points and strings as TOML text, and turns bytes into hex digits and back.
 * FormatDouble and FormatFloat share FormatReal, which works in the type it is given so that the
 * digits are the shortest for that type. FormatPoint builds on FormatDouble. HexBytes drops
 * trailing zero bytes and ReadHexBytes fills them in again, so the two have to be changed
 * together.
 */
#include "TomlText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace leveltool {

namespace {

// Whole numbers below this print as TOML integers, which read back exactly as doubles.
constexpr double kLargestPlainWholeNumber = 1e15;

// The type matters: 0.1f prints as 0.1, but widened to double first it would print as
// 0.10000000149011612.
template <typename Real>
std::string FormatReal(Real value)
{
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // Has to come before the whole-number branch, which would write "0" and lose the sign.
    if (value == 0 && std::signbit(value)) {
        return "-0.0";
    }
    const bool plain = std::fabs(value) < kLargestPlainWholeNumber;
    // 40.0 becomes "40". The cast cannot overflow, since the value is below 1e15.
    if (plain && std::trunc(value) == value) {
        return std::to_string(static_cast<long long>(value));
    }
    // Large numbers always with an exponent: their shortest form may otherwise be a row of
    // digits that reads back as a whole number too large for TOML.
    std::array<char, 64> digits{};
    const auto result = plain ? std::to_chars(digits.data(), digits.data() + digits.size(), value)
                              : std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::scientific);
    // to_chars writes no terminating zero; result.ptr marks the end of the text.
    return std::string(digits.data(), result.ptr);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string FormatDouble(double value)
{
    return FormatReal(value);
}

std::string FormatFloat(float value)
{
    return FormatReal(value);
}

std::string FormatPoint(double x, double y)
{
    return "[" + FormatDouble(x) + ", " + FormatDouble(y) + "]";
}

std::string QuoteText(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass the test
        // below 0x20 as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string HexBytes(std::span<const uint8_t> bytes)
{
    std::size_t used = bytes.size();
    // 0a 0b 00 00 is written as "0a0b"; zeros before the last used byte stay.
    while (used > 0 && bytes[used - 1] == 0) {
        --used;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < used; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0x0F];
    }
    return hex;
}

bool ReadHexBytes(std::string_view hex, std::span<uint8_t> bytes)
{
    // Refused here, the bytes are left as they were; a bad digit further down leaves them cleared
    // and partly filled.
    if (hex.size() % 2 != 0 || hex.size() / 2 > bytes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = 0;
    }
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

}  // namespace leveltool
