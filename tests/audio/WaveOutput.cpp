/*
 * Sets OpenAL up to record into a wave file and reads back what was recorded. The constructor
 * writes the configuration and names it in the environment, then the two readers load the output
 * afresh on every call and walk its chunks as far as the data. SoundingStretches and ChannelOf
 * work only on the sample vectors they are given.
 */
#include "WaveOutput.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

WaveOutput::WaveOutput(int channels) : channels(channels), output(folder / "mixed.wav")
{
    const auto config = folder / "alsoft.conf";
    // The stream is a temporary, so the configuration is flushed and closed at the end of this
    // statement, before the environment points to it.
    std::ofstream(config) << "[general]\nchannels = " << (channels == 2 ? "stereo" : "mono")
                          << "\nsample-type = int16\nfrequency = " << Rate
                          << "\n[wave]\nfile = " << output.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", config.c_str(), 1);
}

namespace {

uint32_t Read32(const uint8_t* at)
{
    // The top byte is widened first, as shifting a promoted int by 24 could reach the sign bit.
    // Bytes 44 AC 00 00 (hex) give 44100.
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

std::vector<int16_t> WaveOutput::Samples() const
{
    std::ifstream in(output, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    // Walk the chunks: the backend writes an extensible format record, then the data.
    for (size_t at = 12; at + 8 <= file.size();) {
        const uint32_t length = Read32(&file[at + 4]);
        if (std::memcmp(&file[at], "data", 4) == 0) {
            // Capped by the bytes that really follow the chunk header, so a larger stated length
            // can't read past the buffer.
            const size_t count = std::min<size_t>(length, file.size() - at - 8) / 2;
            std::vector<int16_t> samples(count);
            std::memcpy(samples.data(), &file[at + 8], count * 2);
            return samples;
        }
        // Chunks are padded to an even size that the length leaves out: length 5 advances by 8 + 5
        // + 1 = 14.
        at += 8 + length + (length & 1);
    }
    throw std::runtime_error("no data in " + output.string());
}

// The data chunk's length is written when the device closes; until then the file's size tells.
size_t WaveOutput::SamplesMixedSoFar() const
{
    std::ifstream in(output, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    for (size_t at = 12; at + 8 <= file.size();) {
        if (std::memcmp(&file[at], "data", 4) == 0) return (file.size() - at - 8) / 2;
        const uint32_t length = Read32(&file[at + 4]);
        at += 8 + length + (length & 1);
    }
    return 0;
}

std::vector<Stretch> SoundingStretches(const std::vector<int16_t>& samples, int threshold, size_t minGap)
{
    std::vector<Stretch> stretches;
    // Starting with a full gap makes the first loud sample open a stretch, so back() never meets
    // an empty list. With threshold 100 and minGap 2, the samples 200 0 200 0 0 200 give [0, 3)
    // and [5, 6).
    size_t quiet = minGap;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < threshold) {
            ++quiet;
            continue;
        }
        if (quiet >= minGap) stretches.push_back({i, i + 1});
        stretches.back().end = i + 1;
        quiet = 0;
    }
    return stretches;
}

std::vector<int16_t> ChannelOf(const std::vector<int16_t>& interleaved, int channels, int channel)
{
    std::vector<int16_t> one;
    one.reserve(interleaved.size() / channels);
    for (size_t i = channel; i < interleaved.size(); i += channels) one.push_back(interleaved[i]);
    return one;
}
