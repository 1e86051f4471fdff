#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The preferences: difficulty, the two volumes, the last route and the best scores, kept in
// "preferences.raw" (44 bytes, little-endian, no header) between runs. Difficulty, route and
// best scores live with the session's globals; the volumes are the shell's own.

struct PreferenceGlobals {
    int16_t musicVolumePref = 100;   // percent
    int16_t effectsVolumePref = 80;  // percent
};
extern PreferenceGlobals preferences;

// The file's fields, in its order.
struct PreferencesRecord {
    int16_t difficulty = 2;
    int16_t musicVolumePref = 100;
    int16_t effectsVolumePref = 80;
    int16_t currentRoute = 1;
    // Entry (route - 1) * 3 + (difficulty - 1).
    std::array<int32_t, 9> highScores = {1000, 1100, 1200, 1000, 1100, 1200, 1000, 1100, 1200};
};

constexpr size_t kPreferencesSize = 44;
using PreferencesBytes = std::array<uint8_t, kPreferencesSize>;

PreferencesBytes EncodePreferences(const PreferencesRecord& record);
// The record with the bytes present laid over it: a short file replaces only what it holds.
PreferencesRecord DecodePreferences(std::span<const uint8_t> bytes, const PreferencesRecord& before);
// Difficulty and route into 1..3, volumes into 0..100; best scores are taken as they are.
PreferencesRecord ClampPreferences(PreferencesRecord record);

// The record as the globals hold it now, and back.
PreferencesRecord CurrentPreferences();
void ApplyPreferences(const PreferencesRecord& record);

// Reads the file over the globals (clamped) and sets the global volumes; without a file the
// globals and volumes stay as they are.
void LoadPreferences();
// Writes the globals; a file that cannot be written is skipped silently.
void SavePreferences();
