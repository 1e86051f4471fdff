#pragma once
// Plays a score with the instrument library into a finished stereo track whose end flows
// straight back into its start.

#include "soundgen/InstrumentLibrary.h"
#include "soundgen/Score.h"
#include "soundgen/Sound.h"

namespace soundgen {

Sound RenderScore(const Score& score, const InstrumentLibrary& library);

}  // namespace soundgen
