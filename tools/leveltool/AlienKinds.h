#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The alien kinds as the level text names them, the picture each kind starts with, and the hit
// insets the compiler gives the kinds whose insets the game takes from the level file.
namespace leveltool {

constexpr int32_t kEmptyKind = 0;
constexpr int32_t kGapKind = 1;
constexpr int32_t kFirstAlienKind = 2;
constexpr int32_t kTurretKind = 8;
constexpr int32_t kTitanKind = 9;
constexpr int32_t kBossKind = 22;
constexpr int32_t kLastAlienKind = 22;

struct HitInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// The kind of a name ("dart"), or nothing for an unknown name.
std::optional<int32_t> KindFromName(std::string_view name);
// The name of a kind 2..22; empty for any other number.
std::string_view KindName(int32_t kind);
// All names, for error messages: "captor (2), beetle (3), ...".
std::string KnownKindNames();

// The picture number a kind is drawn with when its wave starts (the first picture of its
// animation); 0 for numbers that are no alien kind.
int32_t KindPicture(int32_t kind);

// Kinds 16, 18 and 19 keep the insets stored in the level file: these are the ones the compiler
// writes, fitted to their pictures. Nothing for the other kinds, whose insets the game sets.
std::optional<HitInsets> StoredHitInsets(int32_t kind);

}  // namespace leveltool
