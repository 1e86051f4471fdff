/*
 * Carries the player's settings and high scores between the session and preferences globals and a
 * small binary file. Saving gathers the globals into a record, encodes it and writes it; loading
 * decodes over the current values, clamps, applies the result and sets the audio volumes. The byte
 * order is spelled out in the code, so the file does not depend on the machine or on struct
 * padding.
 */
#include "shell/Preferences.h"

#include <algorithm>

#include "audio/KSample.h"
#include "session/SessionGlobals.h"
#include "shell/SettingsFolder.h"

PreferenceGlobals preferences;

namespace {

constexpr const char* PreferencesFile = "preferences.raw";

// Puts each value low byte first, so 300 is stored as 0x2c, 0x01. The array must have room for
// everything that is put.
class Writer {
public:
    explicit Writer(PreferencesBytes& target) : bytes(target) {}
    void Put16(int16_t value) { Put(static_cast<uint16_t>(value), 2); }
    void Put32(int32_t value) { Put(static_cast<uint32_t>(value), 4); }

private:
    void Put(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            bytes[at++] = static_cast<uint8_t>(value >> (8 * i));
    }
    PreferencesBytes& bytes;
    size_t at = 0;
};

// The mirror of Writer. Going through the unsigned type of the same width brings negative values
// back unchanged.
class Reader {
public:
    explicit Reader(const PreferencesBytes& source) : bytes(source) {}
    int16_t Get16() { return static_cast<int16_t>(Get(2)); }
    int32_t Get32() { return static_cast<int32_t>(Get(4)); }

private:
    uint32_t Get(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= static_cast<uint32_t>(bytes[at++]) << (8 * i);
        return value;
    }
    const PreferencesBytes& bytes;
    size_t at = 0;
};

}  // namespace

// The order of these calls is the file format, and DecodePreferences must read in the same order.
PreferencesBytes EncodePreferences(const PreferencesRecord& record)
{
    PreferencesBytes bytes{};
    Writer out(bytes);
    out.Put16(record.difficulty);
    out.Put16(record.musicVolumePref);
    out.Put16(record.effectsVolumePref);
    out.Put16(record.currentRoute);
    for (int32_t score : record.highScores)
        out.Put32(score);
    return bytes;
}

PreferencesRecord DecodePreferences(std::span<const uint8_t> bytes, const PreferencesRecord& before)
{
    // Starting from the encoded old values lets a short file replace only what it holds: 4 bytes
    // set the difficulty and music volume and leave the rest. Bytes beyond the record are ignored.
    PreferencesBytes image = EncodePreferences(before);
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    Reader in(image);
    PreferencesRecord record;
    record.difficulty = in.Get16();
    record.musicVolumePref = in.Get16();
    record.effectsVolumePref = in.Get16();
    record.currentRoute = in.Get16();
    for (int32_t& score : record.highScores)
        score = in.Get32();
    return record;
}

// Brings values from a damaged or edited file into range, such as volume 250 to 100 or difficulty
// 0 to 1. High scores pass through as they are.
PreferencesRecord ClampPreferences(PreferencesRecord record)
{
    record.difficulty = std::clamp<int16_t>(record.difficulty, 1, 3);
    record.musicVolumePref = std::clamp<int16_t>(record.musicVolumePref, 0, 100);
    record.effectsVolumePref = std::clamp<int16_t>(record.effectsVolumePref, 0, 100);
    record.currentRoute = std::clamp<int16_t>(record.currentRoute, 1, 3);
    return record;
}

PreferencesRecord CurrentPreferences()
{
    PreferencesRecord record;
    record.difficulty = session.difficulty;
    record.musicVolumePref = preferences.musicVolumePref;
    record.effectsVolumePref = preferences.effectsVolumePref;
    record.currentRoute = session.currentRoute;
    // The flat list holds the table row by row, so index kDifficultyCount is [1][0].
    // ApplyPreferences uses the same mapping.
    for (size_t i = 0; i < record.highScores.size(); ++i)
        record.highScores[i] = session.highScores[i / kDifficultyCount][i % kDifficultyCount];
    return record;
}

// Neither clamps nor touches the audio; LoadPreferences does both around it.
void ApplyPreferences(const PreferencesRecord& record)
{
    session.difficulty = record.difficulty;
    preferences.musicVolumePref = record.musicVolumePref;
    preferences.effectsVolumePref = record.effectsVolumePref;
    session.currentRoute = record.currentRoute;
    for (size_t i = 0; i < record.highScores.size(); ++i)
        session.highScores[i / kDifficultyCount][i % kDifficultyCount] = record.highScores[i];
}

void LoadPreferences()
{
    settings::RemoveStaleTemporaries(PreferencesFile);
    PreferencesBytes bytes{};
    const long count = settings::ReadFile(PreferencesFile, bytes.data(), bytes.size());
    // A negative count leaves all the globals alone. An empty file goes on with the current
    // values, which are still clamped.
    if (count < 0)
        return;
    const PreferencesRecord read =
        DecodePreferences(std::span(bytes.data(), static_cast<size_t>(count)), CurrentPreferences());
    ApplyPreferences(ClampPreferences(read));
    KSample::SetGlobalVolumes(preferences.musicVolumePref, preferences.effectsVolumePref);
}

void SavePreferences()
{
    const PreferencesBytes bytes = EncodePreferences(CurrentPreferences());
    settings::WriteFile(PreferencesFile, bytes.data(), bytes.size());
}
