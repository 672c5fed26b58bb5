#pragma once

#include <numbers>

#include <cmath>

namespace engine {

// The curves a tween or a game formula can follow.
enum class Ease { Linear, OutSine };

namespace easing {

// Penner's form: t time so far, b start value, c change, d duration.
inline float Linear(float t, float b, float c, float d) { return c * t / d + b; }
inline float OutSine(float t, float b, float c, float d) {
  return c * std::sin(t / d * (std::numbers::pi_v<float> / 2)) + b;
}

// The curve's share of the way at progress p (0 start, 1 end; clamped).
inline float Apply(Ease ease, float p) {
  p = p < 0 ? 0 : (p > 1 ? 1 : p);
  switch (ease) {
    case Ease::Linear: return Linear(p, 0, 1, 1);
    case Ease::OutSine: return OutSine(p, 0, 1, 1);
  }
  return p;
}

// From `start` to `end` along the curve at progress p.
inline float Interpolate(Ease ease, float start, float end, float p) { return start + (end - start) * Apply(ease, p); }

}  // namespace easing
}  // namespace engine
