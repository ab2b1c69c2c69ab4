#pragma once
// Turns a recipe into samples. Same recipe, same samples: noise is seeded, nothing reads the clock.
#include <cstdint>
#include <vector>

#include "Recipe.h"

namespace soundgen {

// Mono samples at kSampleRate, mostly within -1..1 (the mix is soft-limited).
std::vector<float> Render(const Recipe& recipe);

// 16-bit samples, rounded to nearest.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace soundgen
