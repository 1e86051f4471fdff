#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

// Builds one JSON object, key by key, in the order they are added.
class JsonObject {
public:
    JsonObject& Add(std::string_view key, int64_t value);
    JsonObject& Add(std::string_view key, int32_t value) { return Add(key, static_cast<int64_t>(value)); }
    JsonObject& Add(std::string_view key, double value);
    JsonObject& Add(std::string_view key, bool value);
    JsonObject& Add(std::string_view key, std::string_view text);
    JsonObject& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
    // A value that is already JSON (a nested object).
    JsonObject& AddRaw(std::string_view key, std::string_view json);
    std::string Text() const { return body + "}"; }

private:
    void Key(std::string_view key);
    std::string body = "{";
};

}  // namespace sim
