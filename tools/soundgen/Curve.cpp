/*
 * Evaluates a breakpoint curve by binary search, so the points must already be in ascending time
 * order.
 */
#include "soundgen/Curve.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Curve::Curve(std::vector<Point> points, CurveScale scale) : points_(std::move(points)), scale_(scale) {}

Curve Curve::Constant(float value) { return Curve({{0.0f, value}}, CurveScale::Linear); }

float Curve::At(float time) const {
  if (points_.empty()) return 0.0f;
  // Finds the first point strictly later than time, so of two points at one time the second wins,
  // and b.first - a.first below is never zero.
  auto next =
      std::upper_bound(points_.begin(), points_.end(), time, [](float t, const Point& p) { return t < p.first; });
  if (next == points_.begin()) return points_.front().second;
  if (next == points_.end()) return points_.back().second;
  const Point& a = *(next - 1);
  const Point& b = *next;
  const float u = (time - a.first) / (b.first - a.first);
  // Both values must be non-zero and of one sign for this ratio to work.
  if (scale_ == CurveScale::Logarithmic) return a.second * std::pow(b.second / a.second, u);
  return a.second + (b.second - a.second) * u;
}

float Curve::EndTime() const { return points_.empty() ? 0.0f : points_.back().first; }

}  // namespace soundgen
