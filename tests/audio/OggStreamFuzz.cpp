// Any bytes as a music file: opening the stream refuses what is not Ogg Vorbis (with its message)
// or what the device cannot play, and decoding the halves of the ring, looping or not, with
// rewinds between, never crashes or overruns a half.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/OggStream.h"
#include "platform/AudioDevice.h"

namespace {

constexpr int HalvesPerPass = 6;

// Decodes a few halves into a buffer with guards on both sides.
void PlayHalves(OggStream& stream, bool loop)
{
    constexpr uint32_t Half = platform::StreamVoice::HalfBytes;
    constexpr uint8_t Guard = 0xA5;
    std::vector<uint8_t> buffer(Half + 64, Guard);
    for (int i = 0; i < HalvesPerPass; ++i) {
        const bool ended = stream.FillHalf(buffer.data() + 32, Half, loop);
        for (size_t at = 0; at < 32; ++at)
            FUZZ_REQUIRE(buffer[at] == Guard && buffer[Half + 32 + at] == Guard);
        FUZZ_REQUIRE(!(loop && ended));
        if (ended)
            break;
    }
}

// The headless dialogs take the message box.
platform::headless::HeadlessPlatform* headless = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    headless = new platform::headless::HeadlessPlatform;
    InstallVirtualAudioDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OggStream stream;
    if (stream.Open(std::vector<uint8_t>(data, data + size))) {
        PlayHalves(stream, true);
        stream.Rewind();
        PlayHalves(stream, false);
        stream.Rewind();
        PlayHalves(stream, false);
    }
    const std::string path = fuzzing::WriteInput("music.ogg", data, size);
    KSample music;
    music.OpenStream(path.c_str());
    music.SetVolume(100);
    headless->dialogs.Clear();
    return 0;
}
