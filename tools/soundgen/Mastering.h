#pragma once
// The last steps every sound goes through: DC removal, clean edges or a closed loop, a peak
// limit and the final level.

#include <cstddef>

#include "soundgen/Sound.h"

namespace soundgen {

float Peak(const Sound& sound);
float PeakDb(const Sound& sound);
float RmsDb(const Sound& sound);
// The loudest stretch of `window` seconds, as RMS in dBFS: how loud a short effect sounds.
float LoudestWindowDb(const Sound& sound, double window);
void Scale(Sound& sound, float factor);
void NormalisePeak(Sound& sound, float peakDb);

// Loops: blends the fadeFrames that follow loopFrames into the start and cuts the sound to
// loopFrames, so that playing it over and over continues the waveform across the join.
void CloseLoop(Sound& sound, std::size_t loopFrames, std::size_t fadeFrames);
// Loops: adds everything past loopFrames (tails that ring on past the loop point) onto the
// start and cuts the sound to loopFrames.
void WrapTail(Sound& sound, std::size_t loopFrames);
// Loops: a periodic sound's DC is its mean.
void RemoveMean(Sound& sound);

// One-shots: a high-pass from silence, the tail cut where it has faded below thresholdDb
// under the peak, and short fades so that neither end clicks (which also leave no DC).
void RemoveDc(Sound& sound);
void TrimTail(Sound& sound, float thresholdDb, double minimumSeconds);
void FadeEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds);

// Brings peaks above ceilingDb down smoothly (gain falls over lookaheadSeconds before a peak,
// rises again over releaseSeconds). With circular set, a loop's end and start see each other.
void Limit(Sound& sound, float ceilingDb, double lookaheadSeconds, double releaseSeconds, bool circular);

// Brings the loudest 50 ms of an effect to windowDb and holds its peaks at ceilingDb with a fast
// limiter: an effect heard against the music must be loud where it counts, not only at its peak.
void MasterLoudness(Sound& sound, float windowDb, float ceilingDb, bool circular);

}  // namespace soundgen
