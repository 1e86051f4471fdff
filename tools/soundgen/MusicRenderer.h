#pragma once
// Plays a score with the instrument library into a finished stereo track whose end flows
// straight back into its start.

#include <string>
#include <vector>

#include "soundgen/InstrumentLibrary.h"
#include "soundgen/Score.h"
#include "soundgen/Sound.h"

namespace soundgen {

// How loud one track plays against the whole dry mix, for balancing without ears.
struct TrackLevel {
  std::string track;
  float rmsDb = 0.0f;  // weighted loudness while it plays, relative to the whole dry mix
};

Sound RenderScore(const Score& score, const InstrumentLibrary& library, std::vector<TrackLevel>* levels = nullptr);

}  // namespace soundgen
