// Any bytes as an .ogg sound effect, decoded whole: the decoder refuses or gives 16-bit PCM within
// its bound, and the sound loads, plays and stops on the virtual device without a crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/OggFileDecoder.h"

// The engine clock stands still between the calls of one input, as within one frame.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static platform::headless::HeadlessPlatform headless;
    InstallVirtualAudioDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzzing::WriteInput("sound.ogg", data, size);
    platform::PcmFormat format;
    std::vector<uint8_t> pcm;
    if (DecodeOggFile(path.c_str(), format, pcm)) {
        FUZZ_REQUIRE(!pcm.empty() && pcm.size() <= MaxDecodedSampleBytes);
        FUZZ_REQUIRE(format.bitsPerSample == 16 && format.blockAlign == format.channels * 2);
    }
    KSample sample;
    const bool loaded = sample.Load(path.c_str(), 100, false);
    FUZZ_REQUIRE(!loaded || !pcm.empty());
    sample.Play();
    sample.Stop();
    return 0;
}
