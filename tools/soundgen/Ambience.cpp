/*
 * Runs a reverb and two echoes one sample at a time. Each delay line is a ring buffer: the oldest
 * sample is read, overwritten and stepped past, so the buffer's size is the delay in frames. State
 * carries over between calls, so one object serves one signal, fed in order.
 */
#include "soundgen/Ambience.h"

namespace soundgen {

namespace {

constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;

}  // namespace

float Reverb::Comb::Process(float input, float feedback, float damp) {
  const float out = line[pos];
  // A one-pole lowpass inside the loop: damp is the share of the old value kept, so highs fade
  // faster than lows with each pass.
  store = out * (1.0f - damp) + store * damp;
  line[pos] = input + store * feedback;
  if (++pos == line.size()) pos = 0;
  return out;
}

// An impulse of 1 leaves as -1 at once, then as 1, 0.5, 0.25 after each further trip round the
// line.
float Reverb::AllPass::Process(float input) {
  const float delayed = line[pos];
  line[pos] = input + delayed * 0.5f;
  if (++pos == line.size()) pos = 0;
  return delayed - input;
}

float Reverb::Side::Process(float input, float feedback, float damp) {
  float sum = 0.0f;
  for (Comb& comb : combs) sum += comb.Process(input, feedback, damp);
  for (AllPass& pass : allPasses) sum = pass.Process(sum);
  return sum;
}

// Room 0..1 maps to a feedback of 0.7..0.98, which stays below 1 so the tail dies out.
Reverb::Reverb(float room, float damping) : feedback_(0.7f + 0.28f * room), damp_(0.4f * damping) {
  for (std::size_t i = 0; i < kCombLengths.size(); ++i) {
    left_.combs[i].line.assign(kCombLengths[i], 0.0f);
    right_.combs[i].line.assign(kCombLengths[i] + kStereoSpread, 0.0f);
  }
  for (std::size_t i = 0; i < kAllPassLengths.size(); ++i) {
    left_.allPasses[i].line.assign(kAllPassLengths[i], 0.0f);
    right_.allPasses[i].line.assign(kAllPassLengths[i] + kStereoSpread, 0.0f);
  }
}

void Reverb::Process(float input, float& left, float& right) {
  const float in = input * kInputGain;
  left = left_.Process(in, feedback_, damp_);
  right = right_.Process(in, feedback_, damp_);
}

// A delay of zero or less becomes one frame, since Process always reads line_[pos_].
Echo::Echo(int delayFrames, float feedback, float damping)
    : line_(delayFrames > 0 ? delayFrames : 1, 0.0f), feedback_(feedback), damping_(damping) {}

float Echo::Process(float input) {
  const float out = line_[pos_];
  low_ = out * (1.0f - damping_) + low_ * damping_;
  line_[pos_] = input + low_ * feedback_;
  if (++pos_ == line_.size()) pos_ = 0;
  return out;
}

PingPongDelay::PingPongDelay(int delayFrames, float feedback, float damping)
    : left_(delayFrames > 0 ? delayFrames : 1, 0.0f),
      right_(left_.size(), 0.0f),
      feedback_(feedback),
      damping_(damping) {}

void PingPongDelay::Process(float input, float& left, float& right) {
  left = left_[pos_];
  right = right_[pos_];
  lowLeft_ = left * (1.0f - damping_) + lowLeft_ * damping_;
  lowRight_ = right * (1.0f - damping_) + lowRight_ * damping_;
  // The input enters on the left; each repeat crosses to the other side.
  left_[pos_] = input + lowRight_ * feedback_;
  // With feedback 0.5 and no damping, an impulse of 1 returns as left 1, right 0.5, left 0.25, one
  // delay apart.
  right_[pos_] = lowLeft_ * feedback_;
  if (++pos_ == left_.size()) pos_ = 0;
}

}  // namespace soundgen
