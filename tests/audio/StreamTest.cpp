/*
 * Exercises the streaming side of KSample and the PlayMusic function on top of it, against a
 * virtual device whose rings can be inspected. The fixture writes a short looping-length track,
 * the tests open and play it, and then they watch the fill count, attenuation and bytes of the
 * device's newest ring. A thread does the refilling, so the tests poll with WaitFor and afterwards
 * assert the condition themselves. The Music tests also share musicGlobals, which holds the
 * current KSample and its path.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioFixture.h"
#include "audio/KSample.h"
#include "audio/VolumeLaw.h"
#include "platform/headless/VirtualAudioStream.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsounds::OggFileBytes;
using testsounds::TonePcm;

// Streams on the virtual device, whose ring moves in real time: these tests wait for the thread.
class Streaming : public VirtualAudioTest {
protected:
    void SetUp() override
    {
        VirtualAudioTest::SetUp();
        trackPath = WriteSound("track.ogg", OggFileBytes(TonePcm({.channels = 2, .seconds = 0.3}), 2, 44100));
    }

    // The ring of the stream that stands last in the device's list. A stream must be open, since
    // back() on an empty list is undefined.
    platform::VirtualStreamVoice& Ring() { return *device->Streams().back(); }

    // Waits until the condition holds or the limit passes; the time it took.
    template <typename Condition>
    Clock::duration WaitFor(Condition condition, Clock::duration limit = 3s)
    {
        // Running into the limit is not reported as a failure, which is why callers repeat the
        // condition in an expectation after the wait.
        const auto start = Clock::now();
        while (!condition() && Clock::now() - start < limit) std::this_thread::sleep_for(1ms);
        return Clock::now() - start;
    }

    std::string trackPath;
};

TEST_F(Streaming, ThreadRefillsTheHalvesAsPlaybackMoves)
{
    KSample music;
    ASSERT_TRUE(music.OpenStream(trackPath.c_str()));
    music.PlayStream(true);
    EXPECT_TRUE(music.IsPlaying());
    // Four fills are more than the ring has halves, so reaching that count proves that halves were
    // filled again during playback.
    WaitFor([&] { return Ring().HalvesFilled() >= 4; });
    EXPECT_GE(Ring().HalvesFilled(), 4);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(Streaming, NonLoopingTrackEndsStoppedAndSilentAndPlaysAgain)
{
    KSample music;
    ASSERT_TRUE(music.OpenStream(trackPath.c_str()));
    // The second round reuses the same KSample without opening the file again, so a track that has
    // run out must start from its beginning.
    for (int round = 0; round < 2; ++round) {
        const auto start = Clock::now();
        music.PlayStream(false);
        WaitFor([&] { return !music.IsPlaying(); });
        const auto played = Clock::now() - start;
        EXPECT_FALSE(music.IsPlaying()) << round;
        // A half of silence, the 0.3 s track, the silent rest of its last half.
        EXPECT_GE(played, 390ms) << round;
        // Every byte has to be zero, so any remnant of the track left in the ring fails the test.
        const auto ring = Ring().Ring();
        EXPECT_TRUE(std::all_of(ring.begin(), ring.end(), [](uint8_t b) { return b == 0; })) << round;
    }
}

TEST_F(Streaming, ThreadPicksUpTheMusicVolume)
{
    KSample music;
    ASSERT_TRUE(music.OpenStream(trackPath.c_str()));
    music.SetVolume(100);
    music.PlayStream(true);
    // Full volumes multiply to 100, which is clamped to 99, the last index of the table.
    EXPECT_EQ(Ring().Attenuation(), VolumeAttenuation[99]);
    KSample::SetGlobalVolumes(20, -1);
    // Nothing is called on the music object after the global change, so the new level has to
    // arrive by way of the thread. With an own volume of 100, a music volume of 20 gives index 20.
    WaitFor([&] { return Ring().Attenuation() == VolumeAttenuation[20]; });
    EXPECT_EQ(Ring().Attenuation(), VolumeAttenuation[20]);
}

TEST_F(Streaming, EffectsVolumeDoesNotTouchMusic)
{
    KSample music;
    ASSERT_TRUE(music.OpenStream(trackPath.c_str()));
    // If the effects volume counted for streams, this zero would select index 0, the silent end of
    // the table, instead of index 50.
    KSample::SetGlobalVolumes(-1, 0);
    music.SetVolume(50);
    EXPECT_EQ(Ring().Attenuation(), VolumeAttenuation[50]);
}

TEST_F(Streaming, StoppingAndDestroyingWhileTheThreadRunsNeverHangs)
{
    for (int round = 0; round < 12; ++round) {
        auto music = std::make_unique<KSample>();
        ASSERT_TRUE(music->OpenStream(trackPath.c_str()));
        music->PlayStream(round % 2 == 0);
        // The pause grows from 0 to 77 ms, so each of the four actions below meets the thread at
        // three different moments: Stop, for example, comes after 0, 28 and 56 ms. The track is
        // longer than the longest pause, so even a round without looping is still playing.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 7));
        switch (round % 4) {
        case 0: music->Stop(); break;
        case 1: music->PlayStream(true); break;
        case 2: ASSERT_TRUE(music->OpenStream(trackPath.c_str())); break;
        default: music->SetVolume(10); break;
        }
        const auto start = Clock::now();
        // Resetting the pointer runs the destructor inside the timed span; a destructor that
        // waited on a stuck thread would exceed the one-second limit or never return.
        music.reset();
        EXPECT_LT(Clock::now() - start, 1s) << round;
    }
}

TEST_F(Streaming, StopEveryStreamStopsTheThreadOfEachPlayingStream)
{
    KSample first;
    KSample second;
    for (KSample* music : {&first, &second}) {
        ASSERT_TRUE(music->OpenStream(trackPath.c_str()));
        music->PlayStream(true);
    }
    WaitFor([&] { return device->Streams().back()->HalvesFilled() >= 2; });
    KSample::StopEveryStream();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    // The counts are taken after the stop and compared 200 ms later. IsPlaying alone would not
    // show a thread that went on filling its ring.
    std::vector<int> filled;
    for (auto* ring : device->Streams()) filled.push_back(ring->HalvesFilled());
    std::this_thread::sleep_for(200ms);
    for (size_t i = 0; i < filled.size(); ++i) EXPECT_EQ(device->Streams()[i]->HalvesFilled(), filled[i]) << i;
    // Either may play again afterwards.
    first.PlayStream(true);
    EXPECT_TRUE(first.IsPlaying());
}

TEST_F(Streaming, LoadingASampleEndsTheStream)
{
    KSample sound;
    ASSERT_TRUE(sound.OpenStream(trackPath.c_str()));
    sound.PlayStream(true);
    const auto wav = WriteSound("tone.wav", testsounds::WaveFileBytes(TonePcm({}), 1, 44100));
    ASSERT_TRUE(sound.Load(wav.c_str(), 100, false));
    // Load must remove the stream from the device, not merely stop it, before the same object
    // serves as a sample.
    EXPECT_TRUE(device->Streams().empty());
    sound.Play();
    EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(Streaming, UnreadableFilesLeaveTheStreamSilentWithoutAMessage)
{
    KSample music;
    EXPECT_FALSE(music.OpenStream((folder / "missing.ogg").c_str()));
    // An empty file is treated like a missing one: opening fails without a dialog. A file that has
    // bytes but is not Ogg Vorbis does raise one, as the next test shows.
    EXPECT_FALSE(music.OpenStream(WriteSound("empty.ogg", {}).c_str()));
    music.PlayStream(true);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(device->Streams().empty());
    EXPECT_TRUE(headless.dialogs.Messages().empty());
}

TEST_F(Streaming, FileThatIsNotOggVorbisShowsTheBoxOncePerAttempt)
{
    const auto noise = WriteSound("noise.ogg", std::vector<uint8_t>(4096, 0x33));
    KSample music;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_FALSE(music.OpenStream(noise.c_str()));
        // Exactly one message is added per attempt, so the count equals the attempt number. The
        // assertion also guards the back() calls that follow.
        ASSERT_EQ(headless.dialogs.Messages().size(), static_cast<size_t>(attempt));
        EXPECT_EQ(headless.dialogs.Messages().back().title, "error");
        EXPECT_EQ(headless.dialogs.Messages().back().text, "error could not detect ogg file");
    }
    music.PlayStream(true);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(device->Streams().empty());
}

// Adds nothing to Streaming; it gives the PlayMusic tests a suite name of their own.
class Music : public Streaming {};

TEST_F(Music, SamePathKeepsTheTrackPlaying)
{
    PlayMusic(trackPath.c_str());
    KSample* first = musicGlobals.CurrentMusic;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(Ring().Attenuation(), VolumeAttenuation[99]);
    // Lets the ring collect some fills first, so that a restart by the second PlayMusic could show
    // as a lower count.
    WaitFor([&] { return Ring().HalvesFilled() >= 2; });
    const int filled = Ring().HalvesFilled();
    PlayMusic(trackPath.c_str());
    EXPECT_EQ(musicGlobals.CurrentMusic, first);
    EXPECT_GE(Ring().HalvesFilled(), filled);
    EXPECT_EQ(device->Streams().size(), 1u);
}

TEST_F(Music, NewPathReplacesTheTrack)
{
    // Mono at 22050 Hz differs from the stereo 44100 Hz track, so the ring's format tells which of
    // the two is playing.
    const auto other = WriteSound("other.ogg", OggFileBytes(TonePcm({.seconds = 0.3}), 1, 22050));
    PlayMusic(trackPath.c_str());
    PlayMusic(other.c_str());
    EXPECT_EQ(musicGlobals.CurrentMusicPath, other);
    ASSERT_EQ(device->Streams().size(), 1u);
    EXPECT_EQ(Ring().Format().samplesPerSecond, 22050u);
    EXPECT_TRUE(musicGlobals.CurrentMusic->IsPlaying());
}

TEST_F(Music, AfterTheMusicIsDeletedTheSamePathStaysSilent)
{
    PlayMusic(trackPath.c_str());
    delete musicGlobals.CurrentMusic;
    // Deleting the object does not clear the global pointer, so whoever deletes it must do so.
    // CurrentMusicPath is not touched here, and asking for that same path again creates no new
    // music.
    musicGlobals.CurrentMusic = nullptr;
    PlayMusic(trackPath.c_str());
    EXPECT_EQ(musicGlobals.CurrentMusic, nullptr);
    EXPECT_TRUE(device->Streams().empty());
}

TEST_F(Music, MissingTrackIsSilentMusic)
{
    PlayMusic((folder / "none.ogg").c_str());
    // A failed open still leaves a KSample in the global, so code that follows finds an object
    // that simply is not playing.
    ASSERT_NE(musicGlobals.CurrentMusic, nullptr);
    EXPECT_FALSE(musicGlobals.CurrentMusic->IsPlaying());
}

}  // namespace
