/*
 * Checks OggStream without a sound device: a track is opened from bytes in memory and pulled out
 * through FillHalf, one ring half at a time, with Decode collecting the halves. The rules under
 * test are that the rest of a track's last half is silent, that a loop starts again at the first
 * byte of the next half, and that a damaged or refused track gives silence instead of noise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "TestSounds.h"
#include "audio/FileBytes.h"
#include "audio/OggStream.h"

namespace {

using platform::StreamVoice;
using testsounds::OggFileBytes;
using testsounds::TonePcm;

constexpr uint32_t Half = StreamVoice::HalfBytes;

// Whole halves of a track decoded one after another, as the streaming thread does.
struct Halves {
    std::vector<uint8_t> bytes;
    int count = 0;
    bool ended = false;
};

// The half that reports the end is still kept and counted, so bytes is always count times Half
// long.
Halves Decode(OggStream& stream, int halves, bool loop)
{
    Halves out;
    uint8_t half[Half];
    for (; out.count < halves && !out.ended; ++out.count) {
        // The fill is not zero, so bytes that FillHalf leaves unwritten cannot pass for silence.
        std::memset(half, 0xAA, Half);
        out.ended = stream.FillHalf(half, Half, loop);
        out.bytes.insert(out.bytes.end(), half, half + Half);
    }
    return out;
}

std::vector<uint8_t> DecodedTrack(const std::vector<uint8_t>& file)
{
    OggStream stream;
    EXPECT_TRUE(stream.Open(file));
    // 1000 halves are about 93 s of 44.1 kHz stereo, a bound that stops the loop if the end is
    // never reported.
    Halves all = Decode(stream, 1000, false);
    EXPECT_TRUE(all.ended);
    return all.bytes;
}

// Counts the zero bytes just before end; the test against end stops it at the front when every
// byte is zero.
size_t TrailingZeros(const std::vector<uint8_t>& bytes, size_t end)
{
    size_t zeros = 0;
    while (zeros < end && bytes[end - 1 - zeros] == 0) ++zeros;
    return zeros;
}

class StreamDecoding : public ::testing::Test {
protected:
    // 0.5 s of stereo 44.1 kHz: 88200 bytes, five full halves and a part.
    const std::vector<int16_t> pcm = TonePcm({.channels = 2, .seconds = 0.5, .amplitude = 0.4});
    // Built from pcm, so it must stay declared after it.
    const std::vector<uint8_t> file = OggFileBytes(pcm, 2, 44100);
    const size_t trackBytes = pcm.size() * 2;
};

TEST_F(StreamDecoding, OpensWithTheTrackFormat)
{
    OggStream stream;
    ASSERT_TRUE(stream.Open(file));
    EXPECT_EQ(stream.Format().channels, 2);
    EXPECT_EQ(stream.Format().samplesPerSecond, 44100u);
    EXPECT_EQ(stream.Format().bytesPerSecond, 176400u);
    EXPECT_EQ(stream.Format().blockAlign, 4);
}

TEST_F(StreamDecoding, NonLoopingTrackEndsInTheHalfItsLastBytesFill)
{
    OggStream stream;
    ASSERT_TRUE(stream.Open(file));
    const Halves all = Decode(stream, 100, false);
    EXPECT_TRUE(all.ended);
    // Rounded up: (88200 + 16383) / 16384 gives 6 halves, which leaves 10104 bytes of silence
    // after the track.
    EXPECT_EQ(all.count, static_cast<int>((trackBytes + Half - 1) / Half));
    // The end of the last half is silence, and no byte of the track is lost.
    EXPECT_GE(TrailingZeros(all.bytes, all.bytes.size()), all.bytes.size() - trackBytes - 64);
    EXPECT_GT(testsounds::Rms(std::vector<int16_t>(reinterpret_cast<const int16_t*>(all.bytes.data()),
                                                   reinterpret_cast<const int16_t*>(all.bytes.data()) + trackBytes / 2),
                              0, trackBytes / 4, 2),
              0.25);
}

TEST_F(StreamDecoding, LoopingTrackRestartsInTheNextHalf)
{
    const std::vector<uint8_t> once = DecodedTrack(file);
    // DecodedTrack returns whole halves, so this divides evenly: 6 for one pass, 18 for the three
    // below.
    const size_t halvesPerPass = once.size() / Half;
    OggStream stream;
    ASSERT_TRUE(stream.Open(file));
    const Halves looped = Decode(stream, static_cast<int>(3 * halvesPerPass), true);
    EXPECT_FALSE(looped.ended);
    // Every pass is the track from its first byte, the rest of its last half silent.
    for (size_t pass = 0; pass < 3; ++pass)
        EXPECT_TRUE(std::equal(once.begin(), once.end(), looped.bytes.begin() + pass * once.size())) << pass;
}

TEST_F(StreamDecoding, RewindStartsOver)
{
    OggStream stream;
    ASSERT_TRUE(stream.Open(file));
    const Halves first = Decode(stream, 2, false);
    stream.Rewind();
    const Halves again = Decode(stream, 2, false);
    EXPECT_EQ(first.bytes, again.bytes);
}

TEST_F(StreamDecoding, DecodingErrorSilencesTheHalfAndEndsTheTrack)
{
    // A damaged page in the middle of the track: the decoder reports a hole there.
    const auto noisy = TonePcm({.channels = 2, .seconds = 1.0, .amplitude = 0.3, .noise = 0.3});
    std::vector<uint8_t> damaged = OggFileBytes(noisy, 2, 44100);
    // Measured before the damage, as the length the damaged track must fall short of.
    const size_t undamagedBytes = DecodedTrack(damaged).size();
    const std::string_view capture = "OggS";
    auto page = std::search(damaged.begin() + damaged.size() / 2, damaged.end(), capture.begin(), capture.end());
    ASSERT_NE(page, damaged.end());
    // Byte 40 lies past the 27 fixed bytes of an Ogg page header, so the capture pattern stays
    // intact while the page no longer matches its checksum.
    page[40] ^= 0xFF;
    OggStream stream;
    ASSERT_TRUE(stream.Open(damaged));
    const Halves all = Decode(stream, 100, false);
    EXPECT_TRUE(all.ended);
    EXPECT_LT(all.bytes.size(), undamagedBytes);
    EXPECT_TRUE(std::any_of(all.bytes.begin(), all.bytes.begin() + Half, [](uint8_t b) { return b != 0; }));
    // The half in which the error shows must be silent from its first byte, not just from the
    // point of the error.
    EXPECT_TRUE(std::all_of(all.bytes.end() - Half, all.bytes.end(), [](uint8_t b) { return b == 0; }));
}

// The setup header damaged, its page checksum kept valid: libvorbis reports an error at the first
// read and divides by zero when asked again. The stream plays silence, looping or not.
TEST(StreamOfADamagedTrack, PlaysSilenceAndNeverAsksTheDecoderAgain)
{
    std::vector<uint8_t> damaged;
    ASSERT_TRUE(ReadWholeFile(QUORVEX_OGG_CASES "/damaged-setup-header.ogg", damaged));
    OggStream stream;
    // The result is not checked: silence must follow whether or not Open accepts the file.
    stream.Open(damaged);
    stream.Rewind();
    for (bool loop : {true, false, true}) {
        const Halves halves = Decode(stream, 8, loop);
        // A looping stream reports no end even with nothing to play, and gives all 8 halves as
        // silence; a non-looping one must report it.
        EXPECT_EQ(halves.ended, !loop);
        EXPECT_TRUE(std::all_of(halves.bytes.begin(), halves.bytes.end(), [](uint8_t b) { return b == 0; }));
        stream.Rewind();
    }
    EXPECT_FALSE(stream.IsOpen());
}

struct NotOgg {
    const char* name;
    std::vector<uint8_t> bytes;
};

void PrintTo(const NotOgg& c, std::ostream* out)
{
    *out << c.name;
}

class StreamNotOgg : public ::testing::TestWithParam<NotOgg> {};

TEST_P(StreamNotOgg, DoesNotOpen)
{
    OggStream stream;
    EXPECT_FALSE(stream.Open(GetParam().bytes));
    EXPECT_FALSE(stream.IsOpen());
    uint8_t half[Half];
    // A stream that never opened reports the end at once and still fills the whole half, so its
    // caller is not left with stale bytes to play.
    EXPECT_TRUE(stream.FillHalf(half, Half, false));
    EXPECT_EQ(std::count(half, half + Half, 0), static_cast<long>(Half));
}

// A Vorbis stream starts with three header packets; the 200 bytes used below end before they are
// complete, so there is nothing to decode with.
std::vector<uint8_t> Prefix(size_t count)
{
    auto bytes = OggFileBytes(TonePcm({.seconds = 0.2}), 1, 44100);
    bytes.resize(count);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Cases, StreamNotOgg,
                         ::testing::Values(NotOgg{"junk", std::vector<uint8_t>(5000, 0x41)},
                                           NotOgg{"one_byte", {0x4F}},
                                           NotOgg{"headers_cut", Prefix(200)},
                                           NotOgg{"wave", testsounds::WaveFileBytes(TonePcm({}), 1, 44100)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
