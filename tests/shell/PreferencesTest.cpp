/*
 * Checks the preferences record on its way to bytes and back, and the limits put on its settings.
 * The record is four 16-bit fields followed by 32-bit scores, all little-endian, so the scores
 * start at byte 8.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/Preferences.h"

namespace {

TEST(PreferencesRecordTest, LaysTheFieldsOutLittleEndianWithoutPadding)
{
    PreferencesRecord record;
    record.difficulty = 3;
    record.musicVolumePref = 0x0102;
    record.effectsVolumePref = -1;
    record.currentRoute = 2;
    record.highScores[0] = 0x04030201;
    record.highScores[8] = -2;
    const PreferencesBytes bytes = EncodePreferences(record);
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 12);
    EXPECT_EQ(head, (std::vector<uint8_t>{3, 0, 2, 1, 0xFF, 0xFF, 2, 0, 1, 2, 3, 4}));
    // Score 8 starts at 8 + 8 * 4 = 40. As -2 is 0xFFFFFFFE, its lowest byte, 0xFE, comes first
    // and byte 43 is the highest.
    EXPECT_EQ(bytes[40], 0xFE);
    EXPECT_EQ(bytes[43], 0xFF);

    const PreferencesRecord back = DecodePreferences(bytes, PreferencesRecord());
    EXPECT_EQ(back.musicVolumePref, 0x0102);
    EXPECT_EQ(back.effectsVolumePref, -1);
    EXPECT_EQ(back.highScores[0], 0x04030201);
    EXPECT_EQ(back.highScores[8], -2);
}

// Decoding lays the bytes over an existing record, even in the middle of a field: 50 is 0x32 and
// replaces the low byte of 0x0164, giving 0x0132. Fields beyond the third byte keep their earlier
// values.
TEST(PreferencesRecordTest, AShortFileReplacesOnlyTheBytesItHolds)
{
    const uint8_t three[] = {1, 0, 50};  // difficulty 1, then the low byte of the music volume
    PreferencesRecord before;
    before.musicVolumePref = 0x0164;
    const PreferencesRecord read = DecodePreferences(three, before);
    EXPECT_EQ(read.difficulty, 1);
    EXPECT_EQ(read.musicVolumePref, 0x0132);
    EXPECT_EQ(read.effectsVolumePref, 80);
    EXPECT_EQ(read.highScores, before.highScores);
}

TEST(PreferencesRecordTest, ClampsSettingsButNotTheBestScores)
{
    struct Case {
        int16_t stored;
        int16_t difficulty;
        int16_t volume;
        int16_t route;
    };
    // Difficulty and route are held to 1..3 and volumes to 0..100, so -5 becomes 1 or 0 according
    // to the field.
    for (const Case c : {Case{7, 3, 100, 3}, Case{0, 1, 0, 1}, Case{-5, 1, 0, 1}, Case{2, 2, 2, 2}}) {
        PreferencesRecord record;
        record.difficulty = c.stored;
        // A volume of 7 is within range, so the first case stores 250 to reach the upper limit.
        record.musicVolumePref = c.stored == 7 ? 250 : c.stored;
        record.effectsVolumePref = record.musicVolumePref;
        record.currentRoute = c.stored;
        record.highScores[3] = -99;
        const PreferencesRecord clamped = ClampPreferences(record);
        EXPECT_EQ(clamped.difficulty, c.difficulty) << c.stored;
        EXPECT_EQ(clamped.musicVolumePref, c.volume) << c.stored;
        EXPECT_EQ(clamped.effectsVolumePref, c.volume) << c.stored;
        EXPECT_EQ(clamped.currentRoute, c.route) << c.stored;
        EXPECT_EQ(clamped.highScores[3], -99);
    }
}

}  // namespace
