/*
 * Checks the sound bank through its own table, whose rows tie a file name and volume to a member
 * of the bank. Tests walk the table, reach entries by member pointer and ask the virtual audio
 * device what it was given, so nothing has to be heard. Loading comes first in each test, and the
 * last steps often repeat the play helpers on entries that are silent or freed.
 */
#include "shell/SoundBank.h"

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "audio/VolumeLaw.h"
#include "platform/headless/VirtualAudio.h"
#include "platform/headless/VirtualAudioSample.h"

namespace {

class SoundBankTest : public GameFixture {};

TEST_F(SoundBankTest, EveryEntryLoadsInOrderAtItsVolumeAndTheContinuousOnesLoopSilently)
{
    LoadSounds();
    for (const BankRow& row : kSoundBankTable) {
        SCOPED_TRACE(row.file);
        const Sound& sound = soundBank.*row.entry;
        ASSERT_NE(sound, nullptr);
        const platform::VirtualSampleVoice& voice = Voice(sound);
        EXPECT_EQ(voice.Attenuation(), VolumeAttenuationFor(100, row.volume));
        EXPECT_EQ(voice.Looping(), row.continuous);
        EXPECT_EQ(sound->IsPlaying(), row.continuous) << "only the continuous entries start at once";
    }
}

TEST_F(SoundBankTest, ContinuousEntriesAreSilencedTogether)
{
    LoadSounds();
    // Every entry gets the same volume first, so a silent one afterwards can only come from the
    // call below, and the entries that are not continuous must keep sounding.
    for (const BankRow& row : kSoundBankTable) {
        (soundBank.*row.entry)->SetVolume(55);
    }
    SilenceContinuousSounds();
    for (const BankRow& row : kSoundBankTable) {
        EXPECT_EQ(IsSilent(soundBank.*row.entry), row.continuous) << row.file;
    }
}

TEST_F(SoundBankTest, MissingFileLeavesASilentEntry)
{
    LoadSoundBank();  // no sound files in the folder at all
    // The entry is an object even without its file, yet the device holds no sample for it, so the
    // calls below have nothing to play.
    ASSERT_NE(soundBank.shot, nullptr);
    PlaySound(soundBank.shot);
    PlaySoundIfSilent(soundBank.oeuf);
    EXPECT_FALSE(IsSoundPlaying(soundBank.shot));
    EXPECT_FALSE(IsSoundPlaying(soundBank.electric));
    EXPECT_TRUE(audio->Samples().empty());
}

TEST_F(SoundBankTest, FreeingEmptiesEveryEntryAndTheHelpersTolerateIt)
{
    LoadSounds();
    FreeSoundBank();
    for (const BankRow& row : kSoundBankTable) {
        EXPECT_EQ(soundBank.*row.entry, nullptr) << row.file;
    }
    EXPECT_TRUE(audio->Samples().empty());
    // The entries are null by now, so these calls pass null sounds to the helpers.
    PlaySound(soundBank.shot);
    SetSoundVolume(soundBank.electric, 70);
    StopSound(soundBank.gameover);
    EXPECT_FALSE(IsSoundPlaying(soundBank.shot));
}

TEST_F(SoundBankTest, PlayIfSilentDoesNotRestartAPlayingSample)
{
    LoadSounds();
    PlaySoundIfSilent(soundBank.oeuf);
    // This call finds the sample still playing and must not count, while the plain PlaySound below
    // starts it again and brings the count to 2.
    PlaySoundIfSilent(soundBank.oeuf);
    EXPECT_EQ(TimesPlayed(soundBank.oeuf), 1);
    PlaySound(soundBank.oeuf);
    EXPECT_EQ(TimesPlayed(soundBank.oeuf), 2);
}

}  // namespace
