#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::headless {
class ScriptedInput;
}

namespace sim {

// The controls a run can hold, one bit each. Fire and shield have several keys in the game; the
// runner can press each of them, so a script can exercise any one.
inline constexpr uint32_t keyLeft = 1u << 0;
inline constexpr uint32_t keyRight = 1u << 1;
inline constexpr uint32_t keyUp = 1u << 2;
inline constexpr uint32_t keyDown = 1u << 3;
inline constexpr uint32_t keySpace = 1u << 4;
inline constexpr uint32_t keyZ = 1u << 5;
inline constexpr uint32_t keyLeftControl = 1u << 6;
inline constexpr uint32_t keyMouseButton = 1u << 7;
inline constexpr uint32_t keyLeftShift = 1u << 8;
inline constexpr uint32_t keyX = 1u << 9;
inline constexpr uint32_t keyB = 1u << 10;
inline constexpr uint32_t keyP = 1u << 11;
inline constexpr uint32_t keyEscape = 1u << 12;
inline constexpr uint32_t keyReturn = 1u << 13;
inline constexpr uint32_t keyN = 1u << 14;
inline constexpr uint32_t keyL = 1u << 15;
inline constexpr uint32_t keyNumpadAdd = 1u << 16;
inline constexpr uint32_t keyNumpadSubtract = 1u << 17;

inline constexpr int kSimKeyCount = 18;

// What the player does during one frame: where the mouse is and which controls are held.
struct FrameInput {
    int32_t mouseX = 400;
    int32_t mouseY = 300;
    uint32_t keys = 0;

    bool Holds(uint32_t key) const { return (keys & key) != 0; }
    bool operator==(const FrameInput&) const = default;
};

// The line form shared by input scripts and replays: "<frame> <mouse x> <mouse y> <keys>", the
// keys as names joined by '+' ("space+x"), or "-" for none.
std::string FormatInputLine(int64_t frame, const FrameInput& input);
// Parses the fields after the frame number ("400 300 space+x"); nullopt when malformed, with
// the reason in error.
std::optional<FrameInput> ParseInputFields(std::string_view fields, std::string& error);

std::string KeyNames(uint32_t keys);

// Hands the input to the headless backend: mouse position and button, and every key's state.
void ApplyInput(const FrameInput& input, platform::headless::ScriptedInput& device);

}  // namespace sim
