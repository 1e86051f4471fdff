#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Writing values as TOML text, so that reading the text back gives exactly the same value: a
// float or double comes back bit for bit, text with every character.
namespace leveltool {

std::string FormatDouble(double value);
std::string FormatFloat(float value);
std::string FormatPoint(double x, double y);
// A basic string in double quotes, with the characters TOML needs escaped.
std::string QuoteText(std::string_view text);
// Bytes as lower-case hex digits, trailing zero bytes left out ("" when all are zero).
std::string HexBytes(std::span<const uint8_t> bytes);
// The reverse; false for text that is not hex or longer than the bytes. Bytes not given are 0.
bool ReadHexBytes(std::string_view hex, std::span<uint8_t> bytes);

}  // namespace leveltool
