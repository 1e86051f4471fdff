/*
 * Builds test sounds in memory and puts them on disk. TonePcm makes interleaved 16-bit samples,
 * which WaveFileBytes wraps in a RIFF header and OggFileBytes runs through the Vorbis encoder by
 * way of OggWriter; WriteFile then stores the bytes, typically in a TempFolder. Rms is the
 * measuring counterpart and works on the same interleaved layout.
 */
#include "TestSounds.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include "MakeTemporaryFolder.h"

namespace testsounds {

std::vector<int16_t> TonePcm(const Tone& tone)
{
    const auto frames = static_cast<size_t>(tone.seconds * tone.rate);
    std::vector<int16_t> pcm(frames * tone.channels);
    uint32_t seed = 12345;
    for (size_t i = 0; i < frames; ++i) {
        // A fixed seed and wrapping 32-bit arithmetic make the noise identical in every run.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits become a fraction from 0 up to 1, which is then shifted and scaled to
        // the range from -noise to +noise.
        const double white = (static_cast<double>(seed >> 8) / (1u << 24) - 0.5) * 2.0 * tone.noise;
        // Amplitude and noise together must not exceed 1.0, because the conversion to 16 bits
        // below does not clamp.
        const double value = tone.amplitude * std::sin(2.0 * M_PI * tone.frequency * i / tone.rate) + white;
        for (int c = 0; c < tone.channels; ++c)
            pcm[i * tone.channels + c] = static_cast<int16_t>(std::lround(value * 32767.0));
    }
    return pcm;
}

std::vector<uint8_t> LittleEndian16(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

std::vector<uint8_t> LittleEndian32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
}

namespace {

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// Writes exactly four characters without a terminator, so shorter names need padding, as in "fmt "
// with its space.
void Append(std::vector<uint8_t>& to, const char* tag)
{
    for (int i = 0; i < 4; ++i) to.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WaveFileBytes(const std::vector<int16_t>& pcm, int channels, int rate)
{
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> file;
    Append(file, "RIFF");
    // The RIFF length leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    Append(file, LittleEndian32(36 + dataBytes));
    Append(file, "WAVE");
    Append(file, "fmt ");
    Append(file, LittleEndian32(16));
    Append(file, LittleEndian16(1));
    Append(file, LittleEndian16(channels));
    Append(file, LittleEndian32(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Append(file, LittleEndian32(rate * channels * 2));
    Append(file, LittleEndian16(channels * 2));
    Append(file, LittleEndian16(16));
    Append(file, "data");
    Append(file, LittleEndian32(dataBytes));
    for (int16_t sample : pcm) Append(file, LittleEndian16(static_cast<uint16_t>(sample)));
    return file;
}

namespace {

class OggWriter {
public:
    OggWriter(int channels, int rate)
    {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0)
            throw std::runtime_error("vorbis encoder refused the format");
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 20240601);
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // Flushing forces the header packets out even though they do not fill a page, so the audio
        // starts on a fresh page as Ogg Vorbis requires.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page)) Take(page);
    }
    // Tears down in the reverse order of setup; info goes last because the encoder state refers to
    // it.
    ~OggWriter()
    {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // Feeds the encoder in steps of up to 1024 frames, so 2500 frames go in as 1024, 1024 and 452.
    // Call it once per writer, since it ends the stream.
    void Encode(const std::vector<int16_t>& pcm, int channels)
    {
        const size_t frames = pcm.size() / channels;
        constexpr size_t Step = 1024;
        for (size_t first = 0; first < frames; first += Step) {
            const size_t count = std::min(Step, frames - first);
            // The encoder wants one float array per channel, so the interleaved samples are split
            // up and scaled to the range from -1 to 1.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = pcm[(first + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            Drain();
        }
        // A count of zero marks the end of the stream. Without it the last samples would stay in
        // the encoder and no packet would carry the end flag.
        vorbis_analysis_wrote(&dsp, 0);
        Drain();
    }

    std::vector<uint8_t> bytes;

private:
    // Moves whatever is ready from blocks to packets to pages. Page output normally waits for a
    // full page, but the packet with the end flag releases the last partial one.
    void Drain()
    {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page)) Take(page);
            }
        }
    }

    void Take(const ogg_page& page)
    {
        // The page points into memory owned by the stream state, which later calls may reuse, so
        // its bytes are copied at once.
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
};

}  // namespace

std::vector<uint8_t> OggFileBytes(const std::vector<int16_t>& pcm, int channels, int rate)
{
    OggWriter writer(channels, rate);
    writer.Encode(pcm, channels);
    return writer.bytes;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The bounds count frames, not single samples, and a range past the end is cut short. An empty
// range gives 0, while a full sine of amplitude 0.5 gives about 0.354.
double Rms(const std::vector<int16_t>& pcm, size_t first, size_t last, int channels, int channel)
{
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = first; i < last && i * channels + channel < pcm.size(); ++i, ++count) {
        const double value = pcm[i * channels + channel] / 32768.0;
        sum += value * value;
    }
    return count ? std::sqrt(sum / count) : 0.0;
}

TempFolder::TempFolder()
{
    path = MakeTemporaryFolder("quorvex-audio");
}

TempFolder::~TempFolder()
{
    // The overload taking an error code does not throw on a file system error, which matters
    // inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace testsounds
