#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one random source; seeded, so a seeded run replays exactly.
class Random {
 public:
  explicit Random(std::uint64_t seed = std::random_device{}()) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // Uniform in [0, 1).
  float Value();
  // Uniform in [min, max) for floats (min when max <= min).
  float Range(float min, float max);
  // Uniform integer in [min, max) (min when max <= min), like the engine's integer range.
  int Range(int min, int max);

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
