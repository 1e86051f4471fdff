#pragma once
// The review aid: a listing of every file (length, peak, RMS, loudness at its bank volume,
// loop or one-shot, time to make) and, per file, a PNG with its waveform over its spectrogram.

#include <filesystem>
#include <vector>

#include "soundgen/SoundSet.h"

namespace soundgen {

// Draws the pictures `threads` at a time.
void WriteReview(const std::vector<GeneratedFile>& files, double totalSeconds, const std::filesystem::path& folder,
                 unsigned threads);

}  // namespace soundgen
