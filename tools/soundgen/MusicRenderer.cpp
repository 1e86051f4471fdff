/*
 * Renders a score to a stereo loop. ScorePlayer plays one track at a time into the track buffers,
 * measures it and adds it to the dry sum, while the effect sends gather across the tracks. MixDown
 * then runs the sends through delay and reverb, WrapTail folds what rings past the loop point back
 * onto the start, and Finish sets the level. The busses are filled once and not cleared, so a
 * ScorePlayer is good for a single Play.
 */
#include "soundgen/MusicRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundgen/Ambience.h"
#include "soundgen/Filter.h"
#include "soundgen/Mastering.h"
#include "soundgen/Noise.h"
#include "soundgen/Sequencer.h"
#include "soundgen/TomlSource.h"

namespace soundgen {

namespace {

constexpr double kTailSeconds = 6.0;     // what may ring on past the loop point
constexpr double kTimingJitter = 0.004;  // seconds; a little looseness keeps it from sounding mechanical
constexpr float kVelocityJitter = 0.06f;
constexpr float kCeilingDb = -1.0f;

// The mix under construction: the dry stereo sum and the two effect sends, and the dry
// stereo of the track being played, measured before it joins the sum.
struct Busses {
  explicit Busses(std::size_t frames)
      : left(frames), right(frames), reverb(frames), delay(frames), trackLeft(frames), trackRight(frames) {}
  std::vector<float> left, right, reverb, delay;
  std::vector<float> trackLeft, trackRight;
};

// Loudness of a stereo pair as the ear weighs it, roughly: the deep bass, which carries most
// of the energy but little of the loudness, is filtered off first. Only the blocks where
// something plays are counted, so a track that plays half the time is not called quiet.
double WeightedLoudness(const std::vector<float>& left, const std::vector<float>& right) {
  constexpr std::size_t kBlock = 4410;
  StateVariableFilter weighting(FilterType::Highpass);
  // The filter keeps its state from block to block and runs through the quiet ones too, so it does
  // not restart with a click after a pause.
  weighting.Tune(150.0, 0.6, kSampleRate);
  double total = 0.0;
  std::size_t blocks = 0;
  for (std::size_t first = 0; first + kBlock <= left.size(); first += kBlock) {
    double sum = 0.0;
    for (std::size_t i = first; i < first + kBlock; ++i) {
      const double s = weighting.Process(0.5f * (left[i] + right[i]));
      sum += s * s;
    }
    // A mean square of 1e-9 is -90 dB; blocks below that count as pauses. Samples after the last
    // full block are not measured.
    if (sum / kBlock < 1e-9) continue;
    total += sum / kBlock;
    ++blocks;
  }
  // The result is a mean square, not dB. The tiny value for a silent pair keeps the division and
  // logarithm in Report finite.
  return blocks > 0 ? total / double(blocks) : 1e-18;
}

class ScorePlayer {
 public:
  // Members are initialised in the order of their declaration, so loopFrames_ has to stay declared
  // ahead of busses_, which is sized from it. The score and library are held by reference and must
  // outlive the player.
  ScorePlayer(const Score& score, const InstrumentLibrary& library)
      : score_(score),
        library_(library),
        loopFrames_(std::size_t(score.TotalBeats() * score.BeatSeconds() * kSampleRate)),
        busses_(loopFrames_ + std::size_t(kTailSeconds * kSampleRate)) {}

  Sound Play(std::vector<TrackLevel>* levels) {
    std::vector<double> energies;
    for (const Track& track : score_.tracks) {
      std::fill(busses_.trackLeft.begin(), busses_.trackLeft.end(), 0.0f);
      std::fill(busses_.trackRight.begin(), busses_.trackRight.end(), 0.0f);
      PlayTrack(track);
      energies.push_back(WeightedLoudness(busses_.trackLeft, busses_.trackRight));
      for (std::size_t i = 0; i < busses_.left.size(); ++i) {
        busses_.left[i] += busses_.trackLeft[i];
        busses_.right[i] += busses_.trackRight[i];
      }
    }
    if (levels) Report(energies, *levels);
    Sound sound = MixDown();
    // Wrapping after the mixdown carries echoes and reverb tails over to the start along with the
    // notes. Finish has to follow, because the added tails change both loudness and peaks.
    WrapTail(sound, loopFrames_);
    Finish(sound);
    return sound;
  }

