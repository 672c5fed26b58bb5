/*
 * Draws uniform random numbers from one engine; an empty range returns min without advancing it.
 */
#include "engine/core/random.h"

namespace engine {

float Random::Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(engine_); }

float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(engine_);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // This distribution includes its upper end, hence max - 1.
  return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

}  // namespace engine
