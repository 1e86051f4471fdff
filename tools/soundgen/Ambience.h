#pragma once
// Room effects: a reverb and two echoes.

#include <array>
#include <vector>

namespace soundgen {

// A plate-like room: eight damped comb filters into four all-passes per side, the right side
// tuned a little apart from the left for width. Mono in, stereo out.
class Reverb {
 public:
  // room 0..1 (tail length), damping 0..1 (how fast the highs die).
  Reverb(float room, float damping);

  void Process(float input, float& left, float& right);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0.0f;
    float Process(float input, float feedback, float damp);
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t pos = 0;
    float Process(float input);
  };
  struct Side {
    std::array<Comb, 8> combs;
    std::array<AllPass, 4> allPasses;
    float Process(float input, float feedback, float damp);
  };

  Side left_, right_;
  float feedback_;
  float damp_;
};

// A feedback echo with a darkening repeat. Returns only the echoes.
class Echo {
 public:
  Echo(int delayFrames, float feedback, float damping);
  float Process(float input);

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  float feedback_;
  float damping_;
  float low_ = 0.0f;
};

// A stereo echo whose repeats bounce between left and right. Returns only the echoes.
class PingPongDelay {
 public:
  PingPongDelay(int delayFrames, float feedback, float damping);
  void Process(float input, float& left, float& right);

 private:
  std::vector<float> left_, right_;
  std::size_t pos_ = 0;
  float feedback_;
  float damping_;
  float lowLeft_ = 0.0f, lowRight_ = 0.0f;
};

}  // namespace soundgen
