#pragma once
// A value over time given by breakpoints. Pitches and cutoffs move on a logarithmic scale
// (a sweep from 100 to 400 Hz passes 200 Hz half way), levels on a linear one. Two points at
// the same time make a jump. Before the first and after the last point the end value holds.

#include <utility>
#include <vector>

namespace soundgen {

enum class CurveScale { Linear, Logarithmic };

class Curve {
 public:
  using Point = std::pair<float, float>;  // time in seconds, value

  Curve() = default;
  Curve(std::vector<Point> points, CurveScale scale);
  static Curve Constant(float value);

  float At(float time) const;
  float EndTime() const;

 private:
  std::vector<Point> points_;
  CurveScale scale_ = CurveScale::Linear;
};

}  // namespace soundgen