 private:
  void PlayTrack(const Track& track) {
    const Instrument* instrument = track.style == TrackStyle::Drums ? nullptr : &InstrumentOf(track);
    // Seeding from the score and track names makes the jitter repeat on each render. Every event
    // draws twice, timing first and velocity second, so one more draw would shift the feel of the
    // rest of the track.
    NoiseSource looseness(SeedFromName(score_.name + "/" + track.name));
    std::vector<float> voice;
    for (const NoteEvent& event : SequenceTrack(score_, track)) {
      const double seconds = event.beat * score_.BeatSeconds() + kTimingJitter * looseness.Next();
      const float velocity = event.velocity * (1.0f + kVelocityJitter * looseness.Next());
      if (instrument) {
        const double gate = event.beats * score_.BeatSeconds();
        voice.assign(std::size_t((gate + instrument->Tail()) * kSampleRate) + 1, 0.0f);
        // The running count gives each note its own seed, even when pitch and length repeat. It
        // carries on across tracks, so adding a note changes the seeds of the synthesised notes
        // after it.
        instrument->Play(event.midi, gate, velocity, SeedFromName(track.name) + voiceCount_++, voice);
      } else {
        const Sound& hit = Drum(track, event.drum);
        // The hit's samples are taken one per frame, so a drum is expected to be mono.
        voice.resize(hit.samples.size());
        std::transform(hit.samples.begin(), hit.samples.end(), voice.begin(), [&](float s) { return s * velocity; });
      }
      // Jitter can put a note on beat 0 slightly before the start. The clamp matters because
      // converting a negative time to an unsigned size is undefined.
      Place(track, voice, std::size_t(std::fmax(0.0, seconds) * kSampleRate), event.pan);
    }
  }

  const Instrument& InstrumentOf(const Track& track) const {
    const auto found = library_.instruments.find(track.instrument);
    if (found == library_.instruments.end())
      throw ContentError(score_.name + ": track '" + track.name + "' plays the unknown instrument '" +
                         track.instrument + "'");
    return found->second;
  }

  void Report(const std::vector<double>& energies, std::vector<TrackLevel>& levels) const {
    const double mix = WeightedLoudness(busses_.left, busses_.right);
    // Compares each track with the dry sum, without effects: a track with a quarter of the mix's
    // power reads about -6 dB. The entries are appended, so the caller's list is not cleared
    // first.
    for (std::size_t i = 0; i < energies.size(); ++i)
      levels.push_back({score_.tracks[i].name, float(10.0 * std::log10(std::max(energies[i], 1e-18) / mix))});
  }

  const Sound& Drum(const Track& track, const std::string& name) const {
    const auto found = library_.drums.find(name);
    if (found == library_.drums.end())
      throw ContentError(score_.name + ": track '" + track.name + "' plays the unknown drum '" + name + "'");
    return found->second;
  }

  // Equal-power panning into the track's dry stereo, plus the sends.
  void Place(const Track& track, const std::vector<float>& voice, std::size_t start, float pan) {
    // Maps pan -1..1 to a quarter circle. The factor sqrt2 makes the centre come out at 1 on both
    // sides, and a hard left at about 1.41 and 0.
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    const float left = float(std::cos(angle) * std::numbers::sqrt2) * track.gain;
    const float right = float(std::sin(angle) * std::numbers::sqrt2) * track.gain;
    const std::size_t frames = busses_.left.size();
    // Whatever reaches beyond the loop and its six-second tail is dropped here.
    for (std::size_t i = 0; i < voice.size() && start + i < frames; ++i) {
      const float s = voice[i];
      busses_.trackLeft[start + i] += s * left;
      busses_.trackRight[start + i] += s * right;
      // The sends are mono and take the voice before panning, though the track's gain does apply.
      busses_.reverb[start + i] += s * track.gain * track.reverb;
      busses_.delay[start + i] += s * track.gain * track.delay;
    }
  }

  Sound MixDown() {
    Reverb reverb(score_.mix.reverbRoom, score_.mix.reverbDamping);
    PingPongDelay delay(int(score_.mix.delayBeats * score_.BeatSeconds() * kSampleRate), score_.mix.delayFeedback,
                        0.35f);
    Sound sound;
    sound.channels = 2;
    const std::size_t frames = busses_.left.size();
    sound.samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
      float echoLeft = 0.0f, echoRight = 0.0f, roomLeft = 0.0f, roomRight = 0.0f;
      delay.Process(busses_.delay[i], echoLeft, echoRight);
      // The delay has to run first, since part of its echo feeds the reverb and so gets a room of
      // its own.
      reverb.Process(busses_.reverb[i] + 0.3f * (echoLeft + echoRight), roomLeft, roomRight);
      sound.samples[2 * i] = busses_.left[i] + echoLeft + roomLeft;
      sound.samples[2 * i + 1] = busses_.right[i] + echoRight + roomRight;
    }
    return sound;
  }

  void Finish(Sound& sound) const {
    // The mean goes first so that RmsDb does not count DC as loudness. If the mix measures -22 dB
    // and the score asks for -16, the gain is about 2. Limiting comes last to hold the ceiling,
    // and may take a little of that loudness back.
    RemoveMean(sound);
    Scale(sound, std::pow(10.0f, (score_.mix.loudnessDb - RmsDb(sound)) / 20.0f));
    Limit(sound, kCeilingDb, 0.003, 0.12, true);
  }

  const Score& score_;
  const InstrumentLibrary& library_;
  std::size_t loopFrames_;
  Busses busses_;
  std::uint32_t voiceCount_ = 0;
};

}  // namespace

// Each call builds a new player, so renders share no mix state. Passing null for `levels` skips
// the report.
Sound RenderScore(const Score& score, const InstrumentLibrary& library, std::vector<TrackLevel>* levels) {
  return ScorePlayer(score, library).Play(levels);
}

}  // namespace soundgen
