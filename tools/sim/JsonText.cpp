/*
 * Grows a JSON object as text in one string that starts with the opening brace. Every Add goes
 * through Key, which places the comma and the quoted name, then appends the value; Text supplies
 * the closing brace on a copy, so more members can still be added afterwards.
 */
#include "JsonText.h"

#include <cmath>
#include <cstdio>

namespace sim {

void JsonObject::Key(std::string_view key)
{
    // A length above 1 means something already follows the brace. Keys go in unescaped, so they
    // must be plain names.
    if (body.size() > 1) {
        body += ',';
    }
    body += '"';
    body += key;
    body += "\":";
}

JsonObject& JsonObject::Add(std::string_view key, int64_t value)
{
    Key(key);
    body += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, double value)
{
    Key(key);
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(value)) {
        body += "null";
        return *this;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    body += text;
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, bool value)
{
    Key(key);
    body += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view text)
{
    Key(key);
    body += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            body += '\\';
            body += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            body += escaped;
        } else {
            body += c;
        }
    }
    body += '"';
    return *this;
}

JsonObject& JsonObject::AddRaw(std::string_view key, std::string_view json)
{
    Key(key);
    body += json;
    return *this;
}

}  // namespace sim
