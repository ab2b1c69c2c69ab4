#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Screenshots of the render galleries against reference images, per render back-end. Headless
// runs always draw with SDL's software renderer. A pixel differs when a channel is off by more
// than kChannelTolerance; an image fails when more than kDifferingFraction of its pixels differ.
constexpr const char* kBackend = "software";
constexpr int kChannelTolerance = 24;
constexpr double kDifferingFraction = 0.002;

struct Shot {
  const char* scene;
  double at;  // engine seconds
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.scene << " at " << shot.at << " s"; }

struct Surface {
  SDL_Surface* s = nullptr;
  explicit Surface(SDL_Surface* raw) {
    if (raw) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Surface() {
    if (s) SDL_FreeSurface(s);
  }
  const uint8_t* Row(int y) const { return static_cast<const uint8_t*>(s->pixels) + y * s->pitch; }
};

class RenderGoldenTest : public ::testing::TestWithParam<Shot> {};

TEST_P(RenderGoldenTest, GalleryMatchesItsReference) {
  const std::string scene = GetParam().scene;
  const double at = GetParam().at;
  fs::path work = fs::temp_directory_path() / ("spinward-golden-" + std::to_string(::getpid()));
  fs::create_directories(work);
  fs::path shot = work / (scene + ".png");
  fs::remove(shot);
  std::string command = std::string("\"") + SPINWARD_EXE + "\" --headless --seed 1 --seconds " +
                        std::to_string(at + 0.05) + " --start-scene " + scene + " --data-dir \"" +
                        (work / "data").string() + "\" --screenshot \"" + shot.string() + "\" --screenshot-at " +
                        std::to_string(at) + " 2>\"" + (work / (scene + ".log")).string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(fs::exists(shot)) << "no screenshot written by: " << command;

  fs::path reference = fs::path(SPINWARD_SOURCE_DIR) / "tests/golden" / kBackend / (scene + ".png");
  if (!fs::exists(reference)) {
    fs::create_directories(reference.parent_path());
    fs::copy_file(shot, reference);
    FAIL() << "no reference image for " << scene << "; wrote " << reference.string()
           << " from this run. Look at it, and if it is right, commit it (git add " << reference.string() << ")";
  }

  Surface actual(IMG_Load(shot.c_str()));
  Surface expected(IMG_Load(reference.c_str()));
  ASSERT_TRUE(actual.s && expected.s) << IMG_GetError();
  ASSERT_EQ(actual.s->w, expected.s->w);
  ASSERT_EQ(actual.s->h, expected.s->h);
  long differing = 0;
  int worst = 0;
  for (int y = 0; y < actual.s->h; ++y) {
    const uint8_t* a = actual.Row(y);
    const uint8_t* e = expected.Row(y);
    for (int x = 0; x < actual.s->w * 4; x += 4) {
      int delta = 0;
      for (int c = 0; c < 3; ++c) delta = std::max(delta, std::abs(a[x + c] - e[x + c]));
      worst = std::max(worst, delta);
      if (delta > kChannelTolerance) ++differing;
    }
  }
  double fraction = static_cast<double>(differing) / (static_cast<double>(actual.s->w) * actual.s->h);
  EXPECT_LE(fraction, kDifferingFraction)
      << scene << ": " << differing << " pixels differ (worst channel delta " << worst << "); this run's image is "
      << shot.string() << ". If the change is intended, copy it over " << reference.string() << " and commit it.";
}

INSTANTIATE_TEST_SUITE_P(Render, RenderGoldenTest,
                         ::testing::Values(Shot{"GallerySprites", 1.0}, Shot{"GalleryParticles", 1.0},
                                           Shot{"GalleryClips", 1.65}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
