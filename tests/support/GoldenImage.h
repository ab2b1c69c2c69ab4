#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

namespace sw::test {

// Screens against reference images in tests/golden/<back-end>/<name>.png. A pixel differs when a
// colour channel is off by more than `channelTolerance`; an image matches when at most
// `differingPixels` pixels differ. Budgets come from how far two unchanged runs on a back-end
// differ, so that a mirrored sprite or a ring of twice the width fails.
struct GoldenBudget {
  int channelTolerance = 0;
  long differingPixels = 0;
};

// Headless runs always draw with SDL's software renderer.
inline constexpr const char* kHeadlessBackend = "software";

// Two runs of an unchanged build on the software renderer agree to the last bit; the channel
// tolerance absorbs a blend rounding one step apart on another CPU's blitter.
inline bool GoldenBudgetFor(std::string_view backend, GoldenBudget& out) {
  if (backend == "software") {
    out = {2, 0};
    return true;
  }
  return false;
}

inline std::filesystem::path GoldenReferencePath(std::string_view backend, const std::string& name) {
  return std::filesystem::path(SPINWARD_SOURCE_DIR) / "tests/golden" / backend / (name + ".png");
}
// Where a run leaves its image when the reference is missing or differs; never the source tree.
inline std::filesystem::path GoldenNewPath(std::string_view backend, const std::string& name) {
  return std::filesystem::path(SPINWARD_BINARY_DIR) / "golden-new" / backend / (name + ".png");
}

namespace golden_detail {
struct Rgba32 {
  SDL_Surface* s = nullptr;
  explicit Rgba32(SDL_Surface* from) {
    if (from) s = SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_RGBA32, 0);
  }
  Rgba32(const Rgba32&) = delete;
  Rgba32& operator=(const Rgba32&) = delete;
  ~Rgba32() {
    if (s) SDL_FreeSurface(s);
  }
  const uint8_t* Row(int y) const { return static_cast<const uint8_t*>(s->pixels) + y * s->pitch; }
};
}  // namespace golden_detail

struct GoldenDifference {
  long differing = 0;
  int worstChannel = 0;
};

// Counts the pixels of `a` and `b` (same size) whose colour differs by more than `tolerance`.
inline GoldenDifference CompareImages(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  golden_detail::Rgba32 x(a), y(b);
  GoldenDifference d;
  for (int row = 0; row < x.s->h; ++row) {
    const uint8_t* p = x.Row(row);
    const uint8_t* q = y.Row(row);
    for (int i = 0; i < x.s->w * 4; i += 4) {
      int delta = 0;
      for (int c = 0; c < 3; ++c) delta = std::max(delta, std::abs(p[i + c] - q[i + c]));
      d.worstChannel = std::max(d.worstChannel, delta);
      if (delta > tolerance) ++d.differing;
    }
  }
  return d;
}

// Compares a screen with its reference under the back-end's budget. A missing reference or a
// mismatch leaves this run's image under the build folder's golden-new/ and names it.
inline ::testing::AssertionResult MatchesGolden(SDL_Surface* shot, const std::string& name,
                                                std::string_view backend = kHeadlessBackend) {
  if (!shot) return ::testing::AssertionFailure() << name << ": no screen to compare";
  GoldenBudget budget;
  if (!GoldenBudgetFor(backend, budget)) {
    return ::testing::AssertionFailure() << name << ": no measured golden budget for back-end " << backend;
  }
  const std::filesystem::path reference = GoldenReferencePath(backend, name);
  const std::filesystem::path fresh = GoldenNewPath(backend, name);
  auto keep = [&]() -> std::string {
    std::filesystem::create_directories(fresh.parent_path());
    if (IMG_SavePNG(shot, fresh.c_str()) != 0) return std::string("(could not write it: ") + IMG_GetError() + ")";
    return fresh.string();
  };
  if (!std::filesystem::exists(reference)) {
    return ::testing::AssertionFailure() << "no reference image " << reference.string() << "; this run's image is "
                                         << keep() << ". Look at it, and if it is right, copy it there and commit it";
  }
  SDL_Surface* loaded = IMG_Load(reference.c_str());
  if (!loaded) return ::testing::AssertionFailure() << reference.string() << ": " << IMG_GetError();
  std::ostringstream size;
  if (loaded->w != shot->w || loaded->h != shot->h) {
    size << loaded->w << " x " << loaded->h << " against " << shot->w << " x " << shot->h;
  }
  GoldenDifference d;
  if (size.str().empty()) d = CompareImages(shot, loaded, budget.channelTolerance);
  SDL_FreeSurface(loaded);
  if (!size.str().empty()) {
    return ::testing::AssertionFailure() << name << ": the reference is " << size.str() << "; this run's image is "
                                         << keep();
  }
  if (d.differing > budget.differingPixels) {
    return ::testing::AssertionFailure()
           << name << ": " << d.differing << " pixels differ by more than " << budget.channelTolerance
           << " (worst channel delta " << d.worstChannel << ", budget " << budget.differingPixels << " on " << backend
           << "); this run's image is " << keep() << ". If the change is intended, copy it over "
           << reference.string() << " and commit it";
  }
  return ::testing::AssertionSuccess();
}

// The same for an image file, such as a screenshot written by the game.
inline ::testing::AssertionResult MatchesGolden(const std::filesystem::path& image, const std::string& name,
                                                std::string_view backend = kHeadlessBackend) {
  SDL_Surface* shot = IMG_Load(image.c_str());
  if (!shot) return ::testing::AssertionFailure() << image.string() << ": " << IMG_GetError();
  ::testing::AssertionResult result = MatchesGolden(shot, name, backend);
  SDL_FreeSurface(shot);
  return result;
}

}  // namespace sw::test
