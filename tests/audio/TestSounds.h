#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Sounds the audio tests make for themselves: tones as 16-bit PCM, wave files and Ogg Vorbis.
namespace testsounds {

struct Tone {
    int channels = 1;
    int rate = 44100;
    double seconds = 1.0;
    double frequency = 440.0;
    double amplitude = 0.5;  // of full scale
    double noise = 0.0;      // white noise added, of full scale: makes Ogg files of many pages
};

// Interleaved 16-bit samples of a sine tone (the same on every channel).
std::vector<int16_t> TonePcm(const Tone& tone);

std::vector<uint8_t> LittleEndian16(uint32_t value);
std::vector<uint8_t> LittleEndian32(uint32_t value);

// A plain RIFF wave file: "fmt " then "data".
std::vector<uint8_t> WaveFileBytes(const std::vector<int16_t>& pcm, int channels, int rate);

// Ogg Vorbis bytes for the PCM, encoded with a fixed serial number.
std::vector<uint8_t> OggFileBytes(const std::vector<int16_t>& pcm, int channels, int rate);

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Root mean square of samples [first, last) of one channel, in full-scale units.
double Rms(const std::vector<int16_t>& pcm, size_t first, size_t last, int channels = 1,
           int channel = 0);

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace testsounds
