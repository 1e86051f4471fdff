#pragma once
// How loud a recording is to the ear: integrated loudness as broadcasters measure it (ITU-R
// BS.1770: K-weighting, 400 ms blocks overlapping by three quarters, the absolute gate at -70 and
// the relative one 10 below the ungated level), in LUFS of 16-bit full scale.

#include <cstdint>
#include <vector>

// Interleaved 16-bit samples at 44.1 kHz, all channels weighted alike. Silence gives -70 or less.
double IntegratedLoudness(const std::vector<int16_t>& interleaved, int channels);

// The same K-weighted level over the whole recording, without gates: what a meter averaging
// everything reads, pauses included.
double MeanLoudness(const std::vector<int16_t>& interleaved, int channels);

// The largest magnitude of any sample, in dB of full scale.
double PeakDb(const std::vector<int16_t>& samples);
