#pragma once
// Turns one track of a score into the notes it plays, in beats from the start of the piece.

#include <string>
#include <vector>

#include "soundgen/Score.h"

namespace soundgen {

struct NoteEvent {
  double beat = 0.0;
  double beats = 0.0;  // how long the note is held
  int midi = 60;
  float velocity = 0.8f;
  float pan = 0.0f;
  std::string drum;  // a drum hit names its drum; pitched notes leave it empty
};

std::vector<NoteEvent> SequenceTrack(const Score& score, const Track& track);

}  // namespace soundgen
