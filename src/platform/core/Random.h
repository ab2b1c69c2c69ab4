#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace sw {

// Seedable generator: xoshiro128** seeded through splitmix64. Implemented here,
// not with std:: distributions, so a seed gives the same draws on every
// platform and library version. The run's shared generator is Engine::Random(); the app
// seeds it from --seed.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, maxExclusive); min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // Uniform between min and maxInclusive, both included.
  float Range(float min, float maxInclusive);
  // Uniform in the unit disc.
  Vec2 InsideUnitCircle();

 private:
  uint32_t s_[4] = {};
};

}  // namespace sw
