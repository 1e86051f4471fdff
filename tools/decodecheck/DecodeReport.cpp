/*
 * Runs the game's own picture and Ogg decoders over a file and prints what they made of it.
 * ReportPicture and ReportSound describe one expected kind in detail, while ReportAnyKind pushes
 * the same bytes through every decoder and counts what opened. An Ogg stream is pulled one
 * half-buffer at a time by the helpers, which leave it at different positions, so the order in
 * which they are called matters.
 */
#include "DecodeReport.h"

#include <cinttypes>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/OggFileDecoder.h"
#include "audio/OggStream.h"
#include "graphics/PictureDecoder.h"

namespace decodecheck {

namespace {

constexpr PictureType Kinds[] = {PictureType::Tga, PictureType::Jpg, PictureType::Bmp,
                                 PictureType::Png, PictureType::Pcx, PictureType::Tif};
// A stream longer than this (an hour of stereo at 48 kHz) is cut off: looped garbage must end.
constexpr uint64_t LongestStreamBytes = 3600ull * 48000 * 4;
// Few enough that long files stay cheap; a short file wraps around within them.
constexpr int LoopedHalves = 6;

uint64_t Fnv1a(const std::vector<uint8_t>& bytes)
{
    // 64-bit FNV-1a: the byte is mixed in before the multiplication. Unsigned overflow wraps, so
    // the result is the same on every platform, and an empty picture gives the starting value.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t byte : bytes)
        hash = (hash ^ byte) * 0x100000001b3ull;
    return hash;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file)
{
    // Stream buffer iterators take each byte as it is, white space included. A file that cannot be
    // opened gives an empty vector.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes a non-looping stream plays before it ends.
uint64_t StreamedBytes(OggStream& stream)
{
    static uint8_t half[platform::StreamVoice::HalfBytes];
    uint64_t total = 0;
    while (total < LongestStreamBytes) {
        // The half in which the stream ends is not added, so the total is a whole number of
        // halves.
        const bool ended = stream.FillHalf(half, sizeof half, false);
        if (ended)
            break;
        total += sizeof half;
    }
    return total;
}

// Whether a looping stream plays on past its end, as the music does, rather than closing there.
bool LoopsPastItsEnd(OggStream& stream, uint64_t streamedBytes)
{
    static uint8_t half[platform::StreamVoice::HalfBytes];
    // StreamedBytes has run the stream to its end, so it starts over here. The loop fills three
    // halves more than were streamed: after 10 halves it runs 13 times, enough to cross the end.
    stream.Rewind();
    for (uint64_t i = 0; i <= streamedBytes / sizeof half + 2; ++i)
        stream.FillHalf(half, sizeof half, true);
    return stream.IsOpen();
}

void PlayLooped(OggStream& stream)
{
    static uint8_t half[platform::StreamVoice::HalfBytes];
    for (int i = 0; i < LoopedHalves; ++i)
        stream.FillHalf(half, sizeof half, true);
    // Leaves the stream at its beginning for whatever the caller does next.
    stream.Rewind();
}

}  // namespace

void ReportPicture(std::FILE* out, const std::string& name, const std::filesystem::path& file)
{
    DecodedPicture picture;
    const std::string path = file.string();
    // The picture type is taken from the path, so the wrong extension can make a sound file count
    // as damaged.
    if (!DecodePicture(path.c_str(), PictureTypeFromPath(path.c_str()), picture)) {
        std::fprintf(out, "%s picture damaged\n", name.c_str());
        return;
    }
    std::fprintf(out, "%s picture %dx%d alpha %d pixels %016" PRIx64 "\n", name.c_str(), picture.width,
                 picture.height, picture.hasAlpha ? 1 : 0, Fnv1a(picture.rgba));
}

void ReportSound(std::FILE* out, const std::string& name, const std::filesystem::path& file)
{
    platform::PcmFormat format;
    std::vector<uint8_t> pcm;
    const std::string path = file.string();
    if (DecodeOggFile(path.c_str(), format, pcm)) {
        // A frame is one sample for each channel. With a block of 4 bytes at 44100 Hz, 176400
        // bytes are 44100 frames, or 1000 ms; multiplying before dividing keeps the fraction of a
        // second.
        const uint64_t frames = pcm.size() / format.blockAlign;
        std::fprintf(out, "%s sound %dch %uHz %zu bytes %" PRIu64 " ms\n", name.c_str(), format.channels,
                     format.samplesPerSecond, pcm.size(), frames * 1000 / format.samplesPerSecond);
    } else {
        std::fprintf(out, "%s sound damaged\n", name.c_str());
    }
    // The stream is tried even if decoding the file whole has failed, as the two can differ.
    OggStream stream;
    if (!stream.Open(ReadBytes(file))) {
        std::fprintf(out, "%s stream damaged\n", name.c_str());
        return;
    }
    // Kept ahead of the print because the looping check needs this length to know how far to play.
    const uint64_t streamed = StreamedBytes(stream);
    std::fprintf(out, "%s stream %" PRIu64 " bytes, %s\n", name.c_str(), streamed,
                 LoopsPastItsEnd(stream, streamed) ? "loops" : "closes when looped");
}

void ReportAnyKind(std::FILE* out, const std::string& name, const std::filesystem::path& file)
{
    const std::vector<uint8_t> bytes = ReadBytes(file);
    int pictures = 0;
    for (PictureType kind : Kinds) {
        // A fresh picture for each kind, so nothing left by one decoder reaches the next.
        DecodedPicture picture;
        pictures += DecodePictureBytes(bytes.data(), bytes.size(), kind, picture) ? 1 : 0;
    }
    platform::PcmFormat format;
    std::vector<uint8_t> pcm;
    const bool sound = DecodeOggFile(file.string().c_str(), format, pcm);
    OggStream stream;
    const bool streams = stream.Open(bytes);
    if (streams) {
        // Loops from the start, plays to the end, then loops again from that ended state, which
        // covers wrapping both before and after the stream has finished.
        PlayLooped(stream);
        StreamedBytes(stream);
        PlayLooped(stream);
    }
    std::fprintf(out, "%s kinds %d sound %d stream %d\n", name.c_str(), pictures, sound ? 1 : 0, streams ? 1 : 0);
}

}  // namespace decodecheck
