/*
 * Runs KSample on the virtual device and checks which files load, how long a sound counts as
 * playing, and when the shared device opens and closes. Generated sounds go through the fixture's
 * temporary folder into KSample, and the tests compare the object's own answers with the voices
 * the device holds. Time moves only when a test advances the fixture's clock, so lengths can be
 * checked to the millisecond. Sound objects share one count in soundGlobals and must be gone
 * before TearDown checks it.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/KSample.h"
#include "platform/headless/VirtualAudioSample.h"

namespace {

using testsounds::OggFileBytes;
using testsounds::TonePcm;
using testsounds::WaveFileBytes;

class SampleLoad : public VirtualAudioTest {};

TEST_F(SampleLoad, WaveAndOggLoadWithTheirFormat)
{
    const auto tone = TonePcm({.channels = 2, .rate = 22050, .seconds = 0.5});
    const auto wav = WriteSound("tone.wav", WaveFileBytes(tone, 2, 22050));
    const auto ogg = WriteSound("tone.ogg", OggFileBytes(tone, 2, 22050));
    KSample fromWave, fromOgg;
    ASSERT_TRUE(fromWave.Load(wav.c_str(), 70, false));
    ASSERT_TRUE(fromOgg.Load(ogg.c_str(), 70, false));
    ASSERT_EQ(device->Samples().size(), 2u);
    for (const platform::VirtualSampleVoice* voice : device->Samples()) {
        EXPECT_EQ(voice->Format().channels, 2);
        EXPECT_EQ(voice->Format().samplesPerSecond, 22050u);
        EXPECT_EQ(voice->Format().bitsPerSample, 16);
        // Half a second at 22050 Hz in two channels is 22050 samples, so each voice must hold
        // 44100 bytes.
        EXPECT_EQ(voice->Size(), tone.size() * 2);  // the Ogg decodes to exactly its samples
    }
}

// Ogg is picked by a lower-case extension at the very end of the name: Ogg bytes in tone.OGG are
// read as a wave and refused, while wave bytes in tone.OGG.wav load.
TEST_F(SampleLoad, ExtensionInCapitalsIsReadAsAWaveFile)
{
    const auto oggBytes = OggFileBytes(TonePcm({}), 1, 44100);
    KSample sample;
    EXPECT_FALSE(sample.Load(WriteSound("tone.OGG", oggBytes).c_str(), 100, false));
    const auto wavNamedOgg = WriteSound("tone.OGG.wav", WaveFileBytes(TonePcm({}), 1, 44100));
    EXPECT_TRUE(sample.Load(wavNamedOgg.c_str(), 100, false));
}

TEST_F(SampleLoad, ReloadReplacesTheSound)
{
    const auto shortTone = WriteSound("short.wav", WaveFileBytes(TonePcm({.seconds = 0.1}), 1, 44100));
    const auto longTone = WriteSound("long.wav", WaveFileBytes(TonePcm({.seconds = 0.3}), 1, 44100));
    KSample sample;
    ASSERT_TRUE(sample.Load(shortTone.c_str(), 100, false));
    ASSERT_TRUE(sample.Load(longTone.c_str(), 100, false));
    ASSERT_EQ(device->Samples().size(), 1u);
    EXPECT_EQ(device->Samples()[0]->LengthMs(), 300u);
    // A failed load also drops the sound that was there, so the object ends up empty rather than
    // keeping the 300 ms tone.
    EXPECT_FALSE(sample.Load((folder / "missing.wav").c_str(), 100, false));
    EXPECT_TRUE(device->Samples().empty());
}

// One file that must be refused: name labels the test, and the extension of fileName decides how
// the bytes are read.
struct BadFile {
    const char* name;
    const char* fileName;
    std::vector<uint8_t> bytes;
};

void PrintTo(const BadFile& c, std::ostream* out)
{
    *out << c.name;
}

// Takes its bytes by value, so the shared wave and ogg below stay whole. A size beyond the end
// would pad with zeros instead of cutting.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> Corrupted(std::vector<uint8_t> bytes)
{
    // Index 0 is hit first, so the signature breaks too: the R of RIFF, 0x52, becomes 0x08.
    for (size_t i = 0; i < bytes.size(); i += 7) bytes[i] ^= 0x5A;
    return bytes;
}

const auto wave = WaveFileBytes(TonePcm({.seconds = 0.2}), 1, 44100);
const auto ogg = OggFileBytes(TonePcm({.seconds = 0.2}), 1, 44100);

class SampleBadFile : public VirtualAudioTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SampleBadFile, FailsAndStaysSilent)
{
    const BadFile& bad = GetParam();
    KSample sample;
    EXPECT_FALSE(sample.Load(WriteSound(bad.fileName, bad.bytes).c_str(), 100, false));
    sample.Play();
    EXPECT_FALSE(sample.IsPlaying());
    EXPECT_TRUE(device->Samples().empty());
}

// The lambda turns each name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores. The last case is an intact wave, refused under its .ogg name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleBadFile,
    ::testing::Values(BadFile{"empty_wave", "empty.wav", {}},
                      BadFile{"empty_ogg", "empty.ogg", {}},
                      BadFile{"wave_cut_in_its_header", "cut.wav", Truncated(wave, 30)},
                      BadFile{"wave_of_junk", "junk.wav", Corrupted(wave)},
                      BadFile{"ogg_cut_in_its_headers", "cut.ogg", Truncated(ogg, 100)},
                      BadFile{"ogg_of_junk", "junk.ogg", Corrupted(ogg)},
                      BadFile{"ogg_that_is_a_wave", "wave.ogg", wave}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SampleLoad, MissingFileFails)
{
    KSample sample;
    EXPECT_FALSE(sample.Load((folder / "none.wav").c_str(), 100, false));
    EXPECT_FALSE(sample.Load((folder / "none.ogg").c_str(), 100, false));
    EXPECT_FALSE(sample.IsPlaying());
}

// The header's size is not believed beyond the file: bytes 40 to 43, low byte first, claim
// 0x7FFFFFFF bytes, yet the length comes out as the 500 ms stored.
TEST_F(SampleLoad, WaveLongerThanItsFilePlaysWhatIsThere)
{
    auto bytes = WaveFileBytes(TonePcm({.seconds = 0.5}), 1, 44100);
    bytes[40] = 0xFF, bytes[41] = 0xFF, bytes[42] = 0xFF, bytes[43] = 0x7F;  // data length 2 GiB
    KSample sample;
    ASSERT_TRUE(sample.Load(WriteSound("long.wav", bytes).c_str(), 100, false));
    EXPECT_EQ(device->Samples()[0]->LengthMs(), 500u);
}

TEST_F(SampleLoad, TruncatedOggPlaysWhatDecodes)
{
    KSample sample;
    const auto whole = OggFileBytes(TonePcm({.seconds = 2.0, .amplitude = 0.3, .noise = 0.3}), 1, 44100);
    // Cut just past the middle, the file keeps its headers and some audio, so the length must lie
    // strictly between 0 and the full 2000 ms.
    const auto half = Truncated(whole, whole.size() / 2 + 1);
    ASSERT_TRUE(sample.Load(WriteSound("half.ogg", half).c_str(), 100, false));
    EXPECT_GT(device->Samples()[0]->LengthMs(), 0u);
    EXPECT_LT(device->Samples()[0]->LengthMs(), 2000u);
}

// IsPlaying follows the sample's length on the engine clock, as a sound card would.
class SamplePlayState : public VirtualAudioTest {
protected:
    void SetUp() override
    {
        // The base must run first: it resets the sound state and sets device.
        VirtualAudioTest::SetUp();
        path = WriteSound("quarter.wav", WaveFileBytes(TonePcm({.seconds = 0.25}), 1, 44100));
    }
    std::string path;
};

TEST_F(SamplePlayState, OneShotPlaysForItsLength)
{
    KSample sample;
    ASSERT_TRUE(sample.Load(path.c_str(), 100, false));
    EXPECT_FALSE(sample.IsPlaying());
    sample.Play();
    EXPECT_TRUE(sample.IsPlaying());
    clock.Advance(249);
    EXPECT_TRUE(sample.IsPlaying());
    // The end is exclusive: at 249 ms the sound still plays, at 250 ms it does not.
    clock.Advance(1);
    EXPECT_FALSE(sample.IsPlaying());
    sample.Play();
    EXPECT_TRUE(sample.IsPlaying());
}

TEST_F(SamplePlayState, PlayRestartsFromTheBeginning)
{
    KSample sample;
    ASSERT_TRUE(sample.Load(path.c_str(), 100, false));
    sample.Play();
    clock.Advance(200);
    sample.Play();
    // 400 ms have passed since the first Play, more than the 250 ms sound, but only 200 since the
    // second.
    clock.Advance(200);
    EXPECT_TRUE(sample.IsPlaying());
}

TEST_F(SamplePlayState, LoopPlaysUntilStopped)
{
    KSample sample;
    ASSERT_TRUE(sample.Load(path.c_str(), 0, true));
    sample.Play();
    // This is 240 times the sound's length, and at volume 0: neither ends a loop, only Stop does.
    clock.Advance(60000);
    EXPECT_TRUE(sample.IsPlaying());
    sample.Stop();
    EXPECT_FALSE(sample.IsPlaying());
}

TEST_F(SamplePlayState, ClockWrapDoesNotEndASoundEarly)
{
    // 96 ms before the 32-bit clock wraps. After 200 ms it reads 104, and only an unsigned
    // difference from the start still gives 200; testing against an end time of 154 would end the
    // sound at once.
    clock.Set(0xFFFFFFA0u);
    KSample sample;
    ASSERT_TRUE(sample.Load(path.c_str(), 100, false));
    sample.Play();
    clock.Advance(200);
    EXPECT_TRUE(sample.IsPlaying());
    clock.Advance(50);
    EXPECT_FALSE(sample.IsPlaying());
}

TEST_F(SamplePlayState, NeverLoadedIsSilent)
{
    KSample sample;
    sample.Play();
    sample.Stop();
    sample.SetVolume(50);
    EXPECT_FALSE(sample.IsPlaying());
}

class SharedDevice : public VirtualAudioTest {};

TEST_F(SharedDevice, OpenedByTheFirstObjectClosedWithTheLast)
{
    const int opened = device->TimesOpened();
    auto first = std::make_unique<KSample>();
    auto second = std::make_unique<KSample>();
    EXPECT_EQ(device->TimesOpened(), opened + 1);
    EXPECT_EQ(soundGlobals.SoundObjectCount, 2);
    EXPECT_EQ(soundGlobals.SoundDevice, device);
    first.reset();
    EXPECT_TRUE(device->IsOpen());
    second.reset();
    EXPECT_FALSE(device->IsOpen());
    EXPECT_EQ(soundGlobals.SoundDevice, nullptr);
    KSample third;
    EXPECT_EQ(device->TimesOpened(), opened + 2);
}

// A device that cannot be opened the first time, as a sound card may be busy.
class FlakyDevice : public platform::VirtualAudio {
public:
    // Each call uses up one failure: with failuresLeft at 1 the first call fails and the second
    // reaches the base class.
    bool Open() override { return failuresLeft-- > 0 ? false : VirtualAudio::Open(); }
    int failuresLeft = 1;
};

TEST_F(SharedDevice, ObjectMadeWithoutADeviceNeverClosesALaterOne)
{
    FlakyDevice flaky;
    platform::Current().audio = &flaky;
    auto silent = std::make_unique<KSample>();
    EXPECT_EQ(soundGlobals.SoundObjectCount, 0);
    KSample heard;
    EXPECT_TRUE(flaky.IsOpen());
    // silent was never counted, so destroying it must neither lower the count of 1 nor close the
    // device that heard opened.
    silent.reset();
    EXPECT_TRUE(flaky.IsOpen());
    EXPECT_EQ(soundGlobals.SoundObjectCount, 1);
    const auto path = WriteSound("tone.wav", WaveFileBytes(TonePcm({}), 1, 44100));
    EXPECT_TRUE(heard.Load(path.c_str(), 100, false));
}

TEST_F(SharedDevice, NoDeviceMeansSilence)
{
    platform::Current().audio = nullptr;
    KSample sample;
    const auto path = WriteSound("tone.wav", WaveFileBytes(TonePcm({}), 1, 44100));
    EXPECT_FALSE(sample.Load(path.c_str(), 100, false));
    sample.Play();
    EXPECT_FALSE(sample.IsPlaying());
    EXPECT_FALSE(sample.OpenStream(path.c_str()));
}

}  // namespace
