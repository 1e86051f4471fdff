// Any bytes as a .wav sound effect: the chunk search stays inside the file, and loading, playing
// and stopping the sound on the virtual device never crash.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/WaveFile.h"

// The engine clock stands still between the calls of one input, as within one frame.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static platform::headless::HeadlessPlatform headless;
    InstallVirtualAudioDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WaveChunks chunks;
    if (FindWaveChunks(data, size, chunks)) {
        FUZZ_REQUIRE(chunks.pcmSize > 0);
        FUZZ_REQUIRE(static_cast<uint64_t>(chunks.pcmOffset) + chunks.pcmSize <= size);
    }
    const std::string path = fuzzing::WriteInput("sound.wav", data, size);
    for (bool loop : {false, true}) {
        KSample sample;
        const bool loaded = sample.Load(path.c_str(), 100, loop);
        sample.Play();
        FUZZ_REQUIRE(sample.IsPlaying() == loaded);
        sample.Stop();
        FUZZ_REQUIRE(!sample.IsPlaying());
    }
    return 0;
}
