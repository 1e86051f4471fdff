#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "TestSounds.h"

// OpenAL Soft's file-writing backend, set up for this process: 16-bit at 44.1 kHz, mono or
// stereo, into a wave file. OpenAL reads its configuration once, so this must be made before its
// first call.
class WaveOutput {
public:
    static constexpr int Rate = 44100;

    explicit WaveOutput(int channels = 1);
    int Channels() const { return channels; }
    // The samples written, interleaved, once the device has been closed (only then is the file
    // complete).
    std::vector<int16_t> Samples() const;
    // How many samples (of all channels) the device has mixed into the file so far, while it is
    // still open.
    size_t SamplesMixedSoFar() const;
    size_t FramesMixedSoFar() const { return SamplesMixedSoFar() / channels; }

private:
    int channels;
    testsounds::TempFolder folder;
    std::filesystem::path output;
};

// Stretches of the recording louder than a threshold, in samples: [begin, end).
struct Stretch {
    size_t begin = 0;
    size_t end = 0;
    size_t Length() const { return end - begin; }
};

// The parts of a recording that sound: a stretch ends after minGap samples below the threshold.
std::vector<Stretch> SoundingStretches(const std::vector<int16_t>& samples, int threshold, size_t minGap);

// One channel of an interleaved recording.
std::vector<int16_t> ChannelOf(const std::vector<int16_t>& interleaved, int channels, int channel);
